#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>

#include "TalvixCore/Reports/CrawlReport.h"
#include "TalvixCore/Reports/FixListOptions.h"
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

    // The Markdown fix list of the crawl for an AI coding agent. `health` is the crawl's site
    // health (`CrawlReport::health`) when it should be shown. Throws TalvixError::database when the
    // crawl is not stored, Cancelled when `stop` is requested while it is written.
    std::string fixList(const std::string& session, std::optional<std::int64_t> health, const FixListOptions& options,
                        std::stop_token stop = {});
    // The same written to `path` as it is made, through a temporary file that replaces `path` only
    // once the whole list is written: a failure leaves an earlier file as it was.
    void exportFixList(const std::string& session, const std::filesystem::path& path,
                       std::optional<std::int64_t> health, const FixListOptions& options, std::stop_token stop = {});

private:
    CrawlStore& store_;
};

} // namespace talvix
