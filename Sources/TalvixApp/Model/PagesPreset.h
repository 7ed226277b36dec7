#pragma once

#include <optional>
#include <set>
#include <string>

namespace talvix {

// A canned page query that one screen hands to the pages browser (a drill-down of the overview,
// for instance). The browser applies it once and clears it.
struct PagesPreset {
    // The title shown as the active filter ("4xx" for a status class).
    std::string label;
    // The browser's tab to open; empty for its default tab.
    std::string tab;
    // HTTP status classes to keep, each as its hundreds digit; empty keeps all.
    std::set<int> classes;
    bool hasIssues = false;
    // An issue type to keep; none keeps all.
    std::optional<std::string> issue;
    // A named page-state filter of the browser; empty for none.
    std::string status;
    // A click depth to keep; none keeps all.
    std::optional<int> depth;
    // The key of the column to sort by.
    std::string sort;
    bool ascending = true;

    // All nine fields equal, texts compared canonically.
    friend bool operator==(const PagesPreset& a, const PagesPreset& b);
};

} // namespace talvix
