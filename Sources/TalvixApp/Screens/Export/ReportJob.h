#pragma once

#include <filesystem>
#include <optional>

#include "TalvixApp/Screens/Export/ExportJobs.h"
#include "TalvixCore/Screens/Report/ReportGathering.h"

namespace talvix {

class CrawlModel;

// What a report reads of the model when the user saves it, all at that moment: the open crawl,
// its figures, host, time, site tree, project and the stored branding, with the sheet's choices.
// None when no crawl is open or its report is not ready yet. A competitor that is no longer one
// of the other websites' crawls is left out. GUI thread.
std::optional<ReportRequest> reportRequest(CrawlModel& model, const ExportChoices& choices);

// The report's job: gathers the content in the store's order on the run's thread, asking the GUI
// thread for the start page's pictures on the way, lays the pages out and draws them into a
// temporary file that replaces `destination` only once it is complete. Without a request it
// fails with "This crawl has no report yet." and writes nothing.
ExportJob reportJob(CrawlStore* store, std::optional<ReportRequest> request, const std::filesystem::path& destination);

} // namespace talvix
