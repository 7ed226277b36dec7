#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"
#include "TalvixCore/Insights/SiteReports/AIVisibility.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"
#include "TalvixCore/Insights/SiteReports/FixListOptions.h"
#include "TalvixCore/Insights/SiteReports/ImageAudit.h"
#include "TalvixCore/Insights/SiteReports/IndexablePage.h"
#include "TalvixCore/Insights/SiteReports/OutboundReport.h"
#include "TalvixCore/Insights/SiteReports/SiteProfile.h"

namespace talvix {

class CrawlStore;

// The read-only reports of one stored crawl, run as operations of the crawl store: each report
// is one serialised store operation, so it sees one consistent state of the crawl while the
// crawl's own writes wait. Failures are the store's TalvixError::database. Nothing here fetches
// from the network, and only `keepReport` writes to the database.
class CrawlReports {
public:
    explicit CrawlReports(CrawlStore& store) : store_(store) {}

    // The headline figures and health score of the crawl `session`: the kept report of a finished
    // crawl when it has one, else worked out of its pages, links and findings.
    CrawlReport report(const std::string& session);
    // Works the report out and keeps it for later opens: run once the crawl is done, after every
    // finding of its finishing pass is written. Changes of the crawl afterwards drop it again.
    void keepReport(const std::string& session);

    // Every image the crawl's pages use, largest first, with the audit's counts.
    ImageAudit imageAudit(const std::string& session);

    // Where the crawl's pages link to other websites, over every external link row (`linkLimit`
    // is accepted for the screens' sake and changes nothing).
    OutboundReport outbound(const std::string& session, std::int64_t linkLimit);
    // The external links of the crawl, or of one linked host (with or without "www."), ordered by
    // target then source, at most `limit`.
    std::vector<OutboundReport::Link> outboundLinks(const std::string& session, const std::optional<std::string>& host,
                                                    std::int64_t limit);
    // Writes the domain table (`domainsOnly`) or every external link (at most 1,000,000) to `path`
    // as CSV, replacing the file only once it is complete. Cells of crawled text that a
    // spreadsheet would run as a formula are written as text.
    void exportOutbound(const std::string& session, bool domainsOnly, const std::filesystem::path& path);

    // How the crawl's working HTML pages are prepared for AI answer engines, and which AI crawlers
    // `robots` (the site's robots.txt text, empty for none) keeps out of each site section.
    AIVisibility aiVisibility(const std::string& session, const std::string& robots);

    // The crawl's site, most-linked pages, most-linked hosts, declared languages, health and content
    // figures, for setting two sites side by side. The empty profile when the crawl is not stored.
    SiteProfile siteProfile(const std::string& session);

    // The content-strategy model of the crawl `session`, its pages compared with those of the
    // earlier crawl `previous` when that is stored. The empty strategy when `session` is not
    // stored. Reads in one store operation, then builds with the store's lock released.
    ContentStrategy contentStrategy(const std::string& session, const std::optional<std::string>& previous);

    // What `contentStrategy` reads of the store: the inputs of `ContentStrategy::build` and the
    // links for `addLinks`, by page index (pairs between two pages of `inputs`, self-links and
    // links to navigation targets left out).
    struct StrategyInputs {
        std::vector<ContentStrategy::Input> inputs;
        std::string site;
        Date asOf;
        ContentStrategy::Hubs hubs;
        std::optional<ContentStrategy::Previous> previous;
        std::vector<ContentStrategy::PageLink> links;
    };
    // None when `session` is not stored.
    std::optional<StrategyInputs> strategyInputs(const std::string& session,
                                                 const std::optional<std::string>& previous);

    // The pages stored as potentially indexable, shallowest first, then shorter and then by
    // address, at most `limit` (at least 1), with the latest lastmod their sitemaps gave.
    std::vector<IndexablePage> indexablePages(const std::string& session, std::int64_t limit);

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
