#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <locale>
#include <optional>
#include <string>

#include <QString>

#include "TalvixApp/Model/ExportProgress.h"
#include "TalvixCore/Screens/Export/ExportChoices.h"

namespace talvix {

class CrawlStore;

// What Save hands the export runner: the card's title and the work that writes the file.
struct ExportJob {
    std::string title;
    std::function<void(const ExportProgress& progress)> work;
};

// What the job reads of the sheet and the model before the sheet closes.
struct ExportSource {
    // Outlives every run: the model stops and joins its runs before the store goes.
    CrawlStore* store = nullptr;
    std::string session;
    // The open crawl's site health, when its report has one.
    std::optional<std::int64_t> health;
    // The rows the preview last counted (0 before it has counted).
    std::int64_t count = 0;
};

// The job of `choices` writing `destination`: every file goes through a temporary file renamed
// into place, stops at the next window when the run is stopped, and returns only once the file
// is committed. None for the report, whose job is `reportJob`.
std::optional<ExportJob> exportJob(const ExportChoices& choices, const ExportSource& source,
                                   const std::filesystem::path& destination, const std::locale& locale);

// The save dialog's one type for the format ("CSV (*.csv)").
QString nameFilter(ExportFormat format);
// `name` with the format's extension when it has no suffix at all, so what the dialog proposes
// is what the file is called.
QString withExtension(const QString& name, ExportFormat format);

} // namespace talvix
