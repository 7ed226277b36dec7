#pragma once

#include <cstdint>
#include <locale>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/LinkRow.h"

// What the links sheet says of one direction of a page's links. Its rows are every stored
// hyperlink; those from the page to itself (a #-anchor on it) are listed, marked, and counted
// apart, never among its links from or to other pages (`CrawlFigures::linksAnotherPage`).
namespace talvix::LinksSheetText {

struct Side {
    // Rows to or from other pages, and the distinct pages among them.
    std::int64_t links = 0;
    std::int64_t pages = 0;
    // Rows of the page's links to itself.
    std::int64_t itself = 0;
    bool operator==(const Side&) const = default;
};
Side side(const std::vector<LinkRow>& rows, const std::string& page);

// The column's count: "40", or "12 of 40" while a filter hides some of its links to other pages.
std::string count(std::int64_t shownLinks, const Side& side, const std::locale& locale);
// "links from 125 pages · 489 from the page itself" (or "links to …" for the page's own links).
std::string subtitle(bool incoming, const Side& side, const std::locale& locale);
// The mark beside a row's address when the row is a link of the page to itself.
inline constexpr const char* itselfMark = "this page";

} // namespace talvix::LinksSheetText
