#pragma once

#include "TalvixCore/Foundation/URL/URL.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The two page facts a response carries in its headers as well as in its document: robots
// directives (X-Robots-Tag) and canonical addresses (Link with rel=canonical). Pure functions.
namespace talvix {

// The agent names whose agent-specific directives apply to this crawl, in the header and in
// agent-named robots meta elements.
inline constexpr std::array<std::string_view, 3> robotsAgents = {"talvix", "kelmar", "googlebot"};
bool isRobotsAgent(std::string_view name);

// The directives of one X-Robots-Tag value that apply to this crawl, lower-cased, in order. A
// part "agent: directive" sets the agent for the parts after it ("*" for everyone); directives
// of another agent are dropped, those of ours kept as "agent: directive". Directives that carry
// a value after a colon (max-snippet:50, unavailable_after: ...) are directives, not agents.
std::vector<std::string> applicableRobots(std::string_view value);

// The absolute, normalised addresses of the rel=canonical entries of one Link value, resolved
// against `base` (the address whose response carried it), in order, duplicates kept.
std::vector<std::string> linkHeaderCanonicals(std::string_view value, const URL& base);
// The same, with the targets of rel=canonical entries that name no http or https address, as
// written, beside them.
struct LinkHeaderCanonicals {
    std::vector<std::string> addresses;
    std::vector<std::string> unusable;
};
LinkHeaderCanonicals readLinkHeaderCanonicals(std::string_view value, const URL& base);

} // namespace talvix
