#include "TalvixApp/LocaleFiles/LocaleSites.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace talvix::test::localesites {

namespace {

using std::chrono::milliseconds;

void delayed(CrawlFixtureSite& site, const std::string& path, std::string body, milliseconds delay, int status = 200,
             std::map<std::string, std::string> headers = {})
{
    site.answer(path, {status, std::move(body), "text/html; charset=utf-8", std::move(headers), delay});
}

// A page long enough that sending it uncompressed is a finding, mentioning the rate limits'
// topic in a heading but not linking to its page.
std::string longGuide()
{
    std::string body = "<h2>Rate limits</h2>\n";
    for (int paragraph = 0; paragraph < 12; ++paragraph)
        body += "<p>Every request of a client counts against the hour it was made in, and a client that goes "
                "over waits for the next hour before it may ask again.</p>\n";
    return CrawlFixtureSite::page("A long guide", {"/"}, body);
}

} // namespace

void buildSite(CrawlFixtureSite& site)
{
    // Built when asked for: the port, and so the sitemap's address, exist only once serving.
    site.answerFrom("/robots.txt", [&site] {
        return CrawlFixtureSite::Answer{
            200,
            "User-agent: *\nAllow: /\n\nUser-agent: GPTBot\nDisallow: /\nCrawl-delay: 1s\n\nSitemap: " +
                site.url("/sitemap.xml") + "\n",
            "text/plain",
            {}};
    });
    // A page answers after its delay or later, never sooner. The delays stand far apart and each
    // far below the next band of response times (200, 400, 800 and 1,600 ms), so the report's six
    // slowest pages keep their order and each band its count however busy the machine. A redirect
    // takes the time of the page it ends at, so /moved ties with /a: both are the fastest, left
    // out of the six.
    delayed(site, "/",
            CrawlFixtureSite::page("Home of the fixture", {"/a", "/b", "/slow", "/gone", "/moved", "/limits", "/guide"},
                                   "<a href=\"https://example.org/elsewhere\">elsewhere</a>"),
            milliseconds(450));
    delayed(site, "/a", CrawlFixtureSite::page("Page /a", {"/"}), milliseconds(0));
    delayed(site, "/moved", {}, milliseconds(0), 301, {{"Location", "/a"}});
    delayed(site, "/b", CrawlFixtureSite::page("Page /b", {"/"}), milliseconds(900));
    delayed(site, "/gone", "missing", milliseconds(1250), 404);
    delayed(site, "/slow", CrawlFixtureSite::page("A slow page", {"/"}), milliseconds(2100));
    delayed(site, "/limits", CrawlFixtureSite::page("Rate limits", {"/"}), milliseconds(2500));
    // Streamed with its length given, which the server sends as it is: a body set whole it
    // compresses for a client that accepts gzip.
    site.server().server().Get("/guide", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(milliseconds(2900));
        auto body = std::make_shared<const std::string>(longGuide());
        response.set_content_provider(body->size(), "text/html; charset=utf-8",
                                      [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                          return sink.write(body->data() + offset, length);
                                      });
    });
    // Old addresses of a site move, linked from nowhere.
    site.redirect("/old/chain", "/moved");
    site.redirect("/old/temporary", "/b", 302);
    site.redirect("/old/missing", "/gone");
    site.sitemap("/sitemap.xml", {"/", "/a", "/b", "/limits", "/guide"});
    site.text("/llms.txt", "# Fixture\n" + std::string(1'250'000, 'x') + "\n", "text/plain");
    site.start();
}

void buildRival(CrawlFixtureSite& site)
{
    site.robots("User-agent: *\nAllow: /\n");
    const std::vector<std::string> pages{"/roses/watering", "/roses/pruning", "/roses/feeding", "/tools/shears"};
    site.html("/", CrawlFixtureSite::page("Rival garden", pages));
    site.html("/roses/watering", CrawlFixtureSite::page("Watering roses", {"/"},
                                                        "<h2>How often should roses be watered?</h2>\n"
                                                        "<p>Water roses deeply once a week in dry summers.</p>\n"));
    site.html("/roses/pruning", CrawlFixtureSite::page("Pruning roses", {"/"},
                                                       "<h2>When should roses be pruned?</h2>\n"
                                                       "<p>Prune roses in late winter, above an outward bud.</p>\n"));
    site.html("/roses/feeding",
              CrawlFixtureSite::page("Feeding roses", {"/"}, "<p>Feed roses in spring and again in summer.</p>\n"));
    site.html("/tools/shears",
              CrawlFixtureSite::page("Garden shears", {"/"}, "<p>Sharp shears make clean cuts on roses.</p>\n"));
    site.start();
}

std::string redirectMap(const std::string& home)
{
    const std::string origin = home.substr(0, home.find('/', home.find("//") + 2));
    std::string map;
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"/moved", "/a"}, {"/old/chain", "/a"}, {"/old/temporary", "/b"}, {"/old/missing", "/gone"}, {"/a", "/b"}})
        map += origin + from + "," + origin + to + "\n";
    return map;
}

} // namespace talvix::test::localesites
