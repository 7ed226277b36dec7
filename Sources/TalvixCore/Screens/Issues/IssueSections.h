#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Formatting/FigureTone.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

// The issues screen's list: the category chips, the severity sections with their notes, the
// rows' severity marks, the subtitle, the empty state and the first selection.
namespace IssueSections {

// The groups of `category` in the store's order; every group without a category.
std::vector<IssueGroup> visible(const std::vector<IssueGroup>& groups, const std::optional<std::string>& category);
// The distinct categories of all groups, in plain byte order.
std::vector<std::string> categories(const std::vector<IssueGroup>& groups);

struct Section {
    // "Critical", "Warning" or "Notice" (shown upper-cased).
    std::string title;
    // "1,234 issues" (the findings of the section's checks, summed), or "not counted as issues"
    // for notices.
    std::string note;
    std::vector<IssueGroup> groups;
    bool operator==(const Section&) const = default;
};
// The three sections in order, each only when it has groups.
std::vector<Section> sections(const std::vector<IssueGroup>& visible, const std::locale& locale);

// A row's severity mark: critical and warning checks a filled dot, notices a ring.
struct Mark {
    std::optional<FigureTone> fill;
    std::optional<FigureTone> ring;
    bool operator==(const Mark&) const = default;
};
Mark mark(const std::string& severity);

// "12 issues on 7 URLs · 3 notices".
std::string subtitle(std::int64_t issues, std::int64_t issuePages, std::int64_t notices, const std::locale& locale);
// The same of a finished crawl, its URLs with issues said against its URLs checked.
std::string subtitle(const CrawlReport& report, const std::locale& locale);
std::string subtitle(std::int64_t issues, const std::string& reach, std::int64_t notices, const std::locale& locale);
// "No checks found anything on the crawled pages." or "No Links checks found anything."
std::string emptyMessage(const std::optional<std::string>& category);
// What choosing `category` leaves selected: a selection the category lists stays; one it hides
// gives way to the first check it lists, so that the check shown and lit is always a row on show.
// None while nothing is selected, or when the category lists nothing.
std::optional<std::string> selectionIn(const std::optional<std::string>& selected,
                                       const std::vector<IssueGroup>& groups,
                                       const std::optional<std::string>& category);
// What showing the screen selects: the model's first group, only while nothing is selected.
std::optional<std::string> firstSelection(const std::optional<std::string>& selected,
                                          const std::vector<IssueGroup>& groups);

} // namespace IssueSections

} // namespace talvix
