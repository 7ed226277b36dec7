/*
 * Builds session, page and finding values with fixed contents, so a test states only what it
 * varies, and writes pages through the store's own discovery and save calls.
 */
#include "StoreFixtures.h"

namespace talvix::test {

CrawlSession makeSession(const std::string& id, const std::string& seed, CrawlState state)
{
    // The date is a constant and not the clock, so sessions made in different runs are equal.
    return CrawlSession(id, seed, Date::fromReferenceSeconds(800000000), state, CrawlSettings());
}

PageRecord htmlPage(const std::string& url, const std::string& title, int depth)
{
    PageRecord page(url, depth);
    page.state = "done";
    page.status = 200;
    page.finalStatus = 200;
    page.finalURL = url;
    page.contentType = "text/html; charset=utf-8";
    page.responseTime = 0.25;
    page.bytes = 1000;
    page.title = title;
    return page;
}

void storePage(CrawlStore& store, const PageRecord& page, const std::vector<PageLink>& links,
               const std::vector<SEOIssue>& issues)
{
    // The address is discovered before it is saved, with the page's own depth and sitemap flag.
    // Both calls use the header's constant session, so this helper cannot fill another crawl.
    store.discover(session, page.url, page.depth, page.inSitemap, std::nullopt, DiscoverySource::link);
    store.savePage(session, page, links, issues);
}

SEOIssue issue(const std::string& url, const std::string& type, Severity severity, const std::string& evidence)
{
    return SEOIssue(type, severity, "Test", url, "Explained.", evidence, "Fixed.");
}

} // namespace talvix::test
