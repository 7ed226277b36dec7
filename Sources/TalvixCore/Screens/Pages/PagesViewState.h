#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/PageFilter/PageFilter.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"
#include "TalvixCore/Foundation/Records/PageQuery.h"
#include "TalvixCore/Screens/Pages/PageSort.h"

namespace talvix {

// Everything that decides the pages browser's query; the list reloads whenever it changes.
struct PagesQueryKey {
    std::string tab;
    std::string search;
    std::set<int> classes;
    bool hasIssues = false;
    std::optional<std::string> issue;
    std::string status;
    std::optional<int> depth;
    // The whole rule filter (incomplete rules too) while one rule is complete, else none.
    std::optional<PageFilter> filter;
    std::string sort;
    bool ascending = true;
    std::optional<std::string> session;

    bool operator==(const PagesQueryKey&) const = default;
};

// A restriction in force that the filter bar shows apart from its own toggles: an on chip with a
// cancel mark whose press clears that restriction alone.
struct PagesFilterChip {
    enum class Kind { statusClass, hasIssues, preset, issue };
    Kind kind = Kind::issue;
    std::string label;
    // The class a status-class chip stands for.
    int statusClass = 0;

    bool operator==(const PagesFilterChip&) const = default;
};

// The view the pages browser shows: tab, search, status classes, issue and preset restrictions,
// the rule filter and the sort order. A fresh value is the screen as it opens.
struct PagesViewState {
    static constexpr std::int64_t pageSize = 200;
    // The classes of the status chips.
    static constexpr std::array<int, 4> chipClasses{2, 3, 4, 5};

    // "HTML", "files", or "" (a preset that lists every address).
    std::string tab = "HTML";
    std::string search;
    std::set<int> classes;
    bool hasIssues = false;
    std::optional<std::string> issue;
    // A named page set of the store, set by presets only.
    std::string status;
    std::optional<int> depth;
    std::optional<std::string> presetLabel;
    PageFilter advancedFilter;
    std::optional<PageSort> sort = PageSort{};

    PagesQueryKey key(const std::optional<std::string>& session) const;
    // One window of `pageSize` rows from `offset`.
    PageQuery query(std::int64_t offset) const;
    std::string sortKey() const { return PageSort::key(sort); }
    bool sortAscending() const { return PageSort::ascending(sort); }
    // A restriction narrows the list (tab and sort do not count).
    bool isFiltered() const;
    // Whether "Clear filters" has anything to clear (the search does not count).
    bool hasFilters() const;
    bool listsFiles() const { return tab == "files"; }
    // The status chips and "Has issues" show on the pages tab only.
    bool showsClassChips() const { return tab == "HTML"; }
    // The preset chip stands for the preset's page set and depth, nothing else, on any tab.
    bool showsPresetChip() const { return !status.empty() || depth.has_value(); }
    // Every restriction in force that the status toggles and "Has issues" do not show: off the
    // pages tab the classes and the issues flag, on any tab the preset's page set and depth and the
    // issue type. With the toggles, the search field and the rule strip, each restriction in force
    // is shown once.
    std::vector<PagesFilterChip> removableChips() const;
    // The press of a removable chip: what it shows goes, the rest of the view stays.
    void remove(const PagesFilterChip& chip);

    // One line naming the view, such as: pages · 4xx, 5xx · with issues · matching “blog”.
    std::string viewDescription() const;

    // Takes over a preset handed over by another screen: its tab, classes, issues flag, issue,
    // page set, depth and label; the search is emptied; its sort when presets may set that key.
    // The rule filter and the selection stay.
    template <typename Preset> void apply(const Preset& preset)
    {
        tab = preset.tab;
        classes = preset.classes;
        hasIssues = preset.hasIssues;
        issue = preset.issue;
        status = preset.status;
        depth = preset.depth;
        search.clear();
        presetLabel = preset.label;
        if (const auto value = PageSort::fromPresetKey(preset.sort)) sort = PageSort{*value, preset.ascending};
    }
    // The hand-over when the screen comes on: the issue filter first, then the preset, which
    // wins for the issue.
    template <typename Preset>
    void handOver(const std::optional<std::string>& issueFilter, const std::optional<Preset>& preset)
    {
        if (issueFilter) issue = issueFilter;
        if (preset) apply(*preset);
    }

    void toggleClass(int statusClass);
    // The preset chip's cancel: the page set, depth and label go; the rest of the preset stays.
    void removePreset();
    // "Clear filters": every restriction but the search (tab and sort stay).
    void clearFilters();

    // The issue types the filter strip offers: every group's type in plain byte order.
    static std::vector<std::string> issueTypes(const std::vector<IssueGroup>& groups);
    // A further page is wanted when the selection moves onto one of the last 19 loaded rows (or
    // the last one).
    static bool wantsMore(std::size_t position, std::size_t loaded);
};

} // namespace talvix
