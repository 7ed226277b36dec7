#pragma once

#include <cstdint>
#include <locale>
#include <map>
#include <optional>
#include <string>

#include "TalvixCore/Screens/Pages/PagesViewState.h"

namespace talvix {

// The texts of the pages browser around its table: the crawl size in the header, the export
// button, the footer, the loading line and the empty state. Counts use `locale`'s grouping.
namespace PagesScreenText {

// "1,234 HTML · 56 images & files" ("image or file" for exactly one). `html` and `files` are the
// report's figures once there is one, else the live fetch counts.
std::string crawlSize(std::int64_t html, std::int64_t files, const std::locale& locale);
// "Export 1,234 rows" for a narrowed view, else "Export CSV".
std::string exportTitle(const PagesViewState& view, std::int64_t total, const std::locale& locale);

// "1,234 HTML responses · 200 loaded" while rows are left to load, "1,234 HTML responses" once
// all are ("files" in the files tab). The HTML tab lists every response with HTML, its 404s and
// redirects too, which are no pages of the site (`CrawlFigures::isHTMLPage`): the two tabs
// together hold the crawl's responses.
std::string footerCount(const PagesViewState& view, std::int64_t total, std::int64_t loaded, const std::locale& locale);
// The status-class chips' counts (2 for 2xx, …) from HTML answers counted by status code.
std::map<int, std::int64_t> classCounts(const std::map<int, std::int64_t>& byStatus);
std::string footerNote(bool advanced);

// "Finding pages with “X”…", "Loading files…" or "Loading pages…".
std::string loadingLine(const PagesViewState& view);
// "No pages match", "No files match “shop”".
std::string emptyTitle(const PagesViewState& view);
// "Search looks at URLs and titles, only 4xx responses are shown."
std::string emptyExplanation(const PagesViewState& view);

} // namespace PagesScreenText

} // namespace talvix
