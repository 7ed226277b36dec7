#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "TalvixCore/Foundation/Records/PageQuery.h"
#include "TalvixCore/Foundation/Support/Date.h"
#include "TalvixCore/Insights/SiteReports/FixListOptions.h"
#include "TalvixCore/Screens/Export/ExportFormat.h"
#include "TalvixCore/Store/CrawlStore/ExportOptions.h"

namespace talvix {

// The most places the fix list and the report name under each problem when the user does not
// ask for every one.
inline constexpr std::int64_t perProblemCap = 25;

// What the export sheet was opened with and what the user has chosen in it. A new sheet starts
// from these values and then takes the format it was opened on.
struct ExportChoices {
    ExportFormat format = ExportFormat::pages;
    ExportOptions::Rows rows = ExportOptions::Rows::pages;
    bool allColumns = false;
    bool includeNotices = false;
    bool criticalOnly = false;
    // Only the pages screen's current view (when it gave one).
    bool useView = true;
    bool whiteLabel = true;
    bool everyPage = true;
    bool strategy = true;
    std::string compareWith;
    bool shortFixes = false;
    bool fixNotices = false;

    // Given by whoever opens the sheet: the pages screen's query and a line naming its view.
    std::optional<PageQuery> pagesQuery;
    std::string pagesDescription;

    bool operator==(const ExportChoices&) const = default;
};

// The kind the store writes: "pages", "issues", or "html" for every other format.
std::string exportKind(const ExportChoices& choices);
// The options the store gets. Critical-only never keeps notices; the pages query travels only
// for the pages CSV of the current view.
ExportOptions exportOptions(const ExportChoices& choices);
// The fix list's options: critical only, its own notices switch, 25 places when kept short.
FixListOptions fixListOptions(const ExportChoices& choices);
// The pages CSV exports the pages screen's current view.
bool exportsView(const ExportChoices& choices);

// The proposed file name: host, kind word and the UTC day of `date`, joined by "-", then the
// extension ("example.com-pages-filtered-2026-03-05.csv").
std::string exportFileName(const ExportChoices& choices, const std::string& host, Date date);
// "YYYY-MM-DD" of `date` in UTC.
std::string utcDay(Date date);

// Every choice that shapes the preview or the report's page count, written one after the other:
// when this text changes the preview is made again, and only then.
std::string previewKey(const ExportChoices& choices);

} // namespace talvix
