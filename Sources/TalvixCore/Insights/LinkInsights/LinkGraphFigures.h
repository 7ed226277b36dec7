#pragma once

#include <array>
#include <cstdint>
#include <locale>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/LinkRow.h"

namespace talvix {

// What the inspector's link graph shows of a page's incoming and outgoing hyperlink rows: the
// distinct pages of each side, failing ones first, and where the drawn ones stand. Pure values.
namespace linkgraph {

// The outcome of the linked page's own fetch, in legend order.
enum class Kind { ok, redirect, client, server, unfetched };
constexpr std::array<Kind, 5> allKinds{Kind::ok, Kind::redirect, Kind::client, Kind::server, Kind::unfetched};

Kind kindOf(const LinkRow& row);
// 4xx and failed fetches 0, 5xx 1, redirects 2, not fetched 3, good pages 4.
int problemRank(Kind kind);
// "2xx", "3xx", "4xx", "5xx", "not fetched".
std::string legendText(Kind kind);
bool broken(Kind kind);

// The first row of each address, ordered by problem rank, then by address.
std::vector<LinkRow> distinct(const std::vector<LinkRow>& rows);

// The links to and from other pages among `incoming` and `outgoing` (`page`'s own rows), duplicates
// included: what the links sheet lists, its button and the inspector's rail count as links.
std::int64_t linkCount(const std::vector<LinkRow>& incoming, const std::vector<LinkRow>& outgoing,
                       const std::string& page);

constexpr int drawnPerSide = 8;
constexpr double height = 190;

// The centre height of drawn page `index` of `count` (1 to 8).
double rowY(int index, int count);

// The distinct pages of both sides with their counts, made once per input: one pass with a set of
// seen addresses per side, and only the drawn pages put in order.
struct Sides {
    // The drawn pages of each side (at most 8), in `distinct` order.
    std::vector<LinkRow> incoming, outgoing;
    // Distinct pages per side.
    std::int64_t incomingPages = 0, outgoingPages = 0;
    std::array<std::int64_t, 5> incomingKinds{}, outgoingKinds{};
    std::int64_t brokenIncoming = 0, brokenOutgoing = 0;
    // Rows to and from other pages, duplicates included: the links the links sheet counts.
    std::int64_t rows = 0;

    // Of `page`'s rows, its links to itself left out.
    static Sides of(const std::vector<LinkRow>& incoming, const std::vector<LinkRow>& outgoing, const std::string& page);
    bool showAll() const;
    // "3 pages in · 5 out": pages, where the button below counts links. Short enough for the
    // side column's card title.
    std::string detail(const std::locale& locale) const;
    // "Show all 1,234 links →".
    std::string showAllTitle(const std::locale& locale) const;
    // One sentence for assistive technology, its counts grouped as `locale` groups digits.
    std::string spoken(const std::locale& locale) const;
};

} // namespace linkgraph

} // namespace talvix
