#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TalvixCore/Screens/Pages/PageRow.h"

namespace talvix {

// The pages browser's rows as requests out and answers in. A reload asks for the first window with
// its total and then the four status-class counts; a further page asks for the next window of the
// same view. Every answer carries the generation it was asked under, and one from an older reload
// than the newest is dropped without writing anything or raising an error: a further page that
// was in flight when a reload started never lands in the new view. Only the newest reload ends the
// loading state.
class PageLoads {
public:
    struct Ask {
        enum class Kind { reload, more } kind;
        std::uint64_t generation;
        // The first row of the window asked for.
        std::int64_t offset;
        bool operator==(const Ask&) const = default;
    };

    // A new reload, unless nothing can be read (no store or no open crawl).
    std::optional<Ask> reload(bool canRead);
    // The next window, unless a load is under way, every row is loaded or nothing can be read.
    std::optional<Ask> loadMore(bool canRead);
    // The next window past the rows counted, for a view that has grown since its total was read (a
    // running crawl's), unless a load is under way or nothing can be read. Its answer is
    // `newerRows`.
    std::optional<Ask> loadNewer(bool canRead);

    // The reload's answers, in the order the store gives them. Each is false when it was dropped.
    bool firstPage(std::uint64_t generation, std::vector<PageRow> rows, std::int64_t total);
    bool chipCount(std::uint64_t generation, int statusClass, std::int64_t count);
    // The end of a reload; `failure` is the store's message when a step failed (the steps after
    // it did not run). Gives the message to raise: none for success and for a dropped reload.
    std::optional<std::string> reloadEnded(std::uint64_t generation, std::optional<std::string> failure);
    // A further page's rows, or none when its read failed (not reported). False when dropped.
    bool moreRows(std::uint64_t generation, std::optional<std::vector<PageRow>> rows);
    // The answer to `loadNewer`: the view's total counted again with the window, and the rows of the
    // window not loaded already (pages saved meanwhile may have moved rows into it). None when the
    // read failed; false when dropped. The rows loaded stay as they are.
    bool newerRows(std::uint64_t generation, std::optional<std::pair<std::vector<PageRow>, std::int64_t>> read);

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
