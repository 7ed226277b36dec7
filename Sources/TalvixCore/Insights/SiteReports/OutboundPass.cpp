/*
 * Tallies the links that leave a site by target host, by linking page and by category. `query`
 * supplies rows in the column order that `count` expects, and `count` reduces each to a small
 * record with its flags. Parts of a scan are joined with `merge`, and `finish` runs after the last
 * of them. It turns target ids into addresses, groups them by host, counts the links and then
 * ranks pages, hosts and categories. The sorting rules there make the result independent of the
 * order in which rows or parts arrived.
 */
#include "TalvixCore/Insights/SiteReports/OutboundPass.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <unordered_map>

#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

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
    // The outer join keeps links whose target has no row in `external_rows`, and their status
    // becomes -1. A missing rel becomes an empty text. `count` reads the columns by position, so
    // the first five must keep their order.
    static const std::string sql =
        "SELECT s.url,t.url,l.anchor,COALESCE(l.rel,''),COALESCE(e.status,-1) FROM link_rows l JOIN addresses s ON "
        "s.id=l.source JOIN addresses t ON t.id=l.target LEFT JOIN external_rows e ON e.crawl=l.crawl AND "
        "e.address=l.target WHERE l.crawl=" +
        storesql::crawlNamed() + " AND l.kind=7";
    return sql;
}

void OutboundPass::count(const std::vector<std::string>& row)
{
    const auto& rel = row[3];
    std::uint8_t kinds = 0;
    // The two kinds exclude each other, so a link marked both sponsored and ugc counts as
    // sponsored. That keeps it from appearing in two slices.
    if (holds(rel, "sponsored")) {
        kinds |= sponsored;
    } else if (holds(rel, "ugc")) {
        kinds |= ugc;
    }
    // This bit is set alongside the ones above. "sponsored nofollow" gives 8 + 2 = 10, while a
    // plain "nofollow" gives 2 + 4 = 6.
    if (holds(rel, "nofollow")) {
        kinds |= nofollow;
        // A sponsored or ugc link has its own slice; counting nofollow minus both would lose the
        // plain nofollow links whenever a sponsored or ugc link lacks nofollow.
        if (!holds(rel, "sponsored") && !holds(rel, "ugc")) kinds |= nofollowOnly;
    }
    if (rel.empty()) kinds |= follow;
    // A status that can't be read as a number is treated like -1, as not checked.
    const auto status = storetext::integer(row[4]).value_or(-1);
    if (status >= 0) {
        kinds |= checked;
        // `broken` is set only together with `checked`. Status 301 is checked and not broken,
        // while 0 and 404 are both.
        if (status == 0 || status >= 400) kinds |= broken;
    }
    // Trimming lets anchors that differ only in surrounding blanks count as one, and turns blank
    // anchors into empty ones, which `finish` leaves out.
    links.push_back({storetext::wholeNumber(row[0]), storetext::wholeNumber(row[1]),
                     std::string(text::trimWhitespace(row[2])), kinds});
}

void OutboundPass::merge(OutboundPass& part)
{
    // The first part to arrive hands over its whole vector, which saves moving the links one at a
    // time. Only links are taken over: `ownSite` stays that of the receiving pass.
    if (links.empty()) {
        links = std::move(part.links);
        return;
    }
    links.insert(links.end(), std::make_move_iterator(part.links.begin()), std::make_move_iterator(part.links.end()));
    part.links.clear();
}

namespace {

// What one link adds to its domain's rel and check counts.
void addKinds(OutboundReport::Domain& domain, std::uint8_t kinds)
{
    // Each comparison adds 0 or 1. `insecure` is absent because it depends on the target's
    // address, which a link record doesn't hold.
    ++domain.links;
    domain.follow += (kinds & OutboundPass::follow) != 0;
    domain.nofollow += (kinds & OutboundPass::nofollow) != 0;
    domain.nofollowOnly += (kinds & OutboundPass::nofollowOnly) != 0;
    domain.sponsored += (kinds & OutboundPass::sponsored) != 0;
    domain.ugc += (kinds & OutboundPass::ugc) != 0;
    domain.checked += (kinds & OutboundPass::checked) != 0;
    domain.broken += (kinds & OutboundPass::broken) != 0;
}

std::vector<std::int64_t> distinctSorted(std::vector<std::int64_t> ids)
{
    std::sort(ids.begin(), ids.end());
    // `std::unique` drops only neighbouring duplicates, so it relies on the sort before it.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::size_t indexIn(const std::vector<std::int64_t>& sorted, std::int64_t id)
{
    // The id has to be in the list, because for a missing one this gives the place where it would
    // be inserted. `finish` looks up only targets from the links that the list was built from.
    return static_cast<std::size_t>(std::lower_bound(sorted.begin(), sorted.end(), id) - sorted.begin());
}

} // namespace

OutboundReport OutboundPass::finish(std::int64_t htmlPages, const Resolve& resolve)
{
    struct DomainTally {
        OutboundReport::Domain domain;
        std::unordered_map<std::string, std::int64_t> anchors;
    };
    std::vector<DomainTally> domains;
    // Per distinct target: its domain's index (-1 without a host) and whether it is plain http.
    std::vector<std::int64_t> targetIds;
    std::vector<int> domainOf;
    std::vector<bool> insecure;
    {
        std::vector<std::int64_t> ids;
        ids.reserve(links.size());
        for (const auto& link : links)
            ids.push_back(link.target);
        targetIds = distinctSorted(std::move(ids));
        const auto urls = resolve(targetIds);
        std::unordered_map<std::string, int> domainIndex;
        // The defaults stand for a target without a host, and also cover ids at the end if
        // `resolve` returns fewer addresses than asked for.
        domainOf.assign(targetIds.size(), -1);
        insecure.assign(targetIds.size(), false);
        for (std::size_t index = 0; index < targetIds.size() && index < urls.size(); ++index) {
            const auto& target = urls[index];
            const auto url = URL::parse(target);
            if (!url || !url->hasHost()) continue;
            auto host = text::lowercased(url->host());
            if (host.starts_with("www.")) host.erase(0, 4);
            // The index offered is the one that `emplace_back` fills next, so map and vector stay
            // in step.
            auto [entry, created] = domainIndex.try_emplace(host, static_cast<int>(domains.size()));
            if (created) {
                auto& domain = domains.emplace_back().domain;
                // The category is worked out before the host is moved away on the next line.
                domain.category = OutboundReport::category(host, ownSite);
                domain.host = std::move(host);
            }
            // Target ids are distinct here, so this counts addresses and not links.
            ++domains[static_cast<std::size_t>(entry->second)].domain.urls;
            domainOf[index] = entry->second;
            insecure[index] = target.starts_with("http://");
        }
    }
    OutboundReport report;
    // Links to a target without a host are included here but skipped in the tally below, so this
    // total can exceed the sum over the domains.
    report.totalLinks = static_cast<std::int64_t>(links.size());
    report.htmlPages = htmlPages;
    report.uniqueURLs = std::count_if(domainOf.begin(), domainOf.end(), [](int domain) { return domain >= 0; });
    // (source, domain) of every link to an address with a host.
    std::vector<std::pair<std::int64_t, int>> reached;
    reached.reserve(links.size());
    for (const auto& link : links) {
        const auto target = indexIn(targetIds, link.target);
        const int index = domainOf[target];
        if (index < 0) continue;
        auto& tally = domains[static_cast<std::size_t>(index)];
        addKinds(tally.domain, link.kinds);
        if (insecure[target]) ++tally.domain.insecure;
        if (!link.anchor.empty()) ++tally.anchors[link.anchor];
        reached.emplace_back(link.source, index);
    }
    // Sorting by source and then by domain puts a page's links side by side, with repeated pairs
    // next to each other, as the loop below requires.
    std::sort(reached.begin(), reached.end());
    struct PageTally {
        std::int64_t source = 0;
        std::int64_t links = 0;
        std::int64_t domains = 0;
    };
    std::vector<PageTally> linking;
    for (std::size_t at = 0; at < reached.size(); ++at) {
        const auto& [source, domain] = reached[at];
        if (linking.empty() || linking.back().source != source) linking.push_back({source});
        ++linking.back().links;
        // Only the first of equal pairs counts as a new domain. A page with links to domains 0, 0
        // and 2 ends with 3 links and 2 domains, and adds one page to each of the two.
        if (at == 0 || reached[at - 1] != reached[at]) {
            ++linking.back().domains;
            ++domains[static_cast<std::size_t>(domain)].domain.pages;
        }
    }
    // Taken before the list is cut down, so it covers each page that links out.
    report.linkingPages = static_cast<std::int64_t>(linking.size());
    // Only the pages that can reach the top are resolved: those with at least as many links as
    // the last page kept; their addresses break the ties.
    if (linking.size() > topPagesKept) {
        // This puts the tenth highest link count at index 9 without a full sort. If nine pages
        // have 8 links and three have 5, `least` is 5 and all twelve stay, because their addresses
        // have yet to decide who is dropped.
        std::nth_element(linking.begin(), linking.begin() + (topPagesKept - 1), linking.end(),
                         [](const auto& a, const auto& b) { return a.links > b.links; });
        const auto least = linking[topPagesKept - 1].links;
        std::erase_if(linking, [&](const auto& page) { return page.links < least; });
    }
    // `Resolve` expects ascending ids, and the partial ordering above has mixed them up. They are
    // distinct, since each source has one entry.
    std::sort(linking.begin(), linking.end(), [](const auto& a, const auto& b) { return a.source < b.source; });
    std::vector<std::int64_t> pageIds;
    pageIds.reserve(linking.size());
    for (const auto& page : linking)
        pageIds.push_back(page.source);
    const auto urls = resolve(pageIds);
    for (std::size_t index = 0; index < linking.size() && index < urls.size(); ++index)
        report.topPages.push_back({urls[index], linking[index].links, linking[index].domains});
    const auto higher = [](const auto& a, const auto& b) { return a.links != b.links ? a.links > b.links : a.url < b.url; };
    if (report.topPages.size() > topPagesKept) {
        std::partial_sort(report.topPages.begin(), report.topPages.begin() + topPagesKept, report.topPages.end(), higher);
        report.topPages.resize(topPagesKept);
    } else {
        std::sort(report.topPages.begin(), report.topPages.end(), higher);
    }
    report.domains.reserve(domains.size());
    for (auto& tally : domains) {
        auto& domain = tally.domain;
        std::int64_t best = 0;
        // A hash map has no fixed order, so without the rule for equal counts the chosen anchor
        // could vary. A domain whose anchors are all blank keeps the default `topAnchor`.
        for (const auto& [anchor, count] : tally.anchors) {
            // Of equal counts the anchor that sorts first wins.
            if (count > best || (count == best && anchor < domain.topAnchor)) {
                best = count;
                domain.topAnchor = anchor;
            }
        }
        // The report's totals are summed from the domains, and this has to happen before the
        // domain is moved into the report.
        addLinkKinds(report, domain);
        report.domains.push_back(std::move(domain));
    }
    std::sort(report.domains.begin(), report.domains.end(),
              [](const auto& a, const auto& b) { return a.links != b.links ? a.links > b.links : a.host < b.host; });
    // The ordered map yields categories by name, and the stable sort below keeps that order among
    // equal counts. The counts are links, not domains.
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
