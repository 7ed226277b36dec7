/*
 * Reduces a page's incoming and outgoing link rows to the counts, sentences and few drawn pages of
 * a link graph. Sides::of drops the page's links to itself, then hands each list to side, which
 * keeps the first row of each address, classes it by kind and orders only as many rows as are
 * drawn. The kind drives the ranking, the per-kind counts and the broken counts. distinct applies
 * the same first-row rule and ordering but returns the full list. Results hold copies of rows, so
 * they may outlive the input.
 */
#include "TalvixCore/Insights/LinkInsights/LinkGraphFigures.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"

namespace talvix::linkgraph {

Kind kindOf(const LinkRow& row)
{
    if (row.status >= 200 && row.status <= 299) return Kind::ok;
    if (row.status >= 300 && row.status <= 399) return Kind::redirect;
    if (row.status >= 400 && row.status <= 499) return Kind::client;
    // Has no upper bound, so an unusual status such as 999 also counts as a server failure.
    if (row.status >= 500) return Kind::server;
    // Reached for any status below 200, 0 included. A row in state "error" is classed with the 4xx
    // pages, so it counts as broken and ranks first.
    return row.state == "error" ? Kind::client : Kind::unfetched;
}

int problemRank(Kind kind)
{
    switch (kind) {
    case Kind::client: return 0;
    case Kind::server: return 1;
    case Kind::redirect: return 2;
    case Kind::unfetched: return 3;
    case Kind::ok: return 4;
    }
    // Reached only by a value outside the enumeration, which then ranks with the good pages.
    return 4;
}

std::string legendText(Kind kind)
{
    switch (kind) {
    case Kind::ok: return "2xx";
    case Kind::redirect: return "3xx";
    case Kind::client: return "4xx";
    case Kind::server: return "5xx";
    case Kind::unfetched: return "not fetched";
    }
    return {};
}

bool broken(Kind kind) { return kind == Kind::client || kind == Kind::server; }

namespace {

// The rows whose address comes first in `rows`, in their order. One open-addressed table of row
// numbers and hashes: the link lists run to tens of thousands of rows, and a node-based set
// allocated once per row, and reading a row's address at every probe, made building the graph
// cost several times the hashing itself.
std::vector<const LinkRow*> firstOfEachAddress(const std::vector<LinkRow>& rows)
{
    struct Slot {
        std::size_t hash = 0;
        // Null marks a free slot; the hash cannot, since 0 is a valid hash.
        const LinkRow* row = nullptr;
    };
    // These point into `rows`, which must stay alive and unchanged while they are used.
    std::vector<const LinkRow*> firsts;
    firsts.reserve(rows.size());
    // A power of two lets a mask replace the remainder. With at least twice as many slots as rows
    // the table is never more than half full, so every probe meets a match or a free slot and
    // ends: 5 rows give 16 slots, 100 give 256.
    const std::size_t slots = std::bit_ceil(std::max<std::size_t>(rows.size() * 2, 16));
    std::vector<Slot> table(slots);
    const std::hash<std::string_view> hasher;
    for (const auto& row : rows) {
        const auto hash = hasher(row.url);
        for (std::size_t slot = hash & (slots - 1);; slot = (slot + 1) & (slots - 1)) {
            auto& entry = table[slot];
            if (!entry.row) {
                entry = {hash, &row};
                firsts.push_back(&row);
                break;
            }
            // A later row of a known address is dropped even if its status differs, so the first
            // row decides the page's kind. Comparing hashes first spares most string comparisons.
            if (entry.hash == hash && entry.row->url == row.url) break;
        }
    }
    return firsts;
}

} // namespace

std::vector<LinkRow> distinct(const std::vector<LinkRow>& rows)
{
    std::vector<std::pair<int, const LinkRow*>> kept;
    for (const auto* row : firstOfEachAddress(rows))
        kept.emplace_back(problemRank(kindOf(*row)), row);
    // Addresses are unique by now, so no two entries tie and the unstable sort still gives one
    // fixed order.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->url < b.second->url;
    });
    std::vector<LinkRow> result;
    result.reserve(kept.size());
    for (const auto& [rank, row] : kept)
        result.push_back(*row);
    return result;
}

double rowY(int index, int count)
{
    // Also keeps the division below from meeting a zero divisor.
    if (count <= 1) return height / 2;
    // Leaves 14 points at top and bottom: with the height of 190, three pages stand at 14, 95 and
    // 176.
    return 14 + index * (height - 28) / (count - 1);
}

namespace {

// The first row of each address, counted by kind; `drawn` gets the first 8 in `distinct` order.
void side(const std::vector<LinkRow>& rows, std::vector<LinkRow>& drawn, std::int64_t& pages,
          std::array<std::int64_t, 5>& kinds, std::int64_t& brokenPages)
{
    // `kinds` and `brokenPages` are added to and `drawn` is appended to, so the caller passes them
    // in fresh; `pages` is overwritten.
    const auto firsts = firstOfEachAddress(rows);
    std::vector<std::pair<int, const LinkRow*>> kept;
    kept.reserve(firsts.size());
    for (const auto* row : firsts) {
        const auto kind = kindOf(*row);
        // The kind's numeric value is the index, so the enumeration's order and the array's size
        // must change together.
        ++kinds[std::size_t(kind)];
        if (broken(kind)) ++brokenPages;
        kept.emplace_back(problemRank(kind), row);
    }
    // Taken before the cut to the drawn rows, so it covers every distinct page of the side.
    pages = std::int64_t(kept.size());
    const auto count = std::min<std::size_t>(kept.size(), drawnPerSide);
    // Orders only the leading `count` entries and leaves the rest unsorted. The comparison must
    // stay the same as in `distinct`, or the drawn pages would no longer be the head of that list.
    std::partial_sort(kept.begin(), kept.begin() + std::ptrdiff_t(count), kept.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->url < b.second->url;
    });
    for (std::size_t i = 0; i < count; ++i)
        drawn.push_back(*kept[i].second);
}

} // namespace

std::int64_t linkCount(const std::vector<LinkRow>& incoming, const std::vector<LinkRow>& outgoing,
                       const std::string& page)
{
    std::int64_t count = 0;
    for (const auto* rows : {&incoming, &outgoing})
        for (const auto& row : *rows)
            if (CrawlFigures::linksAnotherPage(row.url, page)) ++count;
    return count;
}

Sides Sides::of(const std::vector<LinkRow>& incoming, const std::vector<LinkRow>& outgoing, const std::string& page)
{
    // The page's links to itself are none of its inlinks or outlinks (`CrawlFigures::linksAnotherPage`).
    const auto others = [&](const std::vector<LinkRow>& rows) {
        std::vector<LinkRow> kept;
        kept.reserve(rows.size());
        for (const auto& row : rows)
            if (CrawlFigures::linksAnotherPage(row.url, page)) kept.push_back(row);
        return kept;
    };
    const auto in = others(incoming);
    const auto out = others(outgoing);
    Sides sides;
    side(in, sides.incoming, sides.incomingPages, sides.incomingKinds, sides.brokenIncoming);
    side(out, sides.outgoing, sides.outgoingPages, sides.outgoingKinds, sides.brokenOutgoing);
    // Counts rows where the page counts take distinct addresses: three rows to two addresses add 3
    // here and 2 there.
    sides.rows = static_cast<std::int64_t>(in.size() + out.size());
    return sides;
}

// Exactly eight pages on a side are all drawn, so only a ninth makes this true.
bool Sides::showAll() const { return incomingPages > drawnPerSide || outgoingPages > drawnPerSide; }

std::string Sides::detail(const std::locale& locale) const
{
    return counted(incomingPages, "page", locale) + " in \u00B7 " + grouped(outgoingPages, locale) + " out";
}

std::string Sides::showAllTitle(const std::locale& locale) const
{
    return "Show all " + grouped(rows, locale) + " links \u2192";
}

std::string Sides::spoken(const std::locale& locale) const
{
    return grouped(incomingPages, locale) + " pages link here, " + grouped(brokenIncoming, locale) +
           " of them broken. This page links to " + grouped(outgoingPages, locale) + " pages, " +
           grouped(brokenOutgoing, locale) + " broken.";
}

} // namespace talvix::linkgraph
