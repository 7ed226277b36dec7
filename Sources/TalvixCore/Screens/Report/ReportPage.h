#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Screens/Report/ReportInk.h"
#include "TalvixCore/Screens/Report/ReportList.h"

namespace talvix {

// A rectangle in page-view points: the sheet is 794 × 1123, origin top left, y downward.
struct ReportRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    bool operator==(const ReportRect&) const = default;
};

// Which drawing a page's body is. Continuation pages have none.
enum class ReportView {
    none,
    cover,
    summary,
    fixFirst,
    firstImpressions,
    sharing,
    map,
    authority,
    responses,
    coverage,
    weight,
    answers,
    structuredData,
    topics,
    sections,
    publishing,
    funnel,
    gaps,
    method,
    // The head of a paginated list; `ReportPage::head` says which.
    listHead,
};

// The head drawn above a paginated list.
struct ReportHead {
    enum class Kind { speed, outbound, problem, notices };
    Kind kind = Kind::problem;
    // The problem type of a problem head.
    std::string type;
    // The list below the head; owned by the plan or the content.
    const ReportList* list = nullptr;
    bool operator==(const ReportHead&) const = default;
};

// One list row positioned on a page. Points at its row, which the plan or the content owns.
struct PlacedRow {
    const ReportList::Row* row = nullptr;
    ReportRect frame;
    bool striped = false;
    // Where the note column begins; none without one.
    std::optional<double> noteX;
    double inset = 0;
    bool operator==(const PlacedRow&) const = default;
};

// One printed page as the plan describes it and the canvas draws it.
struct ReportPage {
    struct Outline {
        std::string title;
        int level = 0;
        bool operator==(const Outline&) const = default;
    };
    struct Jump {
        ReportRect rect;
        std::string anchor;
        bool operator==(const Jump&) const = default;
    };

    InkColor color;
    ReportView view = ReportView::none;
    std::optional<ReportHead> head;
    double viewHeight = 1123;
    std::optional<std::string> continued;
    std::vector<PlacedRow> rows;
    bool dark = false;
    std::optional<std::string> anchor;
    std::optional<Outline> outline;
    // A top-level entry that opens here, before the page's own: the one the problems' level-1
    // entries stand under, so that they do not fall under whatever came before them.
    std::optional<Outline> outlineGroup;
    std::vector<Jump> jumps;
};

} // namespace talvix
