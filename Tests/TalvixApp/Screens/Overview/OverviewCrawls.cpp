/*
 * Fills a CrawlStore with made-up crawls whose figures are fixed, so that tests can name exact
 * numbers. seed stores three sessions but gives pages to the shop one alone: it builds the list of
 * page records first, then discovers and saves each with its links and findings, adds a series of
 * samples and finalizes. seedWide stores one session and as many pages as it is asked for, each
 * with the same type of finding. In both, a session is saved before the pages that refer to it.
 */
#include "OverviewCrawls.h"

#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixCore/Analysis/Analyzer/HTMLAnalyzer.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::test {
namespace {

const std::string origin = "https://shop.example";

// A finished page with its TTFB at half the response time, 0.06 for the default 0.12. Depths 0 to
// 2 count as in the sitemap, whatever the status, so of the pages made in seed just the /archive
// ones at depths 3 to 5 are outside it.
PageRecord htmlPage(const std::string& path, int depth, int status = 200, double seconds = 0.12)
{
    PageRecord page(origin + path, depth);
    page.state = "done";
    page.status = status;
    page.finalStatus = status;
    page.finalURL = page.url;
    page.contentType = "text/html; charset=utf-8";
    page.responseTime = seconds;
    page.ttfb = seconds / 2;
    page.bytes = 24'000;
    page.title = "Page " + path;
    page.wordCount = 420;
    page.inSitemap = depth <= 2;
    return page;
}

SEOIssue finding(const std::string& type, Severity severity, const std::string& url, const std::string& evidence = {})
{
    return SEOIssue(type, severity, "Content", url, "Search engines show a summary of the page here.", evidence,
                    "Write one.");
}

} // namespace

void OverviewCrawls::seed(CrawlStore& store, CrawlState state, std::optional<std::int64_t> pageLimit)
{
    // The last number rises by 100,000 from one session to the next, which puts the shop crawl
    // after the other two.
    store.saveSession(storedCrawl(earlierShop, origin + "/", 700'000'000));
    store.saveSession(storedCrawl(blog, "https://blog.example/", 700'100'000));
    CrawlSession session = storedCrawl(shop, origin + "/", 700'200'000, state);
    session.pageLimitReached = pageLimit;
    session.sitemapCount = 1;
    session.robotsStatus = "HTTP 200";
    store.saveSession(session);

    // Adding a record changes the totals: one home page, five sections, twelve items, three
    // archive pages, three with other status codes, one image and one blocked page make 26.
    std::vector<PageRecord> pages{htmlPage("/", 0, 200, 0.08)};
    const std::vector<std::string> sections{"/shoes", "/bags", "/hats", "/about", "/contact"};
    for (std::size_t index = 0; index < sections.size(); ++index)
        pages.push_back(htmlPage(sections[index], 1, 200, 0.1 + 0.05 * static_cast<double>(index)));
    for (int item = 1; item <= 12; ++item)
        pages.push_back(htmlPage("/shoes/item-" + std::to_string(item), 2, 200, 0.2 + 0.1 * item));
    for (int deep = 3; deep <= 5; ++deep)
        pages.push_back(htmlPage("/archive/" + std::string(static_cast<std::size_t>(deep), 'x'), deep, 200, 0.9));
    pages.push_back(htmlPage("/old-shoes", 1, 301, 0.05));
    pages.push_back(htmlPage("/gone", 2, 404, 0.04));
    pages.push_back(htmlPage("/broken", 2, 500, 1.9));
    PageRecord image(origin + "/logo.png", 1);
    image.state = "done";
    image.status = 200;
    image.finalStatus = 200;
    image.contentType = "image/png";
    image.responseTime = 0.03;
    image.bytes = 48'000;
    pages.push_back(image);
    PageRecord blocked(origin + "/private/cart", 1);
    blocked.state = "blocked";
    pages.push_back(blocked);

    // The home page is saved first in the next loop, so its links must be complete by then. Eight
    // records have depth 1: the five sections, /old-shoes, the image and the blocked page.
    std::vector<PageLink> homeLinks;
    for (const auto& page : pages)
        if (page.depth == 1) homeLinks.emplace_back(page.url, "link", "link");
    for (const auto& page : pages) {
        store.discover(shop, page.url, page.depth, page.inSitemap);
        std::vector<SEOIssue> issues = page.state == "blocked" ? HTMLAnalyzer::issues(page) : std::vector<SEOIssue>{};
        if (page.state == "done" && page.contentType.starts_with("text/html")) {
            // Error pages are HTML too, so 17 pages get this one: twelve items, three archive
            // pages, /gone and /broken.
            if (page.depth >= 2) issues.push_back(finding("Missing meta description", Severity::warning, page.url));
            if (page.url.ends_with("item-3") || page.url.ends_with("item-7"))
                issues.push_back(finding("Missing title", Severity::critical, page.url, "<title> absent"));
            if (page.depth == 1) issues.push_back(finding("Image without dimensions", Severity::info, page.url));
        }
        store.savePage(shop, page, page.depth == 0 ? homeLinks : std::vector<PageLink>{{origin + "/", "Home", "link"}},
                       issues);
    }
    for (int second = 1; second <= 20; ++second) {
        MetricSample sample;
        sample.t = second;
        // Multiplying before dividing keeps the integer steps even and ends on the full count:
        // with 26 pages, second 1 gives 1, second 10 gives 13 and second 20 gives 26.
        sample.crawled = second * static_cast<std::int64_t>(pages.size()) / 20;
        sample.issues = second * 2;
        sample.p50 = 0.1 + 0.01 * (second % 5);
        sample.bytesPerSecond = 40'000 + 3'000 * (second % 7);
        store.saveSample(shop, sample);
    }
    store.finalize(shop, origin + "/");
}

void OverviewCrawls::seedWide(CrawlStore& store, int pages)
{
    store.saveSession(storedCrawl(wide, origin + "/", 700'300'000));
    for (int index = 0; index < pages; ++index) {
        char path[32];
        // Zero padding makes the order of the addresses as text the order of the indexes, up to
        // 99999: index 12 becomes /p/00012.
        std::snprintf(path, sizeof path, "/p/%05d", index);
        const PageRecord page = htmlPage(path, 1);
        store.discover(wide, page.url, 1, false);
        store.savePage(wide, page, {},
                       {finding("Thin content", Severity::warning, page.url, std::to_string(40 + index) + " words")});
    }
}

} // namespace talvix::test
