/*
 * Condenses a stored crawl into a short site profile and lists its indexable pages. The profile is
 * put together from the crawl's figures, its AI-visibility counts, its outbound domains and two
 * direct queries, all inside one serialized store call. A session the store doesn't know gives a
 * profile with default values, not an error.
 */
#include <algorithm>

#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/StoreText.h"
#include "TalvixCore/Reports/CrawlReports.h"
#include "TalvixCore/URLNormalizer/URL.h"

namespace talvix {

namespace {

constexpr std::size_t outboundKept = 25;

} // namespace

SiteProfile CrawlReports::siteProfile(const std::string& session)
{
    return store_.serialized([&] {
        SiteProfile profile;
        const auto crawl = store_.session(session);
        if (!crawl) return profile;
        const auto seed = URL::parse(crawl->seed);
        // When the seed has no host that can be parsed, the raw seed text names the site instead.
        profile.site = seed && seed->hasHost() ? std::string(seed->host()) : crawl->seed;

        const auto figures = report(session);
        profile.health = figures.health();
        profile.cleanPages = figures.cleanPages;
        profile.warningPages = figures.warningPages;
        profile.criticalPages = figures.criticalPages;
        profile.medianResponse = figures.p50;

        const auto visibility = aiVisibility(session, "");
        profile.htmlPages = visibility.htmlPages;
        profile.indexable = visibility.indexable;
        profile.schema = visibility.schema;
        profile.dated = visibility.dated;
        profile.authored = visibility.authored;
        profile.questions = visibility.questions;
        profile.rendered = visibility.rendered;
        profile.jsDependent = visibility.jsDependent;

        // Lists at most 25 pages with a 2xx status and a positive link score. The subquery counts
        // distinct source pages, so three links from one page to the same URL count as one.
        store_.forEachRow(
            "SELECT m.url,p.title,m.link_score,(SELECT COUNT(DISTINCT l.source) FROM links l WHERE "
            "l.session=m.session AND l.target=m.url AND l.kind='link')\n"
            "FROM page_metrics m JOIN pages p ON p.session=m.session AND p.url=m.url\n"
            "WHERE m.session=? AND m.link_score>0 AND p.status BETWEEN 200 AND 299 ORDER BY m.link_score DESC LIMIT 25",
            {session}, [&](const std::vector<std::string>& row) {
                profile.topLinked.push_back(
                    {row[0], row[1], storetext::number(row[2]), storetext::wholeNumber(row[3])});
                return true;
            });

        auto domains = outbound(session, 5000).domains;
        // The outbound report orders domains by links, but here linking pages decide: a domain
        // with 40 links on 40 pages goes before one with 500 links on a single page. The sort must
        // come before the cut to outboundKept, and the host settles ties so that the order is
        // repeatable.
        std::sort(domains.begin(), domains.end(), [](const auto& a, const auto& b) {
            return a.pages != b.pages ? a.pages > b.pages : a.host < b.host;
        });
        for (std::size_t index = 0; index < std::min(domains.size(), outboundKept); ++index) {
            profile.outbound.push_back({domains[index].host, domains[index].pages});
        }

        // The 2 and 1 in ORDER BY are result columns: the page count first, then the anchor text
        // for ties.
        store_.forEachRow("SELECT anchor,COUNT(DISTINCT source) FROM links WHERE session=? AND kind='hreflang' AND "
                          "anchor!='' GROUP BY anchor ORDER BY 2 DESC,1 LIMIT 40",
                          {session}, [&](const std::vector<std::string>& row) {
                              profile.languages.push_back({row[0], storetext::wholeNumber(row[1])});
                              return true;
                          });
        return profile;
    });
}

std::vector<IndexablePage> CrawlReports::indexablePages(const std::string& session, std::int64_t limit)
{
    std::vector<IndexablePage> pages;
    // Pages of low depth come first, then shorter URLs, so a small limit keeps those. The limit is
    // raised to at least 1, since SQLite takes a negative LIMIT as no limit. A page listed in
    // several sitemaps gets its greatest lastmod, and one in none gets empty text.
    store_.forEachRow(
        "SELECT p.url, p.title, p.description, p.depth,\n"
        "COALESCE((SELECT MAX(s.lastmod) FROM sitemap_urls s WHERE s.session=p.session AND "
        "s.url=p.url), '')\n"
        "FROM pages p WHERE p.session=? AND p.indexable=1 ORDER BY p.depth, length(p.url), p.url LIMIT ?",
        {session, std::to_string(std::max<std::int64_t>(limit, 1))}, [&](const std::vector<std::string>& row) {
            pages.push_back({row[0], row[1], row[2], static_cast<int>(storetext::integer(row[3]).value_or(0)), row[4]});
            return true;
        });
    return pages;
}

} // namespace talvix
