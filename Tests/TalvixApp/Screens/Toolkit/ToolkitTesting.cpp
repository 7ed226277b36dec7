/*
 * Builds data for the toolkit tests in two ways: seedToolkitCrawl stores a completed crawl of nine
 * pages with a robots.txt and dated sitemap entries, and manyPages makes a list of any length in
 * memory without a store. The session is saved before its pages, and the sitemap entries are
 * collected while the pages are saved and written once at the end.
 */
#include "ToolkitTesting.h"

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::test {

void seedToolkitCrawl(CrawlStore& store)
{
    CrawlSession session(toolkitCrawl, "https://shop.example/", Date::fromReferenceSeconds(700'300'000),
                         CrawlState::completed, CrawlSettings());
    session.ended = Date::fromReferenceSeconds(700'300'090);
    SiteChecks site;
    site.robotsText = toolkitRobots;
    session.site = site;
    store.saveSession(session);
    struct Page {
        const char* path;
        const char* title;
        const char* description;
        int depth;
        int status;
    };
    // Four pages have an empty description, and /gone is the only one that does not answer 200.
    const std::vector<Page> pages = {
        {"/", "Home | Shop", "Trail shoes and jackets, shipped from Bristol.", 0, 200},
        {"/about", "About us | Shop", "Who we are.", 1, 200},
        {"/blog/wet-trails", "Running wet trails | Shop", "How to keep your footing.", 1, 200},
        {"/blog/mud", "Mud and more | Shop", "", 2, 200},
        {"/shoes/trail", "Trail shoes | Shop", "Grip for soft ground.", 1, 200},
        {"/shoes/road", "Road shoes | Shop", "", 2, 200},
        {"/cart/", "Your cart | Shop", "", 1, 200},
        {"/help/returns", "Returns | Shop", "Thirty days, no questions.", 2, 200},
        {"/gone", "Gone | Shop", "", 1, 404},
    };
    std::vector<std::pair<std::string, std::string>> dated;
    for (const auto& entry : pages) {
        const std::string url = std::string("https://shop.example") + entry.path;
        store.discover(toolkitCrawl, url, entry.depth, false);
        PageRecord page(url, entry.depth);
        page.state = "done";
        page.status = entry.status;
        page.finalStatus = entry.status;
        page.finalURL = url;
        page.contentType = "text/html; charset=utf-8";
        page.responseTime = 0.1;
        page.title = entry.title;
        page.description = entry.description;
        store.savePage(toolkitCrawl, page, {}, {});
        // Only the five pages of depth 1 get a sitemap entry, dated 2024-05-01 to 2024-05-05 in
        // list order. The fixed "0" makes a valid day for up to nine entries; a tenth would read
        // 2024-05-010.
        if (entry.depth == 1) dated.emplace_back(url, "2024-05-0" + std::to_string(dated.size() + 1));
    }
    store.saveSitemapEntries(toolkitCrawl, "https://shop.example/sitemap.xml", dated);
}

std::vector<IndexablePage> manyPages(std::size_t count)
{
    std::vector<IndexablePage> pages;
    pages.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        const auto section = std::to_string(index % 7);
        // Pages rotate through seven sections and each third one has a date: index 9 gives /s2/p9
        // with a date, index 10 gives /s3/p10 without. The index in the path keeps the URLs
        // distinct.
        pages.push_back({"https://shop.example/s" + section + "/p" + std::to_string(index),
                         "Page " + std::to_string(index) + " | Shop", "", 2, index % 3 ? "" : "2024-01-02"});
    }
    return pages;
}

} // namespace talvix::test
