#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TalvixCore/Screens/Pages/PageRow.h"
#include "TalvixCore/Screens/Pages/PagesViewState.h"

namespace talvix {

// The pages browser's rows as requests out and answers in. A reload asks for the first window with
// its total and then the four status-class counts; a further page asks for the next window of the
// same view. Every answer carries the generation it was asked under, and one from an older reload
// than the newest is dropped without writing anything or raising an error: a further page that
// was in flight when a reload started never lands in the new view. Only the newest reload ends the
// loading state.
//
// A window that follows the rows loaded holds them only while the view's rows stay in place. A
// running crawl inserts pages before, among and after them and moves them as it counts their
// links, so its view is read again from its first row through the next window, and on through
// every loaded row still in place when rows arrived above them (`loadAgain`, `readRowsAgain`):
// the rows then are those of one moment of the view, each once, none left out.
class PageLoads {
public:
    struct Ask {
        enum class Kind { reload, more, again } kind;
        std::uint64_t generation;
        // The first row of the window asked for.
        std::int64_t offset;
        // The rows asked for: one window, for `again` at least the rows loaded and one window more,
        // for `reloadKeeping` at least the rows loaded.
        std::int64_t rows = PagesViewState::pageSize;
        bool operator==(const Ask&) const = default;
    };

    // A new reload, unless nothing can be read (no store or no open crawl).
    std::optional<Ask> reload(bool canRead);
    // A reload of the same view that reads as far as the rows loaded, and at least one window: the
    // list read again as a whole (a crawl's at its end, its rows read while it ran) keeps what the
    // user loaded.
    std::optional<Ask> reloadKeeping(bool canRead);
    // The next window, unless a load is under way, every row is loaded or nothing can be read.
    std::optional<Ask> loadMore(bool canRead);
    // For a view whose rows move while they are read (a running crawl's): its rows from the first
    // through one window past those loaded, unless a load is under way, `shown` rows (the total the
    // view shows, which may have grown since its own was read) are loaded, or nothing can be read.
    // Its answer is `rowsAgain`.
    std::optional<Ask> loadAgain(bool canRead, std::int64_t shown);

    // The reload's answers, in the order the store gives them. Each is false when it was dropped.
    bool firstPage(std::uint64_t generation, std::vector<PageRow> rows, std::int64_t total);
    bool chipCount(std::uint64_t generation, int statusClass, std::int64_t count);
    // The end of a reload; `failure` is the store's message when a step failed (the steps after
    // it did not run). Gives the message to raise: none for success and for a dropped reload.
    std::optional<std::string> reloadEnded(std::uint64_t generation, std::optional<std::string> failure);
    // A further page's rows, or none when its read failed (not reported). False when dropped.
    bool moreRows(std::uint64_t generation, std::optional<std::vector<PageRow>> rows);
    // The answer to `loadAgain`: the view's leading rows as one read gave them, which replace those
    // loaded, and its total counted with them. None when the read failed (the rows stay); false
    // when dropped. The selection stays on its page, wherever the page now is.
    bool rowsAgain(std::uint64_t generation, std::optional<std::pair<std::vector<PageRow>, std::int64_t>> read);

    void select(std::optional<std::string> url) { selection_ = std::move(url); }

    const std::vector<PageRow>& rows() const { return rows_; }
    std::int64_t total() const { return total_; }
    const std::map<int, std::int64_t>& counts() const { return counts_; }
    std::int64_t count(int statusClass) const;
    const std::optional<std::string>& selection() const { return selection_; }
    // The selected row, when it is loaded.
    const PageRow* selectedRow() const;
    std::optional<std::size_t> position(const std::string& url) const;
    bool loading() const { return loading_; }
    bool reloading() const { return reloading_; }
    std::uint64_t generation() const { return generation_; }
    bool allLoaded() const { return static_cast<std::int64_t>(rows_.size()) >= total_; }

private:
    bool current(std::uint64_t generation) const { return generation == generation_; }

    std::vector<PageRow> rows_;
    std::int64_t total_ = 0;
    std::map<int, std::int64_t> counts_;
    std::optional<std::string> selection_;
    bool loading_ = false;
    bool reloading_ = false;
    std::uint64_t generation_ = 0;
    // The first window of the newest reload arrived, so its end may move the selection.
    bool firstArrived_ = false;
};

} // namespace talvix
