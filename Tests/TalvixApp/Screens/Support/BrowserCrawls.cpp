/*
 * Seeds a store with one finished shop crawl. The session is saved first, then page and image
 * records are gathered in a single vector, and later passes over it match exact URLs to set the
 * special cases. A closing loop stores each record with its links and findings. The link builder
 * reads that vector and the images set on each page, so both must be complete before the loop
 * starts. The crawl is finalized last, once every record is saved.
 */
#include "BrowserCrawls.h"

#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::test {
namespace {

// Describes a page that answers without a redirect: both statuses are equal and the final address
// is its own, so a redirecting page has to be changed afterwards. Size follows depth (18,000 bytes
// at depth 0, 20,000 at depth 2), and pages at depth 2 stay out of the sitemap.
PageRecord htmlPage(const std::string& path, int depth, int status = 200, double seconds = 0.12)
{
    PageRecord page(BrowserCrawls::origin + path, depth);
    page.state = "done";
    page.status = status;
    page.finalStatus = status;
    page.finalURL = page.url;
    page.contentType = "text/html; charset=utf-8";
    page.responseTime = seconds;
    page.ttfb = seconds / 3;
    page.bytes = 18'000 + 1'000 * depth;
    page.title = path == "/" ? "Shop home" : "Shop \u2014 " + path.substr(1);
    page.wordCount = 380;
    page.inSitemap = depth <= 1;
    return page;
}

SEOIssue finding(const std::string& type, Severity severity, const std::string& category, const std::string& url,
                 const std::string& evidence = {})
{
    return SEOIssue(type, severity, category, url, "Search engines read this part of the page to decide what it is about.",
                    evidence, "Fix it.");
}

} // namespace

void BrowserCrawls::seed(CrawlStore& store, const std::string& imageOrigin)
{
    CrawlSession session = storedCrawl(shop, origin + "/", 700'400'000);
    store.saveSession(session);
    const std::string at = origin;
    std::vector<PageRecord> pages{htmlPage("/", 0, 200, 0.08)};
    for (const std::string path : {"/shoes", "/bags", "/about", "/contact", "/hidden", "/copy"})
        pages.push_back(htmlPage(path, 1, 200, path == "/contact" ? 0.85 : 0.14));
    // The first answer stays 301 while the final one becomes 200 at /shoes. The edits go through
    // back(), so no other page may be added in between.
    pages.push_back(htmlPage("/old", 1, 301, 0.05));
    pages.back().finalURL = at + "/shoes";
    pages.back().finalStatus = 200;
    pages.back().redirects = {at + "/shoes"};
    pages.push_back(htmlPage("/gone", 1, 404, 0.04));
    pages.push_back(htmlPage("/broken", 1, 503, 1.9));
    // Response times climb from 0.25 for item 1 to 0.8 for item 12, so no two items tie.
    for (int item = 1; item <= 12; ++item)
        pages.push_back(htmlPage("/shoes/item-" + std::to_string(item), 2, 200, 0.2 + 0.05 * item));
    for (auto& page : pages) {
        if (page.url == at + "/hidden") page.robots = {"noindex"};
        if (page.url == at + "/copy") page.canonicals = {at + "/shoes"};
        if (page.url == at + "/shoes/item-4") page.title.clear();
    }
    // Depth 1 still earns this page a link from the home page, but its state keeps it out of the
    // findings below.
    PageRecord blocked(at + "/private", 1);
    blocked.state = "blocked";
    pages.push_back(blocked);

    struct Picture {
        std::string path;
        int status;
        std::int64_t bytes;
        std::string type;
    };
    const std::vector<Picture> pictures{{"/hero.jpg", 200, 900'000, "image/jpeg"},
                                        {"/logo.png", 200, 48'000, "image/png"},
                                        {"/icon.webp", 200, 4'000, "image/webp"},
                                        {"/missing.gif", 404, 0, "image/gif"}};
    for (const auto& picture : pictures) {
        // Depth 2 keeps images out of the home page's "Go to" links, which take every record at
        // depth 1.
        PageRecord image(imageOrigin + picture.path, 2);
        image.state = "done";
        image.status = picture.status;
        image.finalStatus = picture.status;
        image.finalURL = image.url;
        image.contentType = picture.type;
        image.responseTime = 0.03;
        image.bytes = picture.bytes;
        pages.push_back(image);
    }

    // The home page gets ten "Go to" links, /private included, and two image links. /shoes gets
    // twelve items, Home and three images, 16 in all.
    const auto links = [&](const PageRecord& page) {
        std::vector<PageLink> made;
        if (page.depth == 0)
            for (const auto& other : pages)
                if (other.depth == 1) made.emplace_back(other.url, "Go to " + other.url.substr(at.size()), "link");
        if (page.url == at + "/shoes")
            for (int item = 1; item <= 12; ++item)
                made.emplace_back(at + "/shoes/item-" + std::to_string(item), "Item " + std::to_string(item), "link");
        if (page.url == at + "/about") made.emplace_back(at + "/gone", "Our old team", "link");
        if (page.url == at + "/contact") made.emplace_back(at + "/gone", "", "link");
        if (page.url == at + "/bags") made.emplace_back(at + "/old", "Older shoes", "link");
        if (page.depth >= 1 && page.contentType.starts_with("text/html")) made.emplace_back(at + "/", "Home", "link");
        // A missing alt and an empty one both become an empty link text here; only page.images
        // keeps them apart.
        for (const auto& image : page.images)
            made.emplace_back(image.url, image.alt.value_or(""), "image");
        return made;
    };
    for (auto& page : pages) {
        if (page.url == at + "/") page.images = {{imageOrigin + "/hero.jpg", "Our shop"}, {imageOrigin + "/logo.png", {}}};
        if (page.url == at + "/shoes")
            page.images = {{imageOrigin + "/hero.jpg", {}}, {imageOrigin + "/icon.webp", ""},
                           {imageOrigin + "/missing.gif", {}}};
        if (page.url == at + "/bags") page.images = {{imageOrigin + "/logo.png", "Logo"}};
    }
    for (const auto& page : pages) {
        store.discover(shop, page.url, page.depth, page.inSitemap);
        std::vector<SEOIssue> issues;
        // The first status counts, so /old gets no findings although it ends at 200. The result is
        // twelve warnings, six infos and one critical, for item 4, whose title was cleared above.
        if (page.state == "done" && page.contentType.starts_with("text/html") && page.status == 200) {
            if (page.depth == 2) issues.push_back(finding("Missing meta description", Severity::warning, "Content", page.url));
            if (page.title.empty())
                issues.push_back(finding("Missing title", Severity::critical, "Content", page.url, "<title> absent"));
            if (page.depth == 1)
                issues.push_back(finding("Image without dimensions", Severity::info, "Images", page.url, "hero.jpg"));
        }
        store.savePage(shop, page, links(page), issues);
    }
    store.finalize(shop, at + "/");
}

} // namespace talvix::test
