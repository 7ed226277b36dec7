#pragma once

#include <httplib.h>

#include <string>

namespace tour_sites {

// What a site module knows about the server it is mounted on.
struct Mount {
    httplib::Server& server;
    int port = 0;
    std::string origin; // "http://127.0.0.1:<port>"
};

// Each site lives in its own source file and mounts its handlers on a server of its own.
void mountLiveSite(const Mount& mount);
void mountSlowSite(const Mount& mount);
void mountSpeedSite(const Mount& mount);
void mountDemoShop(const Mount& mount);
void mountScriptedSite(const Mount& mount);

// A whole HTML page around `body`, with the head a real store would send.
std::string page(const std::string& title, const std::string& description, const std::string& body,
                 const std::string& extraHead = "");

} // namespace tour_sites
