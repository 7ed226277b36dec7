// The pages the page-speed tour measures: a light home page and a heavy product page with a
// render-blocking script, a late web font and an oversized hero, so both devices show advice.

#include "TourSites.h"

#include <chrono>
#include <string>
#include <thread>

namespace tour_sites {

namespace {

// Builds an SVG whose pixel size and byte size are set separately. The padding is spaces inside an
// XML comment, so it makes the body larger without changing what is drawn: hero(640, 320, 2'000)
// carries 2,000 filler bytes on top of a few hundred of markup.
std::string hero(int width, int height, std::size_t padding)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"><defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#2f6b4f\"/>"
           "<stop offset=\"1\" stop-color=\"#c9d8c5\"/></linearGradient></defs><rect width=\"100%\" height=\"100%\" "
           "fill=\"url(#g)\"/><!--" + std::string(padding, ' ') + "--></svg>";
}

} // namespace

void mountSpeedSite(const Mount& mount)
{
    httplib::Server& server = mount.server;
    server.Get("/", [](const httplib::Request&, httplib::Response& response) {
        // The width and height match the SVG's own 640 by 320, so the browser can reserve the
        // space before the image arrives.
        const std::string body = "<header><a href=\"/\">Fernridge</a> <a href=\"/product\">Ridgeline 2 Tent</a></header>"
                                 "<main><h1>Gear for every hill</h1><img src=\"/img/small.svg\" alt=\"The ridge at dawn\" "
                                 "width=\"640\" height=\"320\"><p>Tested on the fells behind our shop.</p></main>";
        response.set_content(page("Fernridge Trail Supply", "Outdoor gear, tested on the hills.", body,
                                  "<link rel=\"stylesheet\" href=\"/css/site.css\">"),
                             "text/html; charset=utf-8");
    });
    server.Get("/product", [](const httplib::Request&, httplib::Response& response) {
        // Sleeping before the content is set holds back the whole response, first byte included.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        // The reviews div starts empty and is filled 900 ms after the script runs, so a reading
        // taken earlier misses that text.
        const std::string body =
            "<header><a href=\"/\">Fernridge</a></header><main><h1>Ridgeline 2 Tent</h1>"
            "<img src=\"/img/hero.svg\" alt=\"The Ridgeline 2 pitched on a col\">"
            "<p>A two-person tent for wild camps above the tree line, pitched in four minutes.</p>"
            "<div id=\"reviews\"></div><script>setTimeout(function(){document.getElementById('reviews').innerHTML="
            "'<p>4.8 out of 5 from 212 reviews</p><p>Stood up to a night of gales on the Cairngorm plateau.</p>';},900);"
            "</script></main>";
        // The script has no async or defer, so the parser stops in the head until it has run. With
        // 400 ms for this page and 700 ms for widgets.js, an uncached load takes at least 1,100 ms
        // to reach the body.
        response.set_content(page("Ridgeline 2 Tent | Fernridge Trail Supply", "A two-person tent for wild camps.", body,
                                  "<link rel=\"stylesheet\" href=\"/css/site.css\"><script src=\"/js/widgets.js\">"
                                  "</script>"),
                             "text/html; charset=utf-8");
    });
    server.Get("/css/site.css", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        // The max-width rule scales the 2400-pixel hero down to its container, so the full image
        // is fetched but shown smaller.
        response.set_content("body{font-family:sans-serif;margin:0}header{padding:16px;background:#2f6b4f}"
                             "header a{color:#fff;margin-right:12px}main{padding:24px}img{max-width:100%}",
                             "text/css");
    });
    server.Get("/js/widgets.js", [](const httplib::Request&, httplib::Response& response) {
        // A third-party widget bundle that blocks the first paint.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        // The spaces between the two statements add 180,000 bytes to the body and change nothing
        // the script does.
        response.set_content("var widgets = [];" + std::string(180'000, ' ') + "widgets.push('reviews');",
                             "application/javascript");
    });
    server.Get("/img/small.svg", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(hero(640, 320, 2'000), "image/svg+xml");
    });
    server.Get("/img/hero.svg", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Same drawing as small.svg at a larger size, but with 900,000 filler bytes against 2,000.
        response.set_content(hero(2400, 1600, 900'000), "image/svg+xml");
    });
}

} // namespace tour_sites
