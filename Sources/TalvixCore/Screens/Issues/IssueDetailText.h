#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Formatting/FigureTone.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"

namespace talvix {

// The issue detail pane: its tags, buttons, share of its whole, the caption of the affected
// pages and which content it shows.
namespace IssueDetailText {

struct Tag {
    std::string text;
    FigureTone tone;
    bool operator==(const Tag&) const = default;
};
// "Critical", "Warning" or "Notice" (any other severity capitalised, in the notice tone).
Tag severityTag(const std::string& severity);

// "Show 1,234 in Pages".
std::string showInPages(std::int64_t count, const std::locale& locale);
// The button that opens the group's pages in Pages: none for a finding about the site, which
// is on no page of the list (`CrawlFigures::listsPages`).
std::optional<std::string> showInPages(const IssueGroup& group, const std::locale& locale);
// The large figure beside the title: the count, or "site-wide" for a finding about the site
// that counts nothing (`FindingCountText::figure`).
std::string countFigure(const IssueGroup& group, const std::locale& locale);
// The heading of the addresses under the detail: "Affected pages", or "Where it was found" for a
// finding about the site, whose address (its robots.txt, a sitemap) is no page of the crawl.
std::string listTitle(const IssueGroup& group);
// The caption under the group's count, naming what the count counts and the whole it is a share
// of (`CrawlFigures::findingWhole`), an unknown whole taken as 1: "pages · 2.5% of HTML pages",
// "responses · 0.5% of all responses"; "URLs · not fetched" and "about the site, not a page" for
// the findings that are a share of nothing.
std::string shareCaption(const IssueGroup& group, const CrawlFigures::FindingWholes& wholes, const std::locale& locale);
// The count led by its figure: "172 responses · 33.0% of all responses"; a finding about the site
// has no figure ("about the site, not a page").
std::string countCaption(const IssueGroup& group, const CrawlFigures::FindingWholes& wholes, const std::locale& locale);
// "150 shown" or "first 200 of 1,234 · all are in the Issues CSV".
std::string listCaption(std::size_t rows, std::int64_t count, const std::locale& locale);
// The evidence recorded on the check's loaded pages (`recorded`, findings of `type` in their
// order), for a check on `count` pages: each distinct text on a line of its own, at most five, led
// by the page that recorded it ("/guide/: Title: Shop", "/a and 2 more pages: …" when others
// recorded the same, "/guide/ → /missing and 2 more" for where a page links), then "and 12 more pages" for the pages whose evidence is not among
// them (loaded or not); "—" when none is recorded. Counts are grouped as the screens group them.
std::string evidence(const std::string& type, const std::vector<SEOIssue>& recorded, std::int64_t count,
                     const std::locale& locale);
// "Map highlighting the 12 affected pages": every page with the check, as its group counts them.
std::string mapLabel(std::int64_t pages, const std::locale& locale);
// What decides the link load: the open crawl, the check and its count.
std::string loadKey(const std::optional<std::string>& session, const std::string& type, std::int64_t count);

// What fills the lower part of the pane.
enum class Content { links, loadingLinks, linksFailed, affectedPages, loadingPages };
struct ContentChoice {
    Content content;
    // The loading or failure line; empty for the tables.
    std::string line;
    bool operator==(const ContentChoice&) const = default;
};
// `linksType` is the check the loaded links belong to; `linksFailed` that the newest fresh read
// of this check's links failed.
ContentChoice content(const std::string& type, const std::optional<std::string>& linksType, bool linksFailed,
                      bool pagesLoading, bool pagesEmpty);

} // namespace IssueDetailText

} // namespace talvix
