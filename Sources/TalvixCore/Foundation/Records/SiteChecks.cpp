/*
 * Converts a crawl's site-wide checks to and from JSON. Writing is uniform, but reading is strict
 * for one AI crawler's access and forgiving for the checks around it, so a record that lacks some
 * keys still loads.
 */
#include "TalvixCore/Foundation/Records/SiteChecks.h"

namespace talvix {

template <json::JsonType J> void to_json(J& result, const SiteChecks::AIAccess& access)
{
    J out = J::object();
    out["agent"] = access.agent;
    out["owner"] = access.owner;
    out["purpose"] = access.purpose;
    out["access"] = access.access;
    result = std::move(out);
}
template void to_json(json::Json&, const SiteChecks::AIAccess&);
template void to_json(json::OrderedJson&, const SiteChecks::AIAccess&);

// Strict on purpose of the list that holds it: one entry without a key fails here, and the lenient
// read of "ai" below then yields an empty list instead of a partial one.
void from_json(const json::Json& in, SiteChecks::AIAccess& access)
{
    access.agent = json::required<std::string>(in, "agent");
    access.owner = json::required<std::string>(in, "owner");
    access.purpose = json::required<std::string>(in, "purpose");
    access.access = json::required<std::string>(in, "access");
}

template <json::JsonType J> void to_json(J& result, const SiteChecks& checks)
{
    J out = J::object();
    out["robotsText"] = checks.robotsText;
    out["ai"] = checks.ai;
    out["llmsTxt"] = checks.llmsTxt;
    out["llmsFullTxt"] = checks.llmsFullTxt;
    out["robotsFindings"] = checks.robotsFindings;
    out["robotsContentType"] = checks.robotsContentType;
    // Left out when robots.txt answered; reading gives the empty text back for the missing key, so
    // the round trip still compares equal.
    if (!checks.robotsError.empty()) out["robotsError"] = checks.robotsError;
    result = std::move(out);
}
template void to_json(json::Json&, const SiteChecks&);
template void to_json(json::OrderedJson&, const SiteChecks&);

void from_json(const json::Json& in, SiteChecks& checks)
{
    // No key is required below, so this is the one test that an object was given at all: {}
    // decodes to blank checks, an array or a string is reported as a failure.
    if (!in.is_object()) json::fail("site checks", "an object");
    checks.robotsText = json::valueOr<std::string>(in, "robotsText", {});
    checks.ai = json::lenient<std::vector<SiteChecks::AIAccess>>(in, "ai", {});
    checks.llmsTxt = json::valueOr<std::string>(in, "llmsTxt", {});
    checks.llmsFullTxt = json::valueOr<std::string>(in, "llmsFullTxt", {});
    checks.robotsFindings = json::lenient<std::vector<RobotsLintFinding>>(in, "robotsFindings", {});
    checks.robotsContentType = json::valueOr<std::string>(in, "robotsContentType", {});
    checks.robotsError = json::valueOr<std::string>(in, "robotsError", {});
}

} // namespace talvix
