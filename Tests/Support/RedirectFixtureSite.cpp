/*
 * Registers redirects and pages on the given server, each chain spelled out as single hops. A
 * redirect without a status uses the default of FixtureServer::redirect; just /c names its own.
 */
#include "Support/RedirectFixtureSite.h"

#include "Support/FixtureServer.h"

namespace talvix::test {

void serveRedirectRoutes(FixtureServer& server)
{
    server.redirect("/a", "/a-new");
    server.page("/a-new", "ok");
    server.redirect("/b", "/b1");
    server.redirect("/b1", "/b-new");
    server.page("/b-new", "ok");
    server.redirect("/c", "/c1", 302);
    server.redirect("/c1", "/c-new");
    server.page("/c-new", "ok");
    server.redirect("/d", "/d-new");
    server.page("/d-new", "gone", "text/html", 404);
    server.redirect("/e", "/somewhere");
    server.page("/somewhere", "ok");
    server.page("/f", "ok");
    server.redirect("/h", "/h");
    // /i0 passes ten redirects and reaches /i10, which gets no route here; /j0 passes nine and
    // ends on the page /j9.
    for (int hop = 0; hop < 10; ++hop) {
        server.redirect("/i" + std::to_string(hop), "/i" + std::to_string(hop + 1));
        if (hop < 9) server.redirect("/j" + std::to_string(hop), "/j" + std::to_string(hop + 1));
    }
    server.page("/j9", "ok");
    server.redirect("/m", "/m-new/");
    // Set by hand, since redirect() takes a target and this answer has none.
    server.server().Get("/k", [](const httplib::Request&, httplib::Response& response) { response.status = 301; });
}

} // namespace talvix::test
