/*
 * Writes one small crawl of five pages into a CrawlStore, with values that agree across session,
 * pages, links, findings and sitemap files. The page helper makes an unremarkable page, and
 * richPage starts from it and overrides or adds the unusual facts. In seed the session is saved
 * first, then each page with the links and findings worked out for it, then the sitemap files, and
 * finalize comes last. Links are derived from a page's depth and URL, so changing either in the
 * page list also changes who links to whom.
 */
#include "ReportCrawls.h"

#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::test {
namespace {

// The defaults describe a page with nothing to report, so a caller states only what differs, such
// as the 404 of /gone. The path needs its leading slash, since it is appended straight to the
// origin.
PageRecord page(const std::string& path, int depth, int status = 200)
{
    PageRecord record(ReportCrawls::origin + path, depth);
    record.state = "done";
    record.status = status;
    record.finalStatus = status;
    record.finalURL = record.url;
    record.contentType = "text/html; charset=utf-8";
    record.responseTime = 0.42;
    record.ttfb = 0.12;
    record.bytes = 24'000;
    record.title = "Shop \u2014 " + path;
    record.wordCount = 640;
    record.language = "en";
    record.viewport = "width=device-width, initial-scale=1";
    record.inSitemap = true;
    record.attempts = 1;
    return record;
}

PageRecord richPage()
{
    PageRecord record = page("/rich", 1);
    record.title = "Walking shoes for every season, in leather, canvas and recycled knit | Shop";
    record.description = "Walking shoes in three materials, with free returns.";
    record.canonicals = {record.url};
    // Going from level 2 to level 4 is the skipped level, and the second level 2 entry is the
    // heading without text.
    record.headings = {{1, "Walking shoes"}, {2, "Leather"}, {4, "Care"}, {2, ""}, {3, "Canvas"}};
    // Covers the three states of an alt text: filled, present but empty, and absent (nullopt).
    // Only the last one is counted by the "1 image" finding in seed.
    record.images = {{ReportCrawls::origin + "/img/leather.jpg", std::string("Brown leather shoe")},
                     {ReportCrawls::origin + "/img/spacer.gif", std::string("")},
                     {"https://cdn.example/knit.png?w=640", std::nullopt}};
    record.foundOn = ReportCrawls::origin + "/";
    record.redirects = {};
    PageExtras extras;
    extras.titlePixels = 640;
    extras.descriptionPixels = 410;
    // Text is 3,000 of 24,000 bytes, or 12.5 percent; the HTML size equals the byte count that
    // page() sets.
    extras.textBytes = 3'000;
    extras.htmlBytes = 24'000;
    extras.contentEncoding = "br";
    extras.cacheControl = "max-age=600, public";
    extras.server = "nginx";
    extras.cdn = "Fastly";
    extras.scripts = 6;
    extras.renderBlockingScripts = 2;
    extras.stylesheets = 3;
    extras.hsts = true;
    extras.securityHeaders = {"strict-transport-security", "x-content-type-options", "referrer-policy"};
    extras.mixedContent = {"http://cdn.example/old.js"};
    extras.openGraph = {{"og:title", "Walking shoes"}, {"og:image", ReportCrawls::origin + "/og.png"},
                        {"twitter:card", "summary_large_image"}};
    // The alternates differ on purpose: one points to the page itself, one to a URL that is not
    // among the saved pages, and one writes en_GB with an underscore where hreflang uses a hyphen
    // and leads to /gone, saved as a 404.
    extras.hreflang = {{"en", record.url}, {"de-DE", ReportCrawls::origin + "/de/rich"}, {"en_GB", ReportCrawls::origin + "/gone"}};
    extras.schemaTypes = {"Product", "BreadcrumbList"};
    extras.schemaProblems = {"Product: \"offers\" is missing"};
    // The first block is valid JSON without "offers", which matches the problem listed above; the
    // second stops inside an open array, so a JSON parser rejects it.
    extras.schemaJSON = {R"({"@context":"https://schema.org","@type":"Product","name":"Walking shoe"})",
                         R"({"@type": "BreadcrumbList", "itemListElement": [)"};
    extras.questionHeadings = 2;
    extras.answeredQuestions = 1;
    extras.author = "Ana Example";
    extras.published = "2026-03-01";
    // Two plain answers, one result holding two values joined by a bar, and one that found
    // nothing.
    extras.custom = {{"Has price", "yes"}, {"Lacks banner", "no"}, {"SKU", "WS-1 | WS-2"}, {"Colour", ""}};
    extras.rendered = true;
    // Set against the 640 words from page(), rendering adds 520 words to the raw 120, and the
    // links go from 4 to 9.
    extras.rawWordCount = 120;
    extras.rawLinkCount = 4;
    extras.renderedLinkCount = 9;
    record.extras = extras;
    record.structuredData = true;
    return record;
}

SEOIssue finding(const std::string& type, Severity severity, const std::string& url, const std::string& evidence,
                 const std::string& fix = "Fix it.")
{
    return SEOIssue(type, severity, "Content", url, "Why this matters to search engines and readers.", evidence, fix);
}

} // namespace

void ReportCrawls::seed(CrawlStore& store)
{
    CrawlSession session = storedCrawl(id, origin + "/", 700'500'000);
    session.robotsStatus = "HTTP 200";
    SiteChecks site;
    // Lines end in CR LF, so splitting at LF alone would leave a CR on each. The first Sitemap
    // line is commented out; the second one names the index file saved below.
    site.robotsText = "User-agent: *\r\nDisallow: /cart\r\n# Sitemap: https://shop.example/old.xml\r\nSitemap: "
                      "https://shop.example/sitemap.xml\r\nNoindex: /x\r\n";
    site.robotsContentType = "text/plain";
    site.robotsFindings = {{0, "warning", "robots.txt names no sitemap the crawl could read."},
                           {9, "warning", "Noindex is not a robots.txt rule; search engines ignore it."},
                           {9, "critical", "This line matches nothing the crawl found."}};
    site.ai = {{"GPTBot", "An AI company", "training", "allowed"}};
    session.site = site;
    store.saveSession(session);

    // The order matters: the title copies and the duplicate check below take pages[1] to be the
    // rich page, and pages[2] and pages[3] to be /a and /b.
    std::vector<PageRecord> pages{page("/", 0), richPage(), page("/a", 1), page("/b", 1), page("/gone", 1, 404)};
    pages[2].title = pages[1].title;
    pages[3].title = pages[1].title;
    // The start page links to each page of depth 1, /gone included, which makes that link the
    // broken one. The other depth 1 pages link back home, while the rich page has its own set.
    const auto links = [&](const PageRecord& record) {
        std::vector<PageLink> made;
        if (record.depth == 0) {
            for (const auto& other : pages)
                if (other.depth == 1) made.emplace_back(other.url, "To " + other.url.substr(origin.size()), "link");
            made.emplace_back("https://partner.example/shoes", "Our partner", "external");
            made.emplace_back("https://social.example/shop", "Follow us", "external", true, "nofollow");
            made.emplace_back("https://ads.example/offer", "Offer", "external", true, "sponsored");
            made.emplace_back("http://insecure.example/", "Old friend", "external");
        }
        if (record.url == rich) {
            made.emplace_back(origin + "/gone", "", "link");
            made.emplace_back(origin + "/a", "Leather", "link");
            made.emplace_back("https://partner.example/care", "Shoe care", "external");
            made.emplace_back("https://forum.example/t/1", "Forum", "external", true, "ugc");
            made.emplace_back(origin + "/de/rich", "de-DE", "hreflang");
            for (const auto& image : record.images)
                made.emplace_back(image.url, image.alt.value_or(""), "image");
        }
        if (record.depth == 1 && record.url != rich) made.emplace_back(origin + "/", "Home", "link");
        return made;
    };
    for (const auto& record : pages) {
        store.discover(id, record.url, record.depth, record.inSitemap);
        std::vector<SEOIssue> issues;
        if (record.url == rich) {
            issues.push_back(finding("Missing image alt attribute", Severity::warning, rich, "1 image"));
            issues.push_back(finding("Mixed content", Severity::critical, rich, "1 resource"));
            // The evidence repeats titlePixels from richPage. The empty last argument replaces the
            // default "Fix it.", giving a finding without a fix, while the next one has a fix but
            // no evidence.
            issues.push_back(finding("Title may be truncated", Severity::info, rich, "640 px", ""));
            issues.push_back(finding("Thin navigation", Severity::info, rich, ""));
        }
        // Compares with the rich page's title, so the rich page matches itself and three pages get
        // the finding: /rich, /a and /b.
        if (record.title == pages[1].title)
            issues.push_back(finding("Duplicate title", Severity::warning, record.url, record.title));
        store.savePage(id, record, links(record), issues);
    }
    // The index counts two entries, which are the two files after it. The unreachable one has no
    // entries and no bytes, and it alone gets a problem text.
    for (const auto& [url, kind, entries, status] :
         std::vector<std::tuple<std::string, std::string, int, int>>{{origin + "/sitemap.xml", "index", 2, 200},
                                                                      {origin + "/sitemap-pages.xml", "urlset", 4, 200},
                                                                      {origin + "/sitemap-old.xml", "unreachable", 0, 404}}) {
        SitemapFile file;
        file.url = url;
        file.kind = kind;
        file.entries = entries;
        file.status = status;
        file.bytes = status == 200 ? 1'840 : 0;
        // Only the index is named in robots.txt; the other two files are reached through it, as
        // their source says.
        file.inRobots = kind == "index";
        file.source = kind == "index" ? "robots.txt" : "sitemap index";
        if (kind == "unreachable") file.problem = "The sitemap answered 404.";
        store.saveSitemapFile(id, file);
    }
    store.finalize(id, origin + "/");
}

} // namespace talvix::test
