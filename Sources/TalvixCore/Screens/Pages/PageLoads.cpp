/*
 * Keeps rows, total, counts and selection consistent while reads are in flight. A request method
 * gives out an Ask stamped with the current generation, and the caller hands the result back with
 * that number to the matching answer method. A reload runs until reloadEnded, while moreRows and
 * rowsAgain end their own loads, so an Ask needs its answer even when the read failed, or loadMore
 * and loadAgain stay refused.
 */
#include "TalvixCore/Screens/Pages/PageLoads.h"

#include <algorithm>
#include <unordered_set>

namespace talvix {

std::optional<PageLoads::Ask> PageLoads::reload(bool canRead)
{
    if (!canRead) return std::nullopt;
    // A reload may start while another load runs; the new number makes every earlier answer stale.
    // Rows, total and counts stay as they were until answers replace them.
    ++generation_;
    loading_ = true;
    reloading_ = true;
    firstArrived_ = false;
    return Ask{Ask::Kind::reload, generation_, 0};
}

std::optional<PageLoads::Ask> PageLoads::reloadKeeping(bool canRead)
{
    const auto loaded = static_cast<std::int64_t>(rows_.size());
    auto ask = reload(canRead);
    if (ask) ask->rows = std::max(loaded, PagesViewState::pageSize);
    return ask;
}

std::optional<PageLoads::Ask> PageLoads::loadMore(bool canRead)
{
    if (loading_ || allLoaded() || !canRead) return std::nullopt;
    loading_ = true;
    return Ask{Ask::Kind::more, generation_, static_cast<std::int64_t>(rows_.size())};
}

std::optional<PageLoads::Ask> PageLoads::loadAgain(bool canRead, std::int64_t shown)
{
    const auto loaded = static_cast<std::int64_t>(rows_.size());
    // The larger total decides: with 100 rows loaded, an own total of 100 and 130 shown, the rows
    // are still read again.
    if (loading_ || loaded >= std::max(shown, total_) || !canRead) return std::nullopt;
    loading_ = true;
    return Ask{Ask::Kind::again, generation_, 0, loaded + PagesViewState::pageSize};
}

bool PageLoads::firstPage(std::uint64_t generation, std::vector<PageRow> rows, std::int64_t total)
{
    if (!current(generation)) return false;
    rows_ = std::move(rows);
    total_ = total;
    firstArrived_ = true;
    return true;
}

bool PageLoads::chipCount(std::uint64_t generation, int statusClass, std::int64_t count)
{
    if (!current(generation)) return false;
    counts_[statusClass] = count;
    return true;
}

std::optional<std::string> PageLoads::reloadEnded(std::uint64_t generation, std::optional<std::string> failure)
{
    if (!current(generation)) return std::nullopt;
    loading_ = false;
    reloading_ = false;
    if (failure) return failure;
    // The selection moves when the first window came in and the selected page isn't among the
    // rows: to the first row, or to none if the list is empty. A failure has returned above and
    // leaves it alone.
    if (firstArrived_ && (!selection_ || !position(*selection_)))
        selection_ = rows_.empty() ? std::nullopt : std::optional<std::string>(rows_.front().url);
    return std::nullopt;
}

bool PageLoads::moreRows(std::uint64_t generation, std::optional<std::vector<PageRow>> rows)
{
    // A reload began after this page was asked for: the page belongs to the view before it, and
    // the loading state is the reload's.
    if (!current(generation)) return false;
    loading_ = false;
    if (rows) rows_.insert(rows_.end(), std::make_move_iterator(rows->begin()), std::make_move_iterator(rows->end()));
    return true;
}

bool PageLoads::rowsAgain(std::uint64_t generation, std::optional<std::pair<std::vector<PageRow>, std::int64_t>> read)
{
    if (!current(generation)) return false;
    loading_ = false;
    if (!read) return true;
    auto& [rows, total] = *read;
    // A page named twice in one read is still one row.
    std::unordered_set<std::string> seen;
    seen.reserve(rows.size());
    std::vector<PageRow> kept;
    kept.reserve(rows.size());
    // The first copy of a url keeps its place. The set holds its own copy of the url, so the row
    // can be moved afterwards.
    for (auto& row : rows)
        if (seen.insert(row.url).second) kept.push_back(std::move(row));
    rows_ = std::move(kept);
    // With 120 rows kept and a total of 118, the total becomes 120, so it doesn't fall below the
    // rows held.
    total_ = std::max(total, static_cast<std::int64_t>(rows_.size()));
    return true;
}

std::int64_t PageLoads::count(int statusClass) const
{
    const auto found = counts_.find(statusClass);
    return found == counts_.end() ? 0 : found->second;
}

std::optional<std::size_t> PageLoads::position(const std::string& url) const
{
    const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const PageRow& row) { return row.url == url; });
    if (found == rows_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - rows_.begin());
}

const PageRow* PageLoads::selectedRow() const
{
    if (!selection_) return nullptr;
    const auto at = position(*selection_);
    // The pointer leads into `rows_`, so it must not be kept past an answer that replaces or
    // appends rows.
    return at ? &rows_[*at] : nullptr;
}

} // namespace talvix
