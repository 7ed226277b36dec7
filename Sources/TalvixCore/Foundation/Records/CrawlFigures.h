#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSummary.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"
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
// The open crawl's HTML pages: while a run adds pages, the store's count as last read together
// with the run's other live figures (`stored`); once it is over, the report's (`reported`),
// which counts the same pages in the store; the stored count until the report is ready.
std::int64_t htmlPages(std::optional<std::int64_t> reported, std::int64_t stored, bool live);

// The share of a whole (the HTML pages, the responses) that `pages` of it make, as a percentage
// from 0 to 100; 0 while the whole is empty. A count read at another moment than its whole, or one
// that holds some URLs outside it, never reads as more than all of it.
double pageShare(std::int64_t pages, std::int64_t htmlPages);

// What a finding is a share of. One about a page's content is on an HTML page, and its share is
// of the HTML pages. One about the answer itself (its status, a redirect, a request that failed)
// may be on any response, a page's or a file's, and its share is of the responses. One about a
// URL that was never fetched (kept out by robots.txt or a crawl safeguard) and one about the site
// (its robots.txt, its sitemaps, the AI crawlers it lets in) are a share of nothing.
enum class FindingWhole { htmlPages, responses, notFetched, site };
FindingWhole findingWhole(std::string_view type, std::string_view category);
// Whether the addresses a finding is on are pages the page list can show and the inspector can
// open: a finding about the site is written once for it, on its robots.txt or a sitemap (no rows
// of the crawl) or on its start address (which it is not about), so it is shown as site-wide and
// sends nobody to a list of pages.
bool listsPages(std::string_view type, std::string_view category);
// A page's own findings, out of the store's rows for its address: those about the site written on
// it (the start address holds what a crawl found of the whole site) are none of the page's, and
// its issue list, its notices and their counts leave them out.
std::vector<SEOIssue> pageFindings(std::vector<SEOIssue> findings);
// What a finding's count counts. A finding about the site is written once for the site (on its
// start address or its robots.txt), and its count counts nothing, except for the sitemap checks
// written once per sitemap file, which count the files. Every other finding counts the pages or
// URLs it was found on.
enum class FindingCounts { pages, sitemaps, nothing };
FindingCounts findingCounts(std::string_view type, std::string_view category);
// The wholes the shares are taken of; none while not known.
struct FindingWholes {
    std::optional<std::int64_t> htmlPages;
    std::optional<std::int64_t> responses;
    bool operator==(const FindingWholes&) const = default;
};
// The share of its whole that the group's findings make (`pageShare` against that whole); none for
// a finding that is no share, or whose whole is not known or is 0.
std::optional<double> findingShare(const IssueGroup& group, const FindingWholes& wholes);

// The crawl's URLs checked: the addresses it fetched as pages (its start, its links, its sitemap
// entries) rather than as the files pages load, whatever they answered: its HTML pages, and the
// redirects, errors and documents of other types among its links. Wherever a total says "URLs"
// it counts these: the live progress, the closing note and the site map (which holds the same
// addresses, the ones not fetched yet among them). A total that counts something else says so:
// "responses" holds the files too, the pages browser's HTML tab its "HTML responses".
// Counted by the store while a crawl is shown live (`URLCounts`, read with the screen's other
// figures); else by the engine as fetches end (`MetricSample::crawled`); before the first sample,
// the summary's fetched rows.
struct URLCounts {
    std::int64_t checked = 0;
    // The URLs found, checked or not (`MetricSample::discovered`).
    std::int64_t found = 0;
    bool operator==(const URLCounts&) const = default;
};
std::int64_t pagesCrawled(const std::optional<MetricSample>& latest, const CrawlSummary& summary,
                          const std::optional<URLCounts>& stored);
// The crawl's URLs found, checked or not, from the same count as `pagesCrawled`: the store's, else
// the newest sample's, else the summary's.
std::int64_t urlsFound(const std::optional<MetricSample>& latest, const CrawlSummary& summary,
                       const std::optional<URLCounts>& stored);
// The crawl's URLs waiting to be checked. With the store's counts, the URLs found and not checked
// of that one read, those a connection holds among them, so that with `pagesCrawled` they make
// `urlsFound` on every screen: the newest sample is of another moment, and its queue leaves the
// URLs in hand out. Else the newest sample's queue, else the summary's queued rows.
std::int64_t urlsWaiting(const std::optional<MetricSample>& latest, const CrawlSummary& summary,
                         const std::optional<URLCounts>& stored);
// The URLs a connection is fetching at the newest sample, its files left out: the engine's queue
// leaves them out, and "Fetching" counts them (with the files in hand). 0 without a sample.
std::int64_t urlsInFlight(const std::optional<MetricSample>& latest);
// The URLs in flight that the live queue leaves out: `urlsInFlight` while the crawl runs, no more
// than the store's URLs not yet checked (the sample is of another moment); 0 once it stopped.
std::int64_t liveInFlight(const std::optional<MetricSample>& latest, const CrawlSummary& summary,
                          const std::optional<URLCounts>& stored, bool running);
// The queue the live screen's cards show, one number on the progress card's "Queued URLs", the
// Waiting tile and the queue card: the URLs waiting to be fetched, files left out, and not those a
// connection is fetching already, so that the URLs checked, those in flight and the queue make
// the URLs found. With the store's counts, `urlsWaiting` less `liveInFlight`
// (`running`: nothing is in flight otherwise, whatever a crashed run's last sample held, so a
// stopped crawl's checked and queue alone make its URLs found); else the newest sample's queue,
// which the engine counts the same way; 0 before either.
std::int64_t liveQueue(const std::optional<MetricSample>& latest, const CrawlSummary& summary,
                       const std::optional<URLCounts>& stored, bool running);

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
