/*
 * Builds the stored crawls and link rows that the insight screen tests count against.
 * seedInsightCrawls saves a session and then its pages through one helper, which fills a finished
 * HTML page record and its outgoing links. Titles, hashes, descriptions and link targets are
 * chosen together so that known duplicate groups and one page without inbound links come out. A
 * change to a page or link here shifts exact numbers in the tests, such as 17 pages or 16 inbound
 * links.
 */
#include "InsightFixtures.h"

#include "TalvixApp/Shell/Support/ShellModel.h"

namespace talvix::test {

namespace {

// An empty hash falls back to the URL, which keeps the page's content unique; pages given the same
// hash form a body text group. The guide loop relies on this when it passes "" for the later
// steps.
void save(CrawlStore& store, const std::string& session, const std::string& url, const std::string& title,
          const std::vector<std::string>& links, const std::string& hash = {}, std::int64_t words = 120,
          const std::string& description = {}, std::vector<Heading> headings = {})
{
    PageRecord page(url, 1);
    page.state = "done";
    page.status = 200;
    page.finalStatus = 200;
    page.finalURL = url;
    page.contentType = "text/html";
    page.title = title;
    page.description = description;
    page.headings = std::move(headings);
    page.wordCount = words;
    page.contentHash = hash.empty() ? url : hash;
    PageExtras extras;
    // Equal content hashes give equal simhashes, and setting the lowest bit keeps the value from
    // being zero.
    extras.simhash = std::hash<std::string>{}(page.contentHash) | 1;
    page.extras = extras;
    std::vector<PageLink> made;
    // Anchors are a, b, c in link order, so the home page's second link, step-1, has the text "b".
    // Letters last for 26 links.
    char anchor = 'a';
    for (const auto& target : links)
        made.emplace_back(target, std::string(1, anchor++), "link");
    store.discover(session, url, 1, false);
    store.savePage(session, page, made, {});
}

} // namespace

void seedInsightCrawls(CrawlStore& store)
{
    auto docs = storedCrawl(docsCrawl, "https://docs.example/", 700'000'000);
    SiteChecks site;
    site.robotsText = "User-agent: GPTBot\nDisallow: /api/\n\nUser-agent: CCBot\nDisallow: /\n";
    site.llmsTxt = "HTTP 200 \u00B7 3 KB";
    site.ai = {{"OAI-SearchBot", "OpenAI", "AI search results", "allowed"},
               {"ChatGPT-User", "OpenAI", "Fetches pages users ask about", "partly blocked"},
               {"PerplexityBot", "Perplexity", "Answer engine search", "allowed"},
               {"GPTBot", "OpenAI", "Model training", "partly blocked"},
               {"CCBot", "Common Crawl", "Open web datasets", "blocked"}};
    docs.site = site;
    store.saveSession(docs);
    store.saveSession(storedCrawl(shopCrawl, "https://shop.example/", 700'100'000));
    const std::string d = "https://docs.example";
    std::vector<std::string> guides, api;
    for (int i = 0; i < 8; ++i)
        guides.push_back(d + "/guides/step-" + std::to_string(i));
    for (int i = 0; i < 6; ++i)
        api.push_back(d + "/api/v" + std::to_string(i));
    save(store, docsCrawl, d + "/", "Docs | Example", {guides[0], guides[1], api[0], d + "/blog/launch"});
    // The guides form a ring, with step-7 linking to step-0, and their third link wraps over the
    // six API pages, so step-6 goes to v0 again.
    for (std::size_t i = 0; i < guides.size(); ++i)
        save(store, docsCrawl, guides[i], "Step " + std::to_string(i) + " of setting up | Example",
             {d + "/", guides[(i + 1) % guides.size()], api[i % api.size()]}, i < 2 ? "same-guide" : "",
             120, "A guide to setting up the example.");
    for (std::size_t i = 0; i < api.size(); ++i)
        save(store, docsCrawl, api[i], "API version " + std::to_string(i) + " | Example", {d + "/", api[0]});
    // The launch notes name the rate limits but link only to the home page, and no page links to
    // the one saved below. Together they yield the single link suggestion.
    save(store, docsCrawl, d + "/blog/launch", "Launch notes | Example", {d + "/"}, "", 200,
         "Read the rate limits before launch.", {{2, "Before the rate limits"}});
    save(store, docsCrawl, d + "/reference/rate-limits", "Rate limits | Example", {d + "/"});

    const std::string s = "https://shop.example";
    save(store, shopCrawl, s + "/", "Shop", {s + "/a", s + "/b"});
    // Sharing the home page's title makes the shop's one duplicate group.
    save(store, shopCrawl, s + "/a", "Shop", {s + "/"});
    save(store, shopCrawl, s + "/b", "B", {s + "/"});
}

std::vector<LinkRow> linkRows(int count, const std::string& prefix)
{
    const std::vector<std::pair<int, std::string>> outcomes{{200, "done"}, {404, "done"}, {301, "done"},
                                                            {503, "done"}, {0, "queued"}, {0, "error"}};
    std::vector<LinkRow> rows;
    for (int i = 0; i < count; ++i) {
        // The six outcomes repeat, so row 7 takes 7 % 6 = 1 and is a 404.
        const auto& [status, state] = outcomes[std::size_t(i) % outcomes.size()];
        rows.emplace_back(i, "https://docs.example/" + prefix + "/page-" + std::to_string(i), "Anchor " + std::to_string(i),
                          status, state);
    }
    return rows;
}

} // namespace talvix::test
