// A small site whose home page writes two of its links by script, crawled with JavaScript
// rendering on by the walk course: only a rendered crawl finds the two pages, and each of them
// links to a page that is missing.

#include "TourSites.h"

namespace tour_sites {

// Call this before the server starts listening, as main does between binding the port and starting
// the thread. The lambdas hold no reference to mount, which main destroys at the end of each loop
// pass.
void mountScriptedSite(const Mount& mount)
{
    httplib::Server& server = mount.server;
    server.Get("/", [](const httplib::Request&, httplib::Response& response) {
        // The nav comes before the script because getElementById runs while the page is still
        // being parsed and would find no element otherwise.
        const std::string body =
            "<h1>Harbour Lane Books</h1><p>Second-hand books, sorted by the shelf they came from.</p>"
            "<nav id=\"links\"><a href=\"/about.html\">About the shop</a></nav>"
            "<script>\n"
            "const nav = document.getElementById('links');\n"
            "for (const [href, text] of [['/app/catalogue.html', 'Catalogue'], ['/app/offers.html', 'Offers']]) {\n"
            "  const a = document.createElement('a'); a.href = href; a.textContent = text; nav.appendChild(a);\n"
            "}\n"
            "</script>";
        response.set_content(page("Harbour Lane Books", "Second-hand books by the harbour.", body),
                             "text/html; charset=utf-8");
    });
    server.Get("/about.html", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(page("About | Harbour Lane Books", "Who keeps the shop.",
                                  "<h1>About the shop</h1><p>Open since 1987.</p><a href=\"/\">Home</a>"),
                             "text/html; charset=utf-8");
    });
    for (const char* name : {"catalogue", "offers"}) {
        // Capturing name by value copies a pointer to a string literal, which outlives the loop.
        // For catalogue this serves /app/catalogue.html, whose Archive link,
        // /app/catalogue-archive.html, matches no route and so ends as a 404.
        server.Get(std::string("/app/") + name + ".html", [name](const httplib::Request&, httplib::Response& response) {
            const std::string body = std::string("<h1>") + name + "</h1><p>Updated every Friday.</p>"
                                     "<a href=\"/\">Home</a> <a href=\"/app/" + name + "-archive.html\">Archive</a>";
            response.set_content(page(std::string(name) + " | Harbour Lane Books", "", body), "text/html; charset=utf-8");
        });
    }
    server.Get("/robots.txt", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("User-agent: *\nAllow: /\n", "text/plain");
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // Only the body is replaced: set_content leaves the status at 404, so a crawler still sees
        // the page as missing. Other error statuses pass through unchanged.
        if (response.status == 404)
            response.set_content(page("Not found", "", "<h1>Not found</h1>"), "text/html; charset=utf-8");
    });
}

} // namespace tour_sites
