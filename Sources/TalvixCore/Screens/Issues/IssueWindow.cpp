/*
 * Keeps a sorted, size-limited list of issue rows current by merging new rows into it.
 */
#include "TalvixCore/Screens/Issues/IssueWindow.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <unordered_set>

namespace talvix {

// Severity is compared as text, so "critical" comes before "info" and "info" before "warning".
bool listedBefore(const SEOIssue& a, const SEOIssue& b)
{
    return std::tie(a.severity, a.type, a.url) < std::tie(b.severity, b.type, b.url);
}

// The window must already be in listedBefore order, or the merge result is unspecified. With a
// limit of 3, merging b into a, c, e gives a, b, c and drops e.
void mergeIntoWindow(std::vector<SEOIssue>& window, std::vector<SEOIssue> added, std::size_t limit)
{
    std::unordered_set<std::string> listed;
    listed.reserve(window.size());
    for (const auto& row : window)
        listed.insert(row.type + '\n' + row.url);
    std::erase_if(added, [&](const SEOIssue& row) { return listed.contains(row.type + '\n' + row.url); });
    std::sort(added.begin(), added.end(), listedBefore);
    std::vector<SEOIssue> merged;
    merged.reserve(std::min(limit, window.size() + added.size()));
    std::merge(std::make_move_iterator(window.begin()), std::make_move_iterator(window.end()),
               std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
               std::back_inserter(merged), listedBefore);
    if (merged.size() > limit) merged.resize(limit);
    window = std::move(merged);
}

} // namespace talvix
