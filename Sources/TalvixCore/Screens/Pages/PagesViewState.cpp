/*
 * Holds the rules of the pages browser's view: what is asked of the store, when two views count as
 * the same, and how restrictions are named and cleared. The key and the query are filled from the
 * same fields and must stay in step, or a change would alter the query without a reload. A new
 * restriction therefore belongs in both, and also in the filter test, the clearing, the
 * description and the chips.
 */
#include "TalvixCore/Screens/Pages/PagesViewState.h"

#include <algorithm>

#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix {

namespace {

// "4xx, 5xx" for classes 4 and 5.
std::string classList(const std::set<int>& classes)
{
    std::vector<std::string> names;
    for (const int value : classes)
        names.push_back(std::to_string(value) + "xx");
    return text::joined(names, ", ");
}

} // namespace

PagesQueryKey PagesViewState::key(const std::optional<std::string>& session) const
{
    PagesQueryKey key;
    key.tab = tab;
    key.search = search;
    key.classes = classes;
    key.hasIssues = hasIssues;
    key.issue = issue;
    key.status = status;
    key.depth = depth;
    // While no rule is active the filter stays out of the key, so adding a blank rule leaves the
    // key equal and causes no reload. `query` applies the same test.
    if (!advancedFilter.active().empty()) key.filter = advancedFilter;
    key.sort = sortKey();
    key.ascending = sortAscending();
    key.session = session;
    return key;
}

PageQuery PagesViewState::query(std::int64_t offset) const
{
    PageQuery query;
    query.search = search;
    query.issue = issue.value_or("");
    query.status = status;
    query.sort = sortKey();
    query.resourceType = tab;
    // The set hands its classes over in ascending order without duplicates, whatever order they
    // were toggled in.
    query.statusClasses.assign(classes.begin(), classes.end());
    query.hasIssues = hasIssues;
    query.ascending = sortAscending();
    query.depth = depth;
    if (!advancedFilter.active().empty()) query.filter = advancedFilter;
    query.offset = offset;
    query.limit = pageSize;
    return query;
}

bool PagesViewState::hasFilters() const
{
    return !classes.empty() || hasIssues || issue || !status.empty() || depth || !advancedFilter.active().empty();
}

bool PagesViewState::isFiltered() const
{
    return hasFilters() || !search.empty();
}

std::string PagesViewState::viewDescription() const
{
    std::vector<std::string> parts{listsFiles() ? "images and files" : tab.empty() ? "URLs" : "pages"};
    if (!classes.empty()) parts.push_back(classList(classes));
    if (hasIssues) parts.push_back("with issues");
    if (issue) parts.push_back("with \u201C" + *issue + "\u201D");
    // The label is named only while the preset's page set or depth is in force. A preset that sets
    // just classes or an issue is already described by the parts above.
    if (presetLabel && (!status.empty() || depth)) parts.push_back(text::lowercased(*presetLabel));
    if (!search.empty()) parts.push_back("matching \u201C" + search + "\u201D");
    for (const auto& rule : advancedFilter.active())
        parts.push_back(rule.summary());
    return text::joined(parts, " \u00B7 ");
}

std::vector<PagesFilterChip> PagesViewState::removableChips() const
{
    using Kind = PagesFilterChip::Kind;
    std::vector<PagesFilterChip> chips;
    // On the pages tab the toggles show these two, and chips here would show them twice.
    if (!showsClassChips()) {
        for (const int statusClass : classes)
            chips.push_back({Kind::statusClass, std::to_string(statusClass) + "xx", statusClass});
        if (hasIssues) chips.push_back({Kind::hasIssues, "Has issues"});
    }
    if (showsPresetChip()) {
        // A preset names what it keeps; a set or depth without a name reads as the store knows it.
        std::string label = presetLabel.value_or("");
        // Depth is preferred when both are set: depth 3 without a label reads "depth 3", whatever
        // `status` holds.
        if (label.empty()) label = depth ? "depth " + std::to_string(*depth) : status;
        chips.push_back({Kind::preset, std::move(label)});
    }
    if (issue) chips.push_back({Kind::issue, *issue});
    return chips;
}

void PagesViewState::remove(const PagesFilterChip& chip)
{
    switch (chip.kind) {
    case PagesFilterChip::Kind::statusClass: classes.erase(chip.statusClass); break;
    case PagesFilterChip::Kind::hasIssues: hasIssues = false; break;
    case PagesFilterChip::Kind::preset: removePreset(); break;
    case PagesFilterChip::Kind::issue: issue.reset(); break;
    }
}

void PagesViewState::toggleClass(int statusClass)
{
    // `erase` returns how many elements it removed, so 0 means the class was off and has to be
    // switched on.
    if (!classes.erase(statusClass)) classes.insert(statusClass);
}

void PagesViewState::removePreset()
{
    status.clear();
    depth.reset();
    presetLabel.reset();
}

void PagesViewState::clearFilters()
{
    classes.clear();
    hasIssues = false;
    issue.reset();
    removePreset();
    // A fresh filter drops incomplete rules too, although `hasFilters` does not count them.
    advancedFilter = PageFilter();
}

std::vector<std::string> PagesViewState::issueTypes(const std::vector<IssueGroup>& groups)
{
    std::vector<std::string> types;
    for (const auto& group : groups)
        types.push_back(group.type);
    std::sort(types.begin(), types.end());
    return types;
}

bool PagesViewState::wantsMore(std::size_t position, std::size_t loaded)
{
    // Without this, position 0 in an empty list would pass the test below, since 20 > 0.
    if (loaded == 0) return false;
    // With 200 loaded, position 181 asks for more (201 > 200) and 180 does not. Adding to the
    // position avoids `loaded - 20`, which would wrap around in unsigned arithmetic for lists
    // shorter than 20.
    return position + 1 == loaded || position + 20 > loaded;
}

} // namespace talvix
