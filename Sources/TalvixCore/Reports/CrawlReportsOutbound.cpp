#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/StoreText.h"
#include "TalvixCore/Reports/CrawlReports.h"
#include "TalvixCore/Support/Csv.h"
#include "TalvixCore/Support/PendingFile.h"
#include "TalvixCore/Support/Text.h"
#include "TalvixCore/URLNormalizer/URL.h"

namespace talvix {

namespace {

constexpr std::int64_t linkFileLimit = 1'000'000;
constexpr std::size_t topPagesKept = 10;

const std::string externalLinks =
    "SELECT l.source,l.target,l.anchor,COALESCE(l.rel,''),COALESCE(e.status,-1) FROM links l LEFT JOIN external e ON "
    "e.session=l.session AND e.url=l.target WHERE l.session=? AND l.kind='external'";

// The host of a link target, lower case; none for a target that is not an address with a host.
std::optional<std::string> targetHost(const std::string& target)
{
    const auto url = URL::parse(target);
    if (!url || !url->hasHost()) return std::nullopt;
    return text::lowercased(url->host());
}

bool holds(const std::string& rel, std::string_view token)
{
    return rel.find(token) != std::string::npos;
}

struct DomainTally {
    OutboundReport::Domain domain;
    std::unordered_set<std::string> pages;
    std::unordered_set<std::string> urls;
    std::map<std::string, std::int64_t> anchors;
};

struct PageTally {
    std::int64_t links = 0;
    std::unordered_set<std::string> hosts;
};

} // namespace

OutboundReport CrawlReports::outbound(const std::string& session, std::int64_t /*linkLimit: every row counts*/)
{
    return store_.serialized([&] {
        OutboundReport report;
        std::optional<std::string> ownSite;
        if (const auto crawl = store_.session(session)) {
            if (const auto seed = URL::parse(crawl->seed); seed && seed->hasHost()) {
                ownSite = OutboundReport::site(seed->host());
            }
        }
        std::unordered_map<std::string, DomainTally> domains;
        std::unordered_map<std::string, PageTally> pages;
        std::unordered_set<std::string> targets;
        store_.forEachRow(externalLinks, {session}, [&](const std::vector<std::string>& row) {
            ++report.totalLinks;
            const auto& [source, target, anchor, rel, statusText] = std::tie(row[0], row[1], row[2], row[3], row[4]);
            auto host = targetHost(target);
            if (!host) return true;
            if (host->starts_with("www.")) host->erase(0, 4);
            auto [entry, created] = domains.try_emplace(*host);
            auto& tally = entry->second;
            if (created) {
                tally.domain.host = *host;
                tally.domain.category = OutboundReport::category(*host, ownSite);
            }
            auto& domain = tally.domain;
            ++domain.links;
            const auto status = storetext::integer(statusText).value_or(-1);
            if (holds(rel, "sponsored")) {
                ++domain.sponsored;
            } else if (holds(rel, "ugc")) {
                ++domain.ugc;
            }
            if (holds(rel, "nofollow")) ++domain.nofollow;
            if (rel.empty()) ++domain.follow;
            if (target.starts_with("http://")) ++domain.insecure;
            if (status >= 0) {
                ++domain.checked;
                if (status == 0 || status >= 400) ++domain.broken;
            }
            tally.pages.insert(source);
            tally.urls.insert(target);
            targets.insert(target);
            if (const auto trimmed = text::trimWhitespace(anchor); !trimmed.empty())
                ++tally.anchors[std::string(trimmed)];
            auto& page = pages[source];
            ++page.links;
            page.hosts.insert(*host);
            return true;
        });

        for (auto& [host, tally] : domains) {
            auto& domain = tally.domain;
            domain.pages = static_cast<std::int64_t>(tally.pages.size());
            domain.urls = static_cast<std::int64_t>(tally.urls.size());
            std::int64_t best = 0;
            for (const auto& [anchor, count] : tally.anchors) {
                if (count > best) { // the map is ordered, so ties keep the anchor that sorts first
                    best = count;
                    domain.topAnchor = anchor;
                }
            }
            report.follow += domain.follow;
            report.nofollow += domain.nofollow;
            report.sponsored += domain.sponsored;
            report.ugc += domain.ugc;
            report.insecure += domain.insecure;
            report.broken += domain.broken;
            report.checked += domain.checked;
            report.domains.push_back(std::move(domain));
        }
        std::sort(report.domains.begin(), report.domains.end(), [](const auto& a, const auto& b) {
            return a.links != b.links ? a.links > b.links : a.host < b.host;
        });
        report.uniqueURLs = static_cast<std::int64_t>(targets.size());
        report.linkingPages = static_cast<std::int64_t>(pages.size());
        report.htmlPages = store_.number(
            "SELECT COUNT(*) FROM pages p WHERE p.session=? AND p.state='done' AND "
            "lower(trim(substr(COALESCE(json_extract(CASE WHEN json_valid(p.data) THEN p.data END,'$.contentType'),''),"
            "1,instr(COALESCE(json_extract(CASE WHEN json_valid(p.data) THEN p.data END,'$.contentType'),'')||';',';')"
            "-1))) IN ('text/html','application/xhtml+xml')",
            {session});

        for (const auto& [url, page] : pages) {
            report.topPages.push_back({url, page.links, static_cast<std::int64_t>(page.hosts.size())});
        }
        std::sort(report.topPages.begin(), report.topPages.end(),
                  [](const auto& a, const auto& b) { return a.links != b.links ? a.links > b.links : a.url < b.url; });
        if (report.topPages.size() > topPagesKept) report.topPages.resize(topPagesKept);

        std::map<std::string, std::int64_t> perCategory;
        for (const auto& domain : report.domains)
            perCategory[domain.category] += domain.links;
        for (const auto& [category, links] : perCategory)
            report.categories.push_back({category, links});
        std::stable_sort(report.categories.begin(), report.categories.end(),
                         [](const auto& a, const auto& b) { return a.count > b.count; });
        return report;
    });
}

std::vector<OutboundReport::Link>
CrawlReports::outboundLinks(const std::string& session, const std::optional<std::string>& host, std::int64_t limit)
{
    std::string sql = externalLinks;
    std::vector<std::string> arguments = {session};
    std::string wanted;
    if (host) {
        // The text test narrows the rows read; the host test below decides.
        wanted = text::lowercased(*host);
        sql += " AND instr(lower(l.target),?)>0";
        arguments.push_back(wanted);
    }
    sql += " ORDER BY l.target,l.source";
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
