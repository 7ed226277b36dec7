#pragma once

#include <string>

#include "TalvixCore/Foundation/Records/Severity.h"
#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// One finding on one URL. Within a crawl an address carries each issue type at most once; the
// store keys issues by crawl, `url` and `type`.
struct SEOIssue {
    // The issue's name and type key ("Missing canonical"), compared as exact text.
    std::string type;
    Severity severity = Severity::info;
    std::string category;
    std::string url;
    std::string explanation;
    // What was found on this URL; may be empty.
    std::string evidence;
    std::string fix;

    SEOIssue() = default;
    SEOIssue(std::string type, Severity severity, std::string category, std::string url, std::string explanation,
             std::string evidence, std::string fix);

    // `url` + "|" + `type`, unescaped.
    std::string id() const { return url + "|" + type; }

    bool operator==(const SEOIssue&) const = default;
};

// JSON: the seven keys as strings, all required; the severity must be one of its three texts.
template <json::JsonType J> void to_json(J& out, const SEOIssue& issue);
void from_json(const json::Json& in, SEOIssue& issue);

} // namespace talvix
