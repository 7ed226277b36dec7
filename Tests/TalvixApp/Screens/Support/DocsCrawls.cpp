/*
 * Seeds a store with a small documentation crawl, one extra thin-content finding and a project
 * record. HTML pages and pictures are kept in two lists, because each page links to all the other
 * pages and pictures must stay out of that mesh. Pages are saved first and pictures next, then the
 * crawl is finalized, and the finding and the project follow.
 */
#include "DocsCrawls.h"

#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::test {
namespace {

// Every page gets the same title width of 718, whatever its title says, so changing a title leaves
// that value as it is.
PageRecord page(const std::string& path, int depth, std::int64_t bytes, std::string title)
{
    PageRecord made(DocsCrawls::origin + path, depth);
    made.state = "done";
    made.status = 200;
    made.finalStatus = 200;
    made.finalURL = made.url;
    made.contentType = "text/html; charset=utf-8";
    made.responseTime = 0.09;
    made.ttfb = 0.03;
    made.bytes = bytes;
    made.title = std::move(title);
    made.wordCount = 900;
    made.inSitemap = true;
    PageExtras extras;
    extras.titlePixels = 718;
    made.extras = extras;
    return made;
}

} // namespace

void DocsCrawls::seed(CrawlStore& store)
{
    store.saveSession(storedCrawl(docs, origin + "/", 700'500'000));
    std::vector<PageRecord> pages{page("/", 0, 24'000, "Documentation")};
    pages.push_back(page("/tutorial/", 1, 31'000, "The tutorial"));
    pages.push_back(page("/library/", 1, 28'000, "The library reference"));
    pages.push_back(page("/glossary.html", 1, 124, "Glossary"));
    // Sizes are 900 plus the length of the topic: 904 for "task", 910 for "exceptions". "task"
    // must stay in the list because its address is thinPage, and "eventloop" must stay last
    // because the title set after the loop goes to pages.back().
    for (const std::string topic : {"task", "stream", "sync", "subprocess", "queue", "exceptions", "eventloop"})
        pages.push_back(page("/library/asyncio-" + topic + "/index.html", 2, 900 + static_cast<std::int64_t>(topic.size()),
                             "asyncio " + topic + " \u2014 asynchronous I/O for the standard library reference"));
    // 76 characters: wider than search results show.
    pages.back().title = "Event loop \u2014 asynchronous I/O, event loops, coroutines and tasks in depth";
    // The library's pictures: a diagram and an icon under 1 KB, whose size is read in bytes.
    std::vector<PageRecord> pictures;
    for (const auto& [path, bytes] : {std::pair<std::string, std::int64_t>{"/_images/turtle-star.png", 34'000},
                                      std::pair<std::string, std::int64_t>{"/_static/minus.png", 862}}) {
        // page() fills in a record for HTML, so the type, word count, sitemap flag and extras are
        // replaced or removed for a picture.
        PageRecord picture = page(path, 2, bytes, {});
        picture.contentType = "image/png";
        picture.wordCount = 0;
        picture.inSitemap = false;
        picture.extras.reset();
        pictures.push_back(picture);
        // Index 2 is /library/, so no page may be inserted ahead of it.
        pages[2].images.push_back({picture.url, "diagram"});
    }
    // Each of the eleven pages links to the ten others; /library/ adds its two pictures and ends
    // with 12 links.
    for (const auto& made : pages) {
        std::vector<PageLink> links;
        for (const auto& other : pages)
            if (other.url != made.url) links.emplace_back(other.url, other.title, "link");
        for (const auto& image : made.images)
            links.emplace_back(image.url, image.alt.value_or(""), "image");
        store.discover(docs, made.url, made.depth, made.inSitemap);
        store.savePage(docs, made, links, {});
    }
    for (const auto& picture : pictures) {
        store.discover(docs, picture.url, picture.depth, false);
        store.savePage(docs, picture, {}, {});
    }
    store.finalize(docs, origin + "/");
    // After the closing checks, which weigh the text of pages of their own.
    store.insertIssue(docs, SEOIssue("Thin content", Severity::info, "Content", thinPage,
                                     "This page has much less text of its own than similar pages on the site.",
                                     "147 words of its own (1,203 in all, the rest shared with other pages); pages "
                                     "under /library/ have a median of 1,169",
                                     "Add text of its own."));
    // The host matches the one in origin, written without the scheme.
    ProjectInfo project;
    project.host = "docs.example";
    project.clientName = "Caf\u00e9 Z\u00fcrich & S\u00f6hne GmbH";
    store.saveProject(project);
}

} // namespace talvix::test
