#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSummary.h"
#include "TalvixCore/Foundation/Records/MetricSample.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"
#include "TalvixCore/Foundation/Records/Severity.h"

// The definitions of the figures every screen, export and report page shows of a crawl. Each is
// written down once, here, and computed by the function beside it; where a store statement counts
// the same thing in SQL it says so and follows the same rule. A place that shows a figure formats
// the value it is given and never counts it again.
namespace talvix::CrawlFigures {

// A response: a fetch that got an HTTP answer (a status of 1 or more), page or file alike. The
// crawl's responses are every URL it fetched and heard back from.
bool isResponse(int status);

// An HTML page: a URL that answered 2xx with an HTML content type ("text/html" or
// "application/xhtml+xml" once its parameters are cut off, `PageRecord::isHTML`). A 404 or a redirect that answers
// with an HTML body is a broken or redirecting URL, not one of the site's HTML pages. This is the
// crawl's page count wherever it says "pages": the dashboard, the sidebar, history, saved crawls,
// comparisons, the exports and the report.
bool isHTMLPage(int status, std::string_view contentType);
// A file: a response that is no HTML document, whatever its status (an image, a script, a
// download), as the "Images & files" figure and tab count them.
bool isFile(int status, std::string_view contentType);
// The open crawl's HTML pages: while a run adds pages, its newest live sample's count; once it
// is over, the report's (`reported`), which counts the same pages in the store; the newest
// sample's until the report is ready.
std::int64_t htmlPages(std::optional<std::int64_t> reported, const std::optional<MetricSample>& latest, bool live);

// The share of the HTML pages that `pages` of them make, as a percentage from 0 to 100; 0 while
// there are none. The two counts are read at different moments while a crawl runs (the affected
// pages before the page count catches up) and an issue's URLs may include some that are no HTML
// page: the share never reads as more than all of them.
double pageShare(std::int64_t pages, std::int64_t htmlPages);

// Pages crawled: the URLs fetched as pages rather than as the files pages load, whatever they
// answered. It is the live crawl's progress, counted by the engine as fetches end
// (`MetricSample::crawled`); before the first sample, the summary's fetched rows.
std::int64_t pagesCrawled(const std::optional<MetricSample>& latest, const CrawlSummary& summary);

// An issue: a finding of severity critical or warning. Notices ("info") are reported beside the
// issues and never counted among them, neither in a crawl's total nor in a page's own count.
bool isIssue(Severity severity);
bool isIssue(std::string_view severity);
std::int64_t issues(std::int64_t critical, std::int64_t warnings);
std::int64_t issues(const CrawlSummary& summary);
// The issues among a page's findings.
std::int64_t issues(const std::vector<SEOIssue>& findings);

// A page's inlinks and outlinks: the other pages of the crawl that link to it, and that it links
// to, with hyperlinks, each page once. A link from a page to itself (a #-anchor on the page) is
// neither: it stays among the page's links, marked as a link to itself.
bool linksAnotherPage(std::string_view source, std::string_view target);
bool linksAnotherPage(std::int64_t source, std::int64_t target);

// A response-time percentile of `ascending` (seconds, sorted): the element at index
// min(n − 1, ⌊p × n⌋), no interpolation; 0 without any. The median response is the 50th.
double percentile(const std::vector<double>& ascending, double p);

} // namespace talvix::CrawlFigures
