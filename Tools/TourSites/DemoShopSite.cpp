// Highmoor Outfitters on loopback, for the demo-site tour: the shop itself under the demo host
// (the application sends every request for that host here), the hosts it links to under
// /__host/<host>/, and POST /__stage/<n> to move the shop to its next monthly stage.

#include "DemoShop.h"
#include "TourSites.h"

#include <charconv>
#include <memory>

namespace tour_sites {
namespace {

void send(httplib::Response& response, const DemoShop::Answer& answer)
{
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers)
        response.set_header(name, value);
    response.set_content(answer.body, answer.contentType);
}

} // namespace

void mountDemoShop(const Mount& mount)
{
    auto shop = std::make_shared<DemoShop>();
    httplib::Server& server = mount.server;
    server.Post(R"(/__stage/(\d+))", [shop](const httplib::Request& request, httplib::Response& response) {
        const std::string text = request.matches[1].str();
        int stage = -1;
        std::from_chars(text.data(), text.data() + text.size(), stage);
        response.status = shop->setStage(stage) ? 204 : 404;
    });
    server.Get(R"(/__host/([^/]+)(/.*)?)", [shop](const httplib::Request& request, httplib::Response& response) {
        std::string target = request.matches[2].matched ? request.matches[2].str() : "/";
        if (!request.params.empty()) {
            // The path comes back with its query, as the other host would have seen it.
            std::string query;
            for (const auto& [name, value] : request.params)
                query += (query.empty() ? "?" : "&") + name + "=" + value;
            target += query;
        }
        send(response, shop->other(request.matches[1].str(), target));
    });
    server.Get(R"(/.*)", [shop](const httplib::Request& request, httplib::Response& response) {
        send(response, shop->answer(request.path));
    });
}

} // namespace tour_sites
