/*
 * Turns the export choices into the work that writes the file, and supplies the save dialog's file
 * type and name ending. The sheet calls `exportJob` once it has a path, then closes and hands the
 * job to the model to run. For that reason the lambdas hold copies of the session id, path and
 * options and touch nothing of the sheet; the store alone is a pointer. Nothing is caught here, so
 * a failed write leaves the work as an exception.
 */
#include "TalvixApp/Screens/Export/ExportJobs.h"

#include <QFileInfo>

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

std::optional<ExportJob> exportJob(const ExportChoices& choices, const ExportSource& source,
                                   const std::filesystem::path& destination, const std::locale& locale)
{
    CrawlStore* store = source.store;
    const std::string session = source.session;
    switch (choices.format) {
    case ExportFormat::fixes:
        return ExportJob{"Writing the AI fix list",
                         [store, session, destination, health = source.health,
                          options = fixListOptions(choices)](const ExportProgress& progress) {
                             CrawlReports(*store).exportFixList(session, destination, health, options,
                                                                progress.stopToken());
                         }};
    case ExportFormat::pages:
    case ExportFormat::issues:
        return ExportJob{"Exporting CSV",
                         [store, session, destination, kind = exportKind(choices), options = exportOptions(choices),
                          rows = groupedNumber(source.count, locale)](const ExportProgress& progress) {
                             // The row count was formatted when the job was built, so it shows
                             // what the preview had counted by then; before a count it reads
                             // "Writing 0 rows…".
                             progress("Writing " + rows + " rows\u2026", std::nullopt);
                             store->exportTo(session, kind, destination, options, progress.stopToken());
                         }};
    case ExportFormat::html: {
        auto options = exportOptions(choices);
        // `exportOptions` sees the choices alone, so the site health has to be added from the
        // source before the lambda copies the options.
        options.health = source.health;
        return ExportJob{"Exporting HTML report", [store, session, destination, options](const ExportProgress& progress) {
                             store->exportTo(session, "html", destination, options, progress.stopToken());
                         }};
    }
    case ExportFormat::pdf:
        // The report's job comes with the report.
        break;
    }
    return std::nullopt;
}

QString nameFilter(ExportFormat format)
{
    switch (format) {
    case ExportFormat::pdf:
        return QStringLiteral("PDF document (*.pdf)");
    case ExportFormat::fixes:
        return QStringLiteral("Markdown (*.md)");
    case ExportFormat::pages:
    case ExportFormat::issues:
        return QStringLiteral("CSV (*.csv)");
    case ExportFormat::html:
        return QStringLiteral("HTML page (*.html)");
    }
    return {};
}

QString withExtension(const QString& name, ExportFormat format)
{
    // As a dialog's default suffix does: only a name without any suffix gets one.
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty()) return name;
    const QString filter = nameFilter(format);
    // Cuts the extension out of the filter: in "CSV (*.csv)" the first dot is at 6, `mid` gives
    // ".csv)" and `chopped` drops the bracket, so "pages" becomes "pages.csv", while "site.v2"
    // already has a suffix and stays. This needs each filter to hold one pattern, no earlier dot,
    // and end in its bracket.
    return name + filter.mid(filter.indexOf(u'.')).chopped(1);
}

} // namespace talvix
