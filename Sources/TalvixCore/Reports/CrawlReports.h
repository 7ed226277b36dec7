#pragma once

#include <string>

#include "TalvixCore/Reports/CrawlReport.h"
#include "TalvixCore/Reports/ImageAudit.h"

namespace talvix {

class CrawlStore;

// The read-only reports of one stored crawl, run as operations of the crawl store: each report
// is one serialised store operation, so it sees one consistent state of the crawl while the
// crawl's own writes wait. Failures are the store's TalvixError::database. Nothing here fetches
// from the network or writes to the database.
class CrawlReports {
public:
    explicit CrawlReports(CrawlStore& store) : store_(store) {}

    // The headline figures and health score of the crawl `session`.
    CrawlReport report(const std::string& session);

    // Every image the crawl's pages use, largest first, with the audit's counts.
    ImageAudit imageAudit(const std::string& session);

private:
    CrawlStore& store_;
};

} // namespace talvix
