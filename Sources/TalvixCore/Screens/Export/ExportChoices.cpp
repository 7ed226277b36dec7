/*
 * Turns the state of the export sheet into what the rest of the export needs: the store's kind and
 * options, the fix list's options, a file name and a key for the preview. Each function reads the
 * choices without changing them. exportsView is the shared test for the current view, so the query
 * sent to the store and the "pages-filtered" name can't disagree.
 */
#include "TalvixCore/Screens/Export/ExportChoices.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace talvix {

namespace {

const char* flag(bool value)
{
    return value ? "true" : "false";
}

struct KindWord {
    const char* word;
    const char* extension;
};

KindWord kindWord(const ExportChoices& choices)
{
    switch (choices.format) {
    case ExportFormat::pdf:
        return {"report", "pdf"};
    case ExportFormat::fixes:
        return {"fix-list", "md"};
    case ExportFormat::html:
        return {"audit", "html"};
    case ExportFormat::issues:
        return {"issues", "csv"};
    case ExportFormat::pages:
        break;
    }
    // Tested before the rows: an export of the current view is named "pages-filtered" even when
    // the rows choice is files.
    if (exportsView(choices)) return {"pages-filtered", "csv"};
    if (choices.rows == ExportOptions::Rows::files) return {"files", "csv"};
    return {"pages", "csv"};
}

} // namespace

std::string exportKind(const ExportChoices& choices)
{
    if (choices.format == ExportFormat::pages) return "pages";
    if (choices.format == ExportFormat::issues) return "issues";
    return "html";
}

bool exportsView(const ExportChoices& choices)
{
    return choices.format == ExportFormat::pages && choices.useView && choices.pagesQuery.has_value();
}

ExportOptions exportOptions(const ExportChoices& choices)
{
    ExportOptions options;
    options.rows = choices.rows;
    options.allColumns = choices.allColumns;
    options.includeNotices = choices.includeNotices && !choices.criticalOnly;
    options.criticalOnly = choices.criticalOnly;
    if (exportsView(choices)) options.query = choices.pagesQuery;
    return options;
}

FixListOptions fixListOptions(const ExportChoices& choices)
{
    FixListOptions options;
    options.criticalOnly = choices.criticalOnly;
    options.includeNotices = choices.fixNotices;
    // Without the short form, the limit keeps the default of FixListOptions.
    if (choices.shortFixes) options.limit = perProblemCap;
    return options;
}

std::string utcDay(Date date)
{
    using namespace std::chrono;
    // Whole seconds toward the past, so an instant just before midnight stays on its own day.
    const auto seconds = sys_seconds(std::chrono::seconds(static_cast<std::int64_t>(std::floor(date.unixSeconds()))));
    // Flooring to days matters before 1970: half a second before the epoch floors to -1 second and
    // then to day -1, giving 1969-12-31, where truncation would give 1970-01-01.
    const year_month_day day{floor<days>(seconds)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

std::string exportFileName(const ExportChoices& choices, const std::string& host, Date date)
{
    const auto [word, extension] = kindWord(choices);
    return host + "-" + word + "-" + utcDay(date) + "." + extension;
}

std::string previewKey(const ExportChoices& choices)
{
    // The flags are written without separators, so their fixed order alone tells them apart. Two
    // keys are comparable only because each flag is always written, whether true or false. A new
    // choice that changes the preview has to be added here, or switching it leaves the key as it
    // was.
    std::string key = toString(choices.format) + toString(choices.rows);
    for (const bool value : {choices.allColumns, choices.includeNotices, choices.criticalOnly, choices.useView,
                             choices.whiteLabel, choices.everyPage, choices.shortFixes, choices.fixNotices})
        key += flag(value);
    // The strategy pages and the competitor's page count among the report's pages.
    return key + flag(choices.strategy) + "|" + choices.compareWith;
}

} // namespace talvix
