/*
 * Builds a crawl's site profile and its list of indexable pages. The profile comes from a single
 * scan that gathers page figures, visibility facts, external links and declared languages
 * together, after which the rankings are cut to short lists. The titles of the most linked pages
 * are looked up separately, one score at a time. The indexable list is one ordered query that does
 * not use the scan.
 */
#include <algorithm>
#include <map>

#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Insights/SiteReports/CrawlScan.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

namespace {

// These caps are applied after ranking, so what is dropped is the tail of each list.
constexpr std::size_t linkedKept = 25;
constexpr std::size_t outboundKept = 25;
constexpr std::size_t languagesKept = 40;

} // namespace

SiteProfile CrawlReports::siteProfile(const std::string& session)
{
    // The scan and the later title lookups share one serialized block, so a running crawl's writes
    // wait until the profile is complete.
    return store_.serialized([&] {
        SiteProfile profile;
        const auto crawl = store_.session(session);
        // An unknown session gives a default profile, not an error.
        if (!crawl) return profile;
        profile.site = siteNameOrText(crawl->seed);

        // With figures or visibility wanted, the number of HTML pages is counted from the same
        // page rows, so no separate counting query is run for the outbound report.
        CrawlScan scan(store_, session, {.figures = true, .visibility = true, .outbound = true, .languages = true});
        // The figures also count the inbound links, which the most linked pages below reuse.
        const auto figures = scan.figures();
        profile.health = figures.health();
        profile.cleanPages = figures.cleanPages;
        profile.warningPages = figures.warningPages;
        profile.criticalPages = figures.criticalPages;
        profile.medianResponse = figures.p50;

        const auto visibility = scan.visibility("");
        profile.htmlPages = visibility.htmlPages;
        profile.indexable = visibility.indexable;
        profile.schema = visibility.schema;
        profile.dated = visibility.dated;
        profile.authored = visibility.authored;
        profile.questions = visibility.questions;
        profile.rendered = visibility.rendered;
        profile.jsDependent = visibility.jsDependent;

        // The best scores first, each page looked up only until 25 working pages are found: a join
        // over every scored page would read every page row.
        store_.forEachRow(
            "SELECT a.url,m.link_score,a.id FROM page_metric_rows m JOIN addresses a ON a.id=m.address WHERE m.crawl=" +
                storesql::crawlNamed() + " AND m.link_score>0 ORDER BY m.link_score DESC",
            {session}, [&](const std::vector<std::string>& row) {
                const auto page = store_.rows("SELECT title FROM page_rows WHERE crawl=" + storesql::crawlNamed() +
                                                  " AND url=? AND status BETWEEN 200 AND 299",
                                              {session, row[0]});
                // A scored address without a 2xx page row is passed over and takes up none of the
                // 25 places.
                if (page.empty()) return true;
                // The id is selected along with the address because the scan keeps its inbound
                // counts by address id.
                const auto inbound = scan.inbound(storetext::wholeNumber(row[2]));
                profile.topLinked.push_back({row[0], page[0][0], storetext::number(row[1]), inbound});
                // False ends the walk: after the 25th page the size is 25, and 25 < 25 fails.
                return profile.topLinked.size() < linkedKept;
            });

        auto domains = scan.outbound().domains;
        // Ranked by linking pages, not links: a host linked from 10 pages comes before one linked
        // 500 times from 2. Ties go by host, which keeps the order stable between runs.
        std::sort(domains.begin(), domains.end(), [](const auto& a, const auto& b) {
            return a.pages != b.pages ? a.pages > b.pages : a.host < b.host;
        });
        for (std::size_t index = 0; index < std::min(domains.size(), outboundKept); ++index) {
            profile.outbound.push_back({domains[index].host, domains[index].pages});
        }

        // The values arrive most declared first, so stopping at the cap keeps the most common
        // ones.
        for (const auto& [value, pages] : scan.languages()) {
            if (profile.languages.size() == languagesKept) break;
            profile.languages.push_back({value, pages});
        }
        return profile;
    });
}

std::vector<IndexablePage> CrawlReports::indexablePages(const std::string& session, std::int64_t limit)
{
    std::vector<IndexablePage> pages;
    // Shallow pages come first, then shorter addresses. A page with several sitemap entries gets
    // the greatest lastmod, and one with none gets an empty text. The limit is raised to at least
    // 1 because SQLite reads a negative LIMIT as no limit.
    store_.forEachRow(
        "SELECT p.url, p.title, p.description, p.depth,\n"
        "COALESCE((SELECT MAX(s.lastmod) FROM sitemap_entry_rows s WHERE s.crawl=p.crawl AND "
        "s.address=p.address), '')\n"
        "FROM page_rows p WHERE p.crawl=" +
            storesql::crawlNamed() + " AND p.indexable=1 ORDER BY p.depth, length(p.url), p.url LIMIT ?",
        {session, std::to_string(std::max<std::int64_t>(limit, 1))}, [&](const std::vector<std::string>& row) {
            pages.push_back({row[0], row[1], row[2], static_cast<int>(storetext::integer(row[3]).value_or(0)), row[4]});
            return true;
        });
    return pages;
}

} // namespace talvix
