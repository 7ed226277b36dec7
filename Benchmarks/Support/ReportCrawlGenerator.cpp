/*
 * Fills a crawl store with an invented finished site by writing rows straight into its tables, in
 * one transaction. A single pass over the page indexes builds each page's record, then stores it
 * with its links, issues, metrics and sitemap entry. What varies comes either from the index or
 * from one random generator with a fixed seed, shared by the whole pass. The order of the draws is
 * therefore part of the result: adding, removing or moving one changes the values drawn after it.
 */
#include "Support/ReportCrawlGenerator.h"

#include <array>
#include <random>

#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/StoreText.h"
#include "TalvixCore/Models/CrawlSession.h"
#include "TalvixCore/Models/PageRecord.h"
#include "TalvixCore/Support/Json.h"

namespace talvix::bench {

namespace {

constexpr int sections = 24;
constexpr std::array<const char*, 6> issueTypes = {"Missing meta description",    "Title may be truncated",
                                                   "Missing image alt attribute", "Duplicate title",
                                                   "Render-blocking scripts",     "Thin content"};
// Matched to `issueTypes` by position, so the two arrays must keep the same length and order: the
// last pair makes "Thin content" an "info" issue.
constexpr std::array<const char*, 6> severities = {"warning", "warning", "warning", "warning", "info", "info"};
constexpr std::array<const char*, 8> externalHosts = {"www.facebook.com",     "github.com",       "en.wikipedia.org",
                                                      "fonts.googleapis.com", "www.amazon.com",   "docs.example.org",
                                                      "partner.example.net",  "news.example.info"};

// The one place that turns an index into an address. Page records and internal links both use it,
// so a link to index 25 and the stored page 25 agree on "/section-1/article-25/". Index 0 is the
// site's root.
std::string pageURL(const std::string& origin, std::int64_t index)
{
    if (index == 0) return origin + "/";
    return origin + "/section-" + std::to_string(index % sections) + "/article-" + std::to_string(index) + "/";
}

PageRecord record(const std::string& origin, std::int64_t index, std::mt19937& random)
{
    // The root has depth 0 and the others cycle through 1 to 5: index 5 gets 1 and index 9 gets 5.
    PageRecord page(pageURL(origin, index), index == 0 ? 0 : 1 + static_cast<int>(index % 5));
    page.state = "done";
    page.status = index % 97 == 0 ? 404 : 200;
    page.finalStatus = page.status;
    page.finalURL = page.url;
    page.contentType = "text/html; charset=utf-8";
    // From 0.05 to 0.949 seconds, with half of it given as the time to first byte.
    page.responseTime = 0.05 + static_cast<double>(random() % 900) / 1000.0;
    page.ttfb = page.responseTime / 2;
    page.bytes = 20'000 + static_cast<std::int64_t>(random() % 80'000);
    page.title = "Article " + std::to_string(index) + " about trail running in section " +
                 std::to_string(index % sections) + " | Acme";
    page.description = "A long description of article " + std::to_string(index) +
                       ", written so that the page has the usual amount of metadata in its record.";
    page.canonicals = {page.url};
    // `level` counts the headings and is not their rank. The first is the only h1; the other nine
    // cycle through ranks 4, 2 and 3, three of each.
    for (int level = 1; level <= 10; ++level) {
        page.headings.push_back({level == 1 ? 1 : 2 + level % 3,
                                 "Heading number " + std::to_string(level) + " of the article with some words"});
    }
    page.language = "en-GB";
    page.viewport = "width=device-width, initial-scale=1";
    page.structuredData = true;
    page.wordCount = 400 + static_cast<std::int64_t>(random() % 1500);
    // There are 26 different hashes, so pages whose indexes are 26 apart, such as 1 and 27, share
    // one and count as equal content by hash.
    page.contentHash = std::string(64, 'a' + static_cast<char>(index % 26));
    for (int image = 0; image < 6; ++image) {
        // The site has 400 pictures that pages share: page 1 uses photos 7 to 12, and page 57
        // wraps round from 399 to 0.
        PageImage entry{origin + "/images/photo-" + std::to_string((index * 7 + image) % 400) + ".jpg", {}};
        // Images 0 and 3 keep no alternative text at all, which is not the same as an empty one.
        if (image % 3 != 0) entry.alt = "A photo of a trail";
        page.images.push_back(std::move(entry));
    }
    page.inSitemap = index % 5 != 0;
    PageExtras extras;
    extras.contentEncoding = "gzip";
    extras.cacheControl = "max-age=600";
    extras.server = "nginx";
    extras.securityHeaders = {"strict-transport-security", "x-content-type-options"};
    extras.titlePixels = 520;
    extras.descriptionPixels = 880;
    extras.openGraph = {{"og:title", page.title},
                        {"og:image", origin + "/images/card.jpg"},
                        {"og:description", page.description},
                        {"og:type", "article"}};
    extras.textBytes = page.wordCount * 6;
    extras.htmlBytes = page.bytes;
    extras.simhash = random();
    extras.schemaTypes = {"Article", "BreadcrumbList"};
    // The title is put into the JSON text without escaping, which works because generated titles
    // hold no quotes or backslashes. A change to the title's wording has to keep to that.
    extras.schemaJSON = {std::string(R"({"@context":"https://schema.org","@type":"Article","headline":")") +
                         page.title +
                         R"(","author":{"@type":"Person","name":"A. Writer"},"datePublished":"2024-05-01"})"};
    extras.questionHeadings = index % 4;
    extras.answeredQuestions = index % 3;
    extras.author = "A. Writer";
    extras.published = "2024-05-01";
    extras.scripts = 6;
    extras.stylesheets = 2;
    extras.blocks = std::string(1200, 'b');
    extras.linkWords = 120;
    page.extras = std::move(extras);
    return page;
}

} // namespace

void generateReportCrawl(CrawlStore& store, const std::string& session, std::int64_t pages)
{
    const std::string origin = "https://www.example.com";
    std::mt19937 random(7);
    store.serialized([&] {
        // Without a surrounding transaction SQLite would commit each INSERT by itself, which is
        // far slower for the dozens of rows a page takes.
        store.run("BEGIN");
        // The start time is a constant, not the clock, so that the session row is the same in
        // every run.
        CrawlSession crawl(session, origin + "/", Date::fromReferenceSeconds(788'918'400), CrawlState::completed,
                           CrawlSettings());
        store.run("INSERT OR REPLACE INTO sessions(id,seed,data) VALUES(?,?,?)",
                  {session, crawl.seed, json::dump(json::Json(crawl))});
        for (std::int64_t index = 0; index < pages; ++index) {
            const auto page = record(origin, index, random);
            // The columns repeat fields that the JSON in `data` holds too, so both are filled from
            // the same record and cannot disagree.
            store.run("INSERT INTO pages(session,url,depth,state,status,title,description,hash,duration,indexable,"
                      "sitemap,data) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)",
                      {session, page.url, std::to_string(page.depth), page.state, std::to_string(page.status),
                       page.title, page.description, page.contentHash, storetext::decimal(page.responseTime),
                       page.potentiallyIndexable() ? "1" : "0", page.inSitemap ? "1" : "0",
                       json::dump(json::Json(page))});
            for (int link = 0; link < 40; ++link) {
                // The first four links go to pages 0 to 3 from every page, as a site's menu does,
                // which gives those pages far more inlinks than the rest. The other 36 are drawn
                // from the whole crawl.
                const auto target =
                    link < 4 ? static_cast<std::int64_t>(link) : static_cast<std::int64_t>(random() % pages);
                // A target can be drawn twice for one page. Its anchor depends on the target
                // alone, so the second row would be identical, and OR IGNORE lets the table's
                // constraints drop it without an error.
                store.run(
                    "INSERT OR IGNORE INTO links(session,source,target,anchor,kind,rel) VALUES(?,?,?,?,?,'')",
                    {session, page.url, pageURL(origin, target), "Read article " + std::to_string(target), "link"});
            }
            for (const auto& image : page.images) {
                // An image without alternative text is stored with an empty anchor.
                store.run("INSERT OR IGNORE INTO links(session,source,target,anchor,kind,rel) VALUES(?,?,?,?,?,'')",
                          {session, page.url, image.url, image.alt.value_or(""), "image"});
            }
            for (int link = 0; link < 3; ++link) {
                // Three neighbouring hosts, wrapping at the end of the list: page 7 links to hosts
                // 7, 0 and 1.
                const auto* host = externalHosts[(index + link) % externalHosts.size()];
                const auto target = std::string("https://") + host + "/page-" + std::to_string(random() % 2000);
                store.run("INSERT OR IGNORE INTO links(session,source,target,anchor,kind,rel) VALUES(?,?,?,?,?,?)",
                          {session, page.url, target, "Source " + std::to_string(link), "external",
                           link == 2 ? "nofollow" : ""});
                // Only every third page records checks, so a 404 needs an index divisible by both
                // 3 and 50: page 150 writes them, page 50 writes no check. Where two pages check
                // the same address, the later answer replaces the earlier.
                if (index % 3 == 0)
                    store.run("INSERT OR REPLACE INTO external VALUES(?,?,?,'')",
                              {session, target, index % 50 == 0 ? "404" : "200"});
            }
            if (index % 10 == 0) {
                store.run(
                    "INSERT INTO links(session,source,target,anchor,kind,rel) VALUES(?,?,?,'de-DE','hreflang','')",
                    {session, page.url, page.url + "?lang=de"});
            }
            // Each page gets two of the six issues, three places apart: page 0 takes issues 0 and
            // 3, page 1 takes 2 and 5, page 2 takes 1 and 4.
            for (std::size_t issue = 0; issue < issueTypes.size(); ++issue) {
                if ((index + static_cast<std::int64_t>(issue)) % 3 != 0) continue;
                store.run("INSERT INTO issues(session,url,type,severity,category,explanation,evidence,fix) "
                          "VALUES(?,?,?,?,'Content','Why it matters for this page.','Evidence text','Fix it.')",
                          {session, page.url, issueTypes[issue], severities[issue]});
            }
            // Scores run from 1 to 99.99 and requests from 20 to 59. The weight is derived from
            // the page's own bytes, so a heavy page is heavy in both tables.
            store.run("INSERT INTO page_metrics(session,url,link_score,weight,requests) VALUES(?,?,?,?,?)",
                      {session, page.url, storetext::decimal(1 + static_cast<double>(random() % 9900) / 100.0),
                       std::to_string(page.bytes * 8), std::to_string(20 + index % 40)});
            // Follows the flag stored with the page, so that the two agree: indexes divisible by 5
            // have no entry.
            if (page.inSitemap) {
                store.run("INSERT INTO sitemap_urls(session,url,sitemap,lastmod) VALUES(?,?,?,'2024-05-01')",
                          {session, page.url, origin + "/sitemap.xml"});
            }
        }
        store.run("COMMIT");
    });
}

} // namespace talvix::bench
