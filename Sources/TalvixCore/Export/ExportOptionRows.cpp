/*
 * Builds the option rows an export format offers and reads or changes the choice behind a row.
 * optionRows goes by the chosen format, choiceList gives the values a field can take, choiceValue
 * gives the current one, and choose writes one back. The values travel as text: "true" and "false"
 * for the flags, a name for the rows. Nothing is kept between calls, so rows have to be built
 * again after choose, since their texts and even their number depend on the choices.
 */
#include "TalvixCore/Export/ExportOptionRows.h"

namespace talvix {

namespace {

// Shared by the row text and the choice label, so both name the same limit.
const std::string cap = std::to_string(perProblemCap);

// The flag a field sets, const or not with `choices`; null for the rows and none.
template <typename Choices> auto flagOf(Choices& choices, ExportOptionField field) -> decltype(&choices.criticalOnly)
{
    // The pointer is const when the choices are, so choiceValue can only read through it while
    // choose can write. Without a default, a compiler can warn about a field that is not handled
    // here.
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
    case ExportOptionField::rows:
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
    // Two or three rows come out. Without a view: the rows choice and the columns. With a view in
    // use: the view switch and the columns. With a view that is not used: all three, and the
    // second is titled "Which rows" because "Rows" is taken.
    std::vector<ExportOptionRow> rows;
    const bool hasView = choices.pagesQuery.has_value();
    if (hasView) {
        rows.push_back({"Rows",
                        choices.useView ? std::optional<std::string>("Only what Pages is showing: " +
                                                                     choices.pagesDescription + ", in the same order.")
                                        : std::nullopt,
                        ExportOptionField::useView});
    }
    if (!hasView || !choices.useView)
        rows.push_back({hasView ? "Which rows" : "Rows", std::nullopt, ExportOptionField::rows});
    rows.push_back({"Columns",
                    "All adds content type, indexability, canonical, TTFB, size, outlinks, sitemap, state, link score, "
                    "page weight, words and structured data.",
                    ExportOptionField::allColumns});
    return rows;
}

} // namespace

std::vector<ExportOptionRow> optionRows(const ExportChoices& choices)
{
    switch (choices.format) {
    case ExportFormat::fixes:
        return fixListRows(choices);
    case ExportFormat::pages:
        return pagesRows(choices);
    case ExportFormat::issues:
        return {{"Severity", std::nullopt, ExportOptionField::criticalOnly},
                {"Include notices", "Informational findings. Not counted as issues on the dashboard.",
                 ExportOptionField::includeNotices, true, !choices.criticalOnly}};
    case ExportFormat::html:
        return {{"Contents",
                 "Crawl totals, potential indexability, server response and every issue type with its page count."}};
    case ExportFormat::pdf:
        break;
    }
    return {};
}

// The first part of each pair is the text that choose accepts and choiceValue returns, so they
// must stay in step. The notice fields get an empty list here although they hold flags.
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
        return {{"false", "All of them"}, {"true", "First " + cap}};
    case ExportOptionField::fixNotices:
    case ExportOptionField::includeNotices:
    case ExportOptionField::none:
        break;
    }
    return {};
}

std::string choiceValue(const ExportChoices& choices, ExportOptionField field)
{
    // The rows choice is no flag, so flagOf would give null and the result would be empty.
    if (field == ExportOptionField::rows) return toString(choices.rows);
    if (const bool* value = flagOf(choices, field)) return *value ? "true" : "false";
    return {};
}

void choose(ExportChoices& choices, ExportOptionField field, std::string_view value)
{
    if (field == ExportOptionField::rows) {
        if (const auto rows = fromString<ExportOptions::Rows>(value)) choices.rows = *rows;
        return;
    }
    bool* target = flagOf(choices, field);
    // Any other text leaves the flag alone; without this test it would be stored as false.
    if (!target || (value != "true" && value != "false")) return;
    *target = value == "true";
}

} // namespace talvix
