#pragma once

#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/RobotsLintFinding.h"
#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// The facts about a whole site that a crawl gathers once: its robots.txt (text, content type and
// lint findings), the status of its llms.txt files, and how each known AI crawler may access it.
struct SiteChecks {
    // One AI crawler's access to the site under its robots.txt.
    struct AIAccess {
        std::string agent;   // user-agent token, the identity in lists
        std::string owner;   // the company that runs it
        std::string purpose; // what it fetches pages for
        std::string access;  // "allowed", "blocked" or "partly blocked"

        const std::string& id() const { return agent; }
        bool operator==(const AIAccess&) const = default;
    };

    std::string robotsText;
    std::vector<AIAccess> ai;
    // Status texts of /llms.txt and /llms-full.txt, not their contents.
    std::string llmsTxt;
    std::string llmsFullTxt;
    std::vector<RobotsLintFinding> robotsFindings;
    // The lower-cased Content-Type of the robots.txt answer; empty when absent.
    std::string robotsContentType;
    // Why robots.txt could not be read at all ("The server refused the connection."); empty when
    // it answered.
    std::string robotsError;

    bool operator==(const SiteChecks&) const = default;
};

// JSON: the first six keys always written, "robotsError" only when not empty. Decoding: missing or null keys take their
// blank value; a text key of the wrong type fails; a bad `ai` or `robotsFindings` list (one bad element included) is
// empty.
template <json::JsonType J> void to_json(J& out, const SiteChecks& checks);
void from_json(const json::Json& in, SiteChecks& checks);

// JSON of one access: the four keys, all required.
template <json::JsonType J> void to_json(J& out, const SiteChecks::AIAccess& access);
void from_json(const json::Json& in, SiteChecks::AIAccess& access);

} // namespace talvix
