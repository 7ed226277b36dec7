/*
 * Describes the option rows of the export sheet for the chosen format, and reads and writes the
 * choices behind them. optionRows picks the rows, each tied to an ExportOptionField; choiceList
 * gives the values that a field offers, choiceValue the current one, and choose stores a new one.
 * Values travel as text, "true" and "false" for flags, so the texts in choiceList must be ones
 * that choose accepts. Some rows depend on other choices, so the rows have to be built again after
 * a change.
 */
#include "TalvixCore/Screens/Export/ExportOptionRows.h"

namespace talvix {

namespace {

// Built from the same constant that fixListOptions uses as its limit, so the number in the texts,
// 25, follows the real cap.
const std::string cap = std::to_string(perProblemCap);

// The flag a field sets, const or not with `choices`; null for the rows and none.
template <typename Choices> auto flagOf(Choices& choices, ExportOptionField field) -> decltype(&choices.criticalOnly)
{
    // One switch serves both directions: choiceValue passes const choices and gets a const
    // pointer, choose passes mutable ones and gets a pointer it can write through. A flag field
    // missing here would read as empty text and ignore writes.
    switch (field) {
    case ExportOptionField::criticalOnly:
        return &choices.criticalOnly;
    case ExportOptionField::shortFixes:
        return &choices.shortFixes;
    case ExportOptionField::fixNotices:
        return &choices.fixNotices;
    case ExportOptionField::useView:
        return &choices.useView;
    case ExportOptionField::allColumns:
        return &choices.allColumns;
    case ExportOptionField::includeNotices:
        return &choices.includeNotices;
    case ExportOptionField::everyPage:
        return &choices.everyPage;
    case ExportOptionField::strategy:
        return &choices.strategy;
    case ExportOptionField::whiteLabel:
        return &choices.whiteLabel;
    case ExportOptionField::rows:
    case ExportOptionField::compareWith:
    case ExportOptionField::branding:
    case ExportOptionField::none:
        break;
    }
    return nullptr;
}

std::vector<ExportOptionRow> fixListRows(const ExportChoices& choices)
{
    return {
        {"Problems", "Most serious first, each with its fix and a way to check it.", ExportOptionField::criticalOnly},
        {"Pages under each problem",
         choices.shortFixes ? "The first " + cap + " for each problem, with a count of the rest."
                            : "Every affected page. On a big site, a shorter file is easier for an agent to work through.",
         ExportOptionField::shortFixes},
        // Critical only leaves the notices out whatever the switch says; the switch keeps its value.
        {"Include notices", "Worth knowing, but not counted as issues. Listed at the end.", ExportOptionField::fixNotices,
         true, !choices.criticalOnly},
    };
}

std::vector<ExportOptionRow> pagesRows(const ExportChoices& choices)
{
    std::vector<ExportOptionRow> rows;
    const bool hasView = choices.pagesQuery.has_value();
    if (hasView) {
        rows.push_back({"Rows",
                        choices.useView ? std::optional<std::string>("Only what Pages is showing: " +
                                                                     choices.pagesDescription + ", in the same order.")
                                        : std::nullopt,
                        ExportOptionField::useView});
    }
    // The rows choice only matters when the current view isn't used. Without a query there are two
    // rows, "Rows" and "Columns"; with a query and useView on there are also two; with useView off
    // there are three, and this one is called "Which rows" because "Rows" is already taken.
    if (!hasView || !choices.useView)
        rows.push_back({hasView ? "Which rows" : "Rows", std::nullopt, ExportOptionField::rows});
    rows.push_back({"Columns",
                    "All adds content type, indexability, canonical, TTFB, size, outlinks, sitemap, state, link score, "
                    "page weight, words and structured data.",
                    ExportOptionField::allColumns});
    return rows;
}

std::string competitorHelp(const ExportChoices& choices, std::size_t competitors)
{
    // Tested first, so a competitor already chosen keeps this text even when the count is 0.
    if (!choices.compareWith.empty()) return "What each site covers and the other doesn\u2019t.";
    if (competitors > 0) return "Add a page comparing topics with a competitor\u2019s latest crawl.";
    return "Crawl a competitor to add a page comparing the two sites\u2019 topics.";
}

std::vector<ExportOptionRow> reportRows(const ExportChoices& choices, std::size_t competitors)
{
    std::vector<ExportOptionRow> rows{
        {"Contents",
         "Site health, what to fix first, how the site is built, then each problem with its fix and the pages it "
         "affects."},
        {"Pages under each problem",
         choices.everyPage ? "Every affected page, however long the report gets."
                           : "The first " + cap + " for each problem. The Issues CSV has the rest.",
         ExportOptionField::everyPage},
        {"Content strategy", "Topics, sections, page templates and publishing month by month.",
         ExportOptionField::strategy, true},
    };
    // Shown only while the strategy pages are on. Turning them off hides the row but leaves
    // compareWith as it was, so the choice returns with them. With no competitors the row still
    // appears, with its last value false and a text telling the user to crawl one.
    if (choices.strategy)
        rows.push_back({"Competitor analysis", competitorHelp(choices, competitors), ExportOptionField::compareWith,
                        false, competitors > 0});
    rows.push_back({"Your logo",
                    "Your logo on the cover and your name at the foot of every page. \u201CMade with Kelmar\u201D "
                    "stays in the footer.",
                    ExportOptionField::whiteLabel, true});
    // Follows the logo row directly, and its empty title makes it read as a continuation. With
    // strategy and whiteLabel both on, as by default, the report has six rows; with both off,
    // four.
    if (choices.whiteLabel)
        rows.push_back({"", "Saved for every report. Also in Settings \u203A General.", ExportOptionField::branding});
    return rows;
}

} // namespace

std::vector<ExportOptionRow> optionRows(const ExportChoices& choices, std::size_t competitors)
{
    switch (choices.format) {
    case ExportFormat::fixes:
        return fixListRows(choices);
    case ExportFormat::pages:
        return pagesRows(choices);
    case ExportFormat::issues:
        // As in the fix list, critical only turns the last value of the notices row false, while
        // includeNotices itself is kept.
        return {{"Severity", std::nullopt, ExportOptionField::criticalOnly},
                {"Include notices", "Informational findings. Not counted as issues on the dashboard.",
                 ExportOptionField::includeNotices, true, !choices.criticalOnly}};
    case ExportFormat::html:
        return {{"Contents",
                 "Crawl totals, potential indexability, server response and every issue type with its page count."}};
    case ExportFormat::pdf:
        return reportRows(choices, competitors);
    }
    return {};
}

std::vector<ExportChoice> choiceList(ExportOptionField field)
{
    switch (field) {
    case ExportOptionField::criticalOnly:
        return {{"false", "Critical and warnings"}, {"true", "Critical only"}};
    case ExportOptionField::useView:
        return {{"true", "Current view"}, {"false", "Choose"}};
    case ExportOptionField::rows:
        return {{"pages", "HTML pages"}, {"files", "Images & files"}, {"all", "Everything"}};
    case ExportOptionField::allColumns:
        return {{"false", "Basic \u00B7 7"}, {"true", "All \u00B7 19"}};
    case ExportOptionField::shortFixes:
        // The two cap fields run in opposite directions: "true" means the short list for
        // shortFixes but the full list for everyPage. The order differs too, so that "All of them"
        // comes first in both.
        return {{"false", "All of them"}, {"true", "First " + cap}};
    case ExportOptionField::everyPage:
        return {{"true", "All of them"}, {"false", "First " + cap}};
    case ExportOptionField::fixNotices:
    case ExportOptionField::strategy:
    case ExportOptionField::compareWith:
    case ExportOptionField::whiteLabel:
    case ExportOptionField::branding:
    case ExportOptionField::includeNotices:
    case ExportOptionField::none:
        // These fields have no list of choices. The four flags among them belong to the rows built
        // with true as their fourth value.
        break;
    }
    return {};
}

std::string choiceValue(const ExportChoices& choices, ExportOptionField field)
{
    if (field == ExportOptionField::rows) return toString(choices.rows);
    if (field == ExportOptionField::compareWith) return choices.compareWith;
    // The branding and none fields have no flag, so they fall through to empty text.
    if (const bool* value = flagOf(choices, field)) return *value ? "true" : "false";
    return {};
}

void choose(ExportChoices& choices, ExportOptionField field, std::string_view value)
{
    if (field == ExportOptionField::rows) {
        // Text that names no known rows value leaves the current choice in place.
        if (const auto rows = fromString<ExportOptions::Rows>(value)) choices.rows = *rows;
        return;
    }
    // Whoever offers the crawls checks the id; empty is none.
    if (field == ExportOptionField::compareWith) {
        choices.compareWith = std::string(value);
        return;
    }
    bool* target = flagOf(choices, field);
    // Anything but the exact words "true" and "false" is ignored, so "True" or empty text doesn't
    // quietly switch a flag off.
    if (!target || (value != "true" && value != "false")) return;
    *target = value == "true";
}

} // namespace talvix
