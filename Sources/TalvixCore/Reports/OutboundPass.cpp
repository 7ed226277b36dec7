/*
 * Tallies a crawl's external links and turns the tallies into the outbound report. Each part of a
 * scan feeds its rows to count, the parts are joined by merge, and finish then groups targets by
 * host, ranks pages and domains and adds up the totals. The tallies are held by target key and by
 * source key, so addresses are parsed once per distinct target and not once per link. All merged
 * parts must therefore use the same kind of key.
 */
#include "TalvixCore/Reports/OutboundPass.h"

#include <algorithm>
#include <unordered_set>

#include "TalvixCore/Reports/PartedScan.h"

#include "TalvixCore/CrawlStore/StoreSQL.h"
#include "TalvixCore/CrawlStore/StoreText.h"
#include "TalvixCore/Support/Text.h"
#include "TalvixCore/URLNormalizer/URL.h"

namespace talvix {

namespace {

constexpr std::size_t topPagesKept = 10;

// A plain substring search with case included: "nofollow" is found in "nofollow noopener".
bool holds(const std::string& rel, std::string_view token)
{
    return rel.find(token) != std::string::npos;
}

// The rel, security and check counts, which a domain and the whole report both carry.
template <typename Totals> void addLinkKinds(Totals& into, const OutboundReport::Domain& from)
{
    // The links count isn't part of this, because the report has totalLinks instead; callers that
    // join two domains must add links themselves.
    into.follow += from.follow;
    into.nofollow += from.nofollow;
    into.nofollowOnly += from.nofollowOnly;
    into.sponsored += from.sponsored;
    into.ugc += from.ugc;
    into.insecure += from.insecure;
    into.broken += from.broken;
    into.checked += from.checked;
}

} // namespace

const std::string& OutboundPass::query()
{
    // Other code appends to this text (outboundLinks adds an AND test and an ORDER BY on t.url and
    // s.url), so it must end inside the WHERE clause and keep the aliases s and t. The LEFT JOIN
    // keeps links without a check result, which then read as -1.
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
    const auto& rel = row[3];
    auto& tally = targets[row[1]];
    auto& kinds = tally.kinds;
    ++kinds.links;
    // The two slices don't overlap: a link with both "sponsored" and "ugc" counts as sponsored
    // only.
    if (holds(rel, "sponsored")) {
        ++kinds.sponsored;
    } else if (holds(rel, "ugc")) {
        ++kinds.ugc;
    }
    if (holds(rel, "nofollow")) {
        ++kinds.nofollow;
        // A sponsored or ugc link has its own slice; counting nofollow minus both would lose the
        // plain nofollow links whenever a sponsored or ugc link lacks nofollow.
        if (!holds(rel, "sponsored") && !holds(rel, "ugc")) ++kinds.nofollowOnly;
    }
    // Only an empty rel counts as follow, so follow and nofollow need not add up to links.
    if (rel.empty()) ++kinds.follow;
    const auto status = storetext::integer(row[4]).value_or(-1);
    // A status of 301 counts as checked, 404 or 0 as checked and broken, and -1 as neither.
    if (status >= 0) {
        ++kinds.checked;
        if (status == 0 || status >= 400) ++kinds.broken;
    }
    if (const auto anchor = text::trimWhitespace(row[2]); !anchor.empty()) ++tally.anchors[std::string(anchor)];
    ++sources[row[0]][row[1]];
}

void OutboundPass::merge(OutboundPass& part)
{
    rows += part.rows;
    // New entries are moved out of the part rather than copied, so the part must not be used
    // afterwards. The ownSite value isn't merged; the receiving pass keeps its own.
    for (auto& [key, tally] : part.targets) {
        auto [entry, created] = targets.try_emplace(key);
        if (created) {
            entry->second = std::move(tally);
            continue;
        }
        auto& into = entry->second;
        into.kinds.links += tally.kinds.links;
        addLinkKinds(into.kinds, tally.kinds);
        for (const auto& [anchor, count] : tally.anchors)
            into.anchors[anchor] += count;
    }
    for (auto& [source, links] : part.sources) {
        auto [entry, created] = sources.try_emplace(source);
        if (created) {
            entry->second = std::move(links);
            continue;
        }
        for (const auto& [target, count] : links)
            entry->second[target] += count;
    }
}

OutboundReport OutboundPass::finish(std::int64_t htmlPages, const Resolve& resolve)
{
    // With a resolver the keys are turned into addresses in bulk, otherwise they already are the
    // addresses.
    const auto addresses = [&](const std::vector<std::string>& keys) { return resolve ? resolve(keys) : keys; };
    struct DomainTally {
        OutboundReport::Domain domain;
        std::unordered_set<std::string> pages;
        std::map<std::string, std::int64_t> anchors;
    };
    // Pointers to these entries are kept in domainOf. An unordered_map doesn't move its elements
    // when it grows, so the pointers stay valid while domains are still being added; a container
    // that moves its elements would break them.
    std::unordered_map<std::string, DomainTally> domains;
    // The domain of each target with a host.
    std::unordered_map<std::string, DomainTally*> domainOf;
    {
        std::vector<std::string> keys;
        keys.reserve(targets.size());
        for (const auto& [key, tally] : targets)
            keys.push_back(key);
        const auto urls = addresses(keys);
        for (std::size_t index = 0; index < keys.size() && index < urls.size(); ++index) {
            const auto& target = urls[index];
            const auto url = URL::parse(target);
            // A target without a host joins no domain. Its links still count in totalLinks, but
            // not in uniqueURLs, the domains or the linking pages.
            if (!url || !url->hasHost()) continue;
            auto host = text::lowercased(url->host());
            if (host.starts_with("www.")) host.erase(0, 4);
            auto [entry, created] = domains.try_emplace(host);
            auto& domain = entry->second.domain;
            if (created) {
                domain.host = host;
                domain.category = OutboundReport::category(host, ownSite);
            }
            const auto& tally = targets.at(keys[index]);
            domain.links += tally.kinds.links;
            addLinkKinds(domain, tally.kinds);
            // Insecure links can only be counted here, because count may see an id in place of the
            // address.
            if (target.starts_with("http://")) domain.insecure += tally.kinds.links;
            ++domain.urls;
            addCounts(entry->second.anchors, tally.anchors);
            domainOf.emplace(keys[index], &entry->second);
        }
    }
    OutboundReport report;
    report.totalLinks = rows;
    report.htmlPages = htmlPages;
    report.uniqueURLs = static_cast<std::int64_t>(domainOf.size());
    struct PageTally {
        std::string key;
        std::int64_t links = 0;
        std::int64_t domains = 0;
    };
    std::vector<PageTally> linking;
    linking.reserve(sources.size());
    for (const auto& [source, links] : sources) {
        PageTally page{source};
        std::unordered_set<const DomainTally*> hosts;
        for (const auto& [target, count] : links) {
            const auto found = domainOf.find(target);
            if (found == domainOf.end()) continue;
            page.links += count;
            hosts.insert(found->second);
            // A set of sources, so a page that links to five URLs of one domain counts as one
            // linking page.
            found->second->pages.insert(source);
        }
        if (page.links == 0) continue;
        page.domains = static_cast<std::int64_t>(hosts.size());
        linking.push_back(std::move(page));
    }
    // Taken before the list is cut down below, which would otherwise lower the count.
    report.linkingPages = static_cast<std::int64_t>(linking.size());
    // Only the pages that can reach the top are resolved: those with at least as many links as
    // the last page kept; their addresses break the ties.
    if (linking.size() > topPagesKept) {
        // Puts the tenth-largest link count at index 9 without a full sort. If that count is 3,
        // each page with 3 or more links stays, which can be more than ten, and the later sort and
        // resize make the final choice.
        std::nth_element(linking.begin(), linking.begin() + (topPagesKept - 1), linking.end(),
                         [](const auto& a, const auto& b) { return a.links > b.links; });
        const auto least = linking[topPagesKept - 1].links;
        std::erase_if(linking, [&](const auto& page) { return page.links < least; });
    }
    std::vector<std::string> keys;
    keys.reserve(linking.size());
    for (const auto& page : linking)
        keys.push_back(page.key);
    const auto urls = addresses(keys);
    for (std::size_t index = 0; index < linking.size() && index < urls.size(); ++index)
        report.topPages.push_back({urls[index], linking[index].links, linking[index].domains});
    std::sort(report.topPages.begin(), report.topPages.end(),
              [](const auto& a, const auto& b) { return a.links != b.links ? a.links > b.links : a.url < b.url; });
    if (report.topPages.size() > topPagesKept) report.topPages.resize(topPagesKept);
    // The tallies are complete by now, so each domain gets its page count and top anchor, is added
    // to the report's totals and only then moved out. A domain whose links have no anchor text
    // keeps an empty topAnchor.
    for (auto& [host, tally] : domains) {
        auto& domain = tally.domain;
        domain.pages = static_cast<std::int64_t>(tally.pages.size());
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
    std::map<std::string, std::int64_t> perCategory;
    for (const auto& domain : report.domains)
        perCategory[domain.category] += domain.links;
    for (const auto& [category, links] : perCategory)
        report.categories.push_back({category, links});
    // The map delivers categories in name order, and a stable sort keeps that order among equal
    // counts.
    std::stable_sort(report.categories.begin(), report.categories.end(),
                     [](const auto& a, const auto& b) { return a.count > b.count; });
    return report;
}

} // namespace talvix
