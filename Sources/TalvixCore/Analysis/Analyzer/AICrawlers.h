#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/Records/SiteChecks.h"
#include "TalvixCore/Foundation/URL/URL.h"

// The AI crawlers the system knows, and how a site's robots.txt treats each of them.
namespace talvix::AICrawlers {

struct Crawler {
    std::string_view agent;
    std::string_view owner;
    std::string_view purpose;
};

// The twelve known crawlers, in their fixed order.
const std::vector<Crawler>& all();

// One entry per known crawler, in order: "blocked" when the start address is refused, else
// "allowed" when no sampled page is refused, "blocked" when all are, "partly blocked" otherwise.
std::vector<SiteChecks::AIAccess> access(std::string_view robots, const URL& start, const std::vector<URL>& sample);

} // namespace talvix::AICrawlers
