// The loopback sites the screenshot tour crawls. Each named site gets a server of its own on a
// free port of 127.0.0.1; one line per site, "<name> <origin>", tells the caller where it is.
// Runs until it is killed.

#include "TourSites.h"

#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {

const std::map<std::string, std::function<void(const tour_sites::Mount&)>>& sites()
{
    static const std::map<std::string, std::function<void(const tour_sites::Mount&)>> table = {
        {"live", tour_sites::mountLiveSite},
        {"slow", tour_sites::mountSlowSite},
        {"speed", tour_sites::mountSpeedSite},
        {"shop", tour_sites::mountDemoShop},
        {"scripted", tour_sites::mountScriptedSite},
    };
    return table;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> names(argv + 1, argv + argc);
    if (names.empty()) {
        std::cerr << "usage: kelmar-tour-sites SITE...   (sites:";
        for (const auto& [name, mount] : sites()) std::cerr << ' ' << name;
        std::cerr << ")\n";
        return 2;
    }
    std::vector<std::unique_ptr<httplib::Server>> servers;
    std::vector<std::thread> threads;
    for (const std::string& name : names) {
        const auto found = sites().find(name);
        if (found == sites().end()) {
            std::cerr << "kelmar-tour-sites: no site named " << name << "\n";
            return 2;
        }
        auto server = std::make_unique<httplib::Server>();
        const int port = server->bind_to_any_port("127.0.0.1");
        if (port <= 0) {
            std::cerr << "kelmar-tour-sites: cannot listen on 127.0.0.1\n";
            return 1;
        }
        const tour_sites::Mount mount{*server, port, "http://127.0.0.1:" + std::to_string(port)};
        found->second(mount);
        std::cout << name << ' ' << mount.origin << std::endl;
        threads.emplace_back([raw = server.get()] { raw->listen_after_bind(); });
        servers.push_back(std::move(server));
    }
    for (std::thread& thread : threads) thread.join();
    return 0;
}
