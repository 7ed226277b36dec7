#include "TalvixCore/Reports/OutboundPass.h"

#include <algorithm>

#include "TalvixCore/CrawlStore/StoreSQL.h"
#include "TalvixCore/CrawlStore/StoreText.h"
#include "TalvixCore/Support/Text.h"
#include "TalvixCore/URLNormalizer/URL.h"

namespace talvix {

namespace {

constexpr std::size_t topPagesKept = 10;

bool holds(const std::string& rel, std::string_view token)
{
    return rel.find(token) != std::string::npos;
}

// The rel, security and check counts, which a domain and the whole report both carry.
template <typename Totals> void addLinkKinds(Totals& into, const OutboundReport::Domain& from)
{
    into.follow += from.follow;
    into.nofollow += from.nofollow;
    into.sponsored += from.sponsored;
    into.ugc += from.ugc;
    into.insecure += from.insecure;
    into.broken += from.broken;
    into.checked += from.checked;
}

} // namespace

const std::string& OutboundPass::query()
{
    static const std::string sql =
        "SELECT s.url,t.url,l.anchor,COALESCE(l.rel,''),COALESCE(e.status,-1) FROM link_rows l JOIN addresses s ON "
        "s.id=l.source JOIN addresses t ON t.id=l.target LEFT JOIN external_rows e ON e.crawl=l.crawl AND "
        "e.address=l.target WHERE l.crawl=" +
        storesql::crawlNamed() + " AND l.kind=7";
    return sql;
}

void OutboundPass::count(const std::vector<std::string>& row)
{
    ++rows;
    const auto& source = row[0];
    const auto& target = row[1];
    const auto& rel = row[3];
    const auto url = URL::parse(target);
    if (!url || !url->hasHost()) return;
    auto host = text::lowercased(url->host());
    if (host.starts_with("www.")) host.erase(0, 4);
    auto [entry, created] = domains.try_emplace(host);
    auto& tally = entry->second;
    auto& domain = tally.domain;
    if (created) {
        domain.host = host;
        domain.category = OutboundReport::category(host, ownSite);
    }
    ++domain.links;
    if (holds(rel, "sponsored")) {
        ++domain.sponsored;
    } else if (holds(rel, "ugc")) {
        ++domain.ugc;
    }
    if (holds(rel, "nofollow")) ++domain.nofollow;
    if (rel.empty()) ++domain.follow;
    if (target.starts_with("http://")) ++domain.insecure;
    const auto status = storetext::integer(row[4]).value_or(-1);
    if (status >= 0) {
        ++domain.checked;
        if (status == 0 || status >= 400) ++domain.broken;
    }
    tally.pages.insert(source);
    tally.urls.insert(target);
    targets.insert(target);
    if (const auto anchor = text::trimWhitespace(row[2]); !anchor.empty()) ++tally.anchors[std::string(anchor)];
    auto& page = pages[source];
    ++page.links;
    page.hosts.insert(std::move(host));
}

void OutboundPass::merge(OutboundPass& part)
{
    rows += part.rows;
    for (auto& [host, tally] : part.domains) {
        auto [entry, created] = domains.try_emplace(host);
        if (created) {
            entry->second = std::move(tally);
            continue;
        }
        auto& into = entry->second;
        into.domain.links += tally.domain.links;
        addLinkKinds(into.domain, tally.domain);
        into.pages.merge(tally.pages);
        into.urls.merge(tally.urls);
        for (const auto& [anchor, count] : tally.anchors)
            into.anchors[anchor] += count;
    }
    for (auto& [url, page] : part.pages) {
        auto& into = pages[url];
        into.links += page.links;
        into.hosts.merge(page.hosts);
    }
    targets.merge(part.targets);
}

OutboundReport OutboundPass::finish(std::int64_t htmlPages)
{
    OutboundReport report;
    report.totalLinks = rows;
    report.htmlPages = htmlPages;
    for (auto& [host, tally] : domains) {
        auto& domain = tally.domain;
        domain.pages = static_cast<std::int64_t>(tally.pages.size());
        domain.urls = static_cast<std::int64_t>(tally.urls.size());
        std::int64_t best = 0;
        for (const auto& [anchor, count] : tally.anchors) {
            if (count > best) { // the map is ordered, so of equal counts the anchor that sorts first wins
                best = count;
                domain.topAnchor = anchor;
            }
        }
        addLinkKinds(report, domain);
        report.domains.push_back(std::move(domain));
    }
    std::sort(report.domains.begin(), report.domains.end(),
              [](const auto& a, const auto& b) { return a.links != b.links ? a.links > b.links : a.host < b.host; });
    report.uniqueURLs = static_cast<std::int64_t>(targets.size());
    report.linkingPages = static_cast<std::int64_t>(pages.size());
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
}

} // namespace talvix
