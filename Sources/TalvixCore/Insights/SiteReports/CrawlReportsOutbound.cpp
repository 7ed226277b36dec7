#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "TalvixCore/Foundation/Support/Csv.h"
#include "TalvixCore/Foundation/Support/PendingFile.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Insights/SiteReports/OutboundPass.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

namespace {

constexpr std::int64_t linkFileLimit = 1'000'000;

// The host of a link target, lower case; none for a target that is not an address with a host.
std::optional<std::string> targetHost(const std::string& target)
{
    const auto url = URL::parse(target);
    if (!url || !url->hasHost()) return std::nullopt;
    return text::lowercased(url->host());
}

// The external links to one host, ordered by target then source. The addresses that begin with
// the host (with or without "www.", over either scheme, with any port or path) are found through
// the addresses' (crawl,url) index; their links through the finished crawl's links by target, or,
// for a running crawl, among its external links. The link rows of those pairs are then looked up
// by their key: joined instead, the planner scans every link row of the crawl to build a filter
// for a few hundred lookups. `arguments` holds the crawl's id; the ranges' values are added.
std::string hostLinksQuery(const std::string& host, std::vector<std::string>& arguments)
{
    std::string ranges;
    for (const char* scheme : {"http://", "https://"})
        for (const char* www : {"", "www."}) {
            const std::string prefix = std::string(scheme) + www + host;
            ranges += std::string(ranges.empty() ? "" : " OR ") +
                      "a.url=? OR (a.url>=? AND a.url<?) OR (a.url>=? AND a.url<?) OR (a.url>=? AND a.url<?)";
            // After the host come "/", ":" (a port) or "?" (a query), each a range of its own.
            arguments.insert(arguments.end(),
                             {prefix, prefix + "/", prefix + "0", prefix + ":", prefix + ";", prefix + "?", prefix + "@"});
        }
    return "WITH c AS (SELECT key FROM crawls WHERE id=?), hosted AS (SELECT a.id,a.url FROM c CROSS JOIN addresses a ON "
           "a.crawl=c.key WHERE " + ranges +
           "), pairs AS (SELECT x.source,x.target FROM c CROSS JOIN link_targets x ON x.crawl=c.key WHERE " +
           storesql::targetsStoredTest("c", true) +
           " AND x.kind=7 AND x.target IN (SELECT id FROM hosted) UNION ALL SELECT DISTINCT l.source,l.target FROM c "
           "CROSS JOIN link_rows l ON l.crawl=c.key WHERE " +
           storesql::targetsStoredTest("c", false) +
           " AND l.kind=7 AND l.target IN (SELECT id FROM hosted)) SELECT s.url,t.url,l.anchor,COALESCE(l.rel,''),"
           "COALESCE(e.status,-1) FROM c CROSS JOIN link_rows l ON l.crawl=c.key JOIN addresses s ON s.id=l.source JOIN "
           "addresses t ON t.id=l.target LEFT JOIN external_rows e ON e.crawl=c.key AND e.address=l.target WHERE "
           "l.kind=7 AND (l.source,l.target) IN (SELECT source,target FROM pairs) ORDER BY t.url,s.url,l.anchor";
}

} // namespace

std::vector<OutboundReport::Link>
CrawlReports::outboundLinks(const std::string& session, const std::optional<std::string>& host, std::int64_t limit)
{
    std::string sql = OutboundPass::query();
    std::vector<std::string> arguments = {session};
    std::string wanted;
    if (host) {
        // The host test below decides; the query reads only the addresses that start with the host.
        wanted = text::lowercased(*host);
        sql = hostLinksQuery(wanted, arguments);
    }
    if (!host) sql += " ORDER BY t.url,s.url";
    std::vector<OutboundReport::Link> links;
    if (limit <= 0) return links;
    store_.forEachRow(sql, arguments, [&](const std::vector<std::string>& row) {
        if (host) {
            const auto found = targetHost(row[1]).value_or("");
            if (found != wanted && found != "www." + wanted) return true;
        }
        links.push_back({static_cast<std::int64_t>(links.size()), row[0], row[1], row[2], row[3],
                         storetext::integer(row[4]).value_or(-1)});
        return static_cast<std::int64_t>(links.size()) < limit;
    });
    return links;
}

void CrawlReports::exportOutbound(const std::string& session, bool domainsOnly, const std::filesystem::path& path)
{
    store_.serialized([&] {
        std::string text;
        if (domainsOnly) {
            text += csv::line({"Domain", "Category", "Links", "Linking pages", "Unique URLs", "Follow", "Nofollow",
                               "Sponsored", "UGC", "HTTP (insecure)", "Broken", "Checked", "Most used anchor"});
            for (const auto& domain : outbound(session, linkFileLimit).domains) {
                const auto number = [](std::int64_t value) { return std::to_string(value); };
                text += csv::line({domain.host, domain.category, number(domain.links), number(domain.pages),
                                   number(domain.urls), number(domain.follow), number(domain.nofollow),
                                   number(domain.sponsored), number(domain.ugc), number(domain.insecure),
                                   number(domain.broken), number(domain.checked), domain.topAnchor});
            }
        } else {
            text += csv::line({"Source page", "Destination", "Anchor text", "Rel", "Status"});
            for (const auto& link : outboundLinks(session, std::nullopt, linkFileLimit)) {
                text += csv::line({link.source, link.target, link.anchor, link.rel,
                                   link.status < 0 ? std::string() : std::to_string(link.status)});
            }
        }
        PendingFile file(path);
        file.write(text);
        file.commit();
    });
}

} // namespace talvix
