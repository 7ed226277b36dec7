// A shop front that answers every request after a long pause, as an overloaded shared host does:
// the page-speed steps that stand in for a real shop show slow answers and late images.

#include "TourSites.h"

#include <chrono>
#include <thread>

namespace tour_sites {

void mountSlowSite(const Mount& mount)
{
    httplib::Server& server = mount.server;
    server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.Get(R"(/img/(.+)\.svg)", [](const httplib::Request& request, httplib::Response& response) {
        // A photo exported far larger than it is shown.
        std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2400\" height=\"1600\"><rect width=\"2400\" "
                          "height=\"1600\" fill=\"#5d7f6a\"/><text x=\"80\" y=\"200\" font-size=\"120\">" +
                          request.matches[1].str() + "</text><!--" + std::string(400'000, ' ') + "--></svg>";
        response.set_content(svg, "image/svg+xml");
    });
    server.Get(R"(/js/(.+)\.js)", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("document.documentElement.dataset.ready = '1';", "application/javascript");
    });
    server.Get(R"(/.*)", [](const httplib::Request& request, httplib::Response& response) {
        const std::string body =
            "<header><a href=\"/\">Home</a> <a href=\"/shop\">Shop</a></header><main><h1>" + request.path +
            "</h1><script src=\"/js/tracking.js\"></script><img src=\"/img/hero.svg\" alt=\"Hero\" width=\"1200\">"
            "<p>Free delivery on orders over £50. Order by 2pm for next-day dispatch.</p>"
            "<img src=\"/img/banner.svg\" alt=\"Winter range\"></main>";
        response.set_content(page("Shop | " + request.path, "A slow shop front.", body), "text/html; charset=utf-8");
    });
}

} // namespace tour_sites
