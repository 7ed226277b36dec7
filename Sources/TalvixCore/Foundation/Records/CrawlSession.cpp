/*
 * Builds a crawl session and converts it to and from the JSON it is stored as. The two conversions
 * mirror each other: a key that `to_json` leaves out must be one that `from_json` can do without,
 * so a new field needs a line in both and a reading that copes with sessions stored before it.
 */
#include "TalvixCore/Foundation/Records/CrawlSession.h"

namespace talvix {

// Fields without a parameter keep the defaults of their declarations, so a new session has no end
// and a `robotsStatus` of "Not checked".
CrawlSession::CrawlSession(std::string id, std::string seed, Date started, CrawlState state, CrawlSettings settings)
    : id(std::move(id)), seed(std::move(seed)), started(started), state(state), settings(std::move(settings))
{
}

template <json::JsonType J> void to_json(J& result, const CrawlSession& session)
{
    // Filled apart and moved into `result` last, so the caller's value is replaced only once the
    // object is complete.
    J out = J::object();
    out["id"] = session.id;
    out["seed"] = session.seed;
    out["started"] = session.started;
    json::putOptional(out, "ended", session.ended);
    out["state"] = session.state;
    out["settings"] = session.settings;
    out["robotsStatus"] = session.robotsStatus;
    out["sitemapCount"] = session.sitemapCount;
    json::putOptional(out, "site", session.site);
    out["listMode"] = session.listMode;
    out["listSitemaps"] = session.listSitemaps;
    json::putOptional(out, "pageLimitReached", session.pageLimitReached);
    json::putOptional(out, "failure", session.failure);
    // Left out when false, which `from_json` reads back as false.
    if (session.nothingAnswered) out["nothingAnswered"] = true;
    if (!session.renderingChanges.empty()) out["renderingChanges"] = session.renderingChanges;
    result = std::move(out);
}
// The template's body is in this source file, so each JSON type it is used with needs an
// instantiation here, or linking fails.
template void to_json(json::Json&, const CrawlSession&);
template void to_json(json::OrderedJson&, const CrawlSession&);

void from_json(const json::Json& in, CrawlSession& session)
{
    // Every field is assigned, so nothing of what `session` held before survives a full read.
    session.id = json::required<std::string>(in, "id");
    session.seed = json::required<std::string>(in, "seed");
    session.started = json::required<Date>(in, "started");
    session.ended = json::optional<Date>(in, "ended");
    session.state = json::required<CrawlState>(in, "state");
    session.settings = json::required<CrawlSettings>(in, "settings");
    session.robotsStatus = json::valueOr<std::string>(in, "robotsStatus", "Not checked");
    session.sitemapCount = json::valueOr<std::int64_t>(in, "sitemapCount", 0);
    // Site facts are a convenience of the screens; a session is never lost over them.
    session.site = json::lenientOptional<SiteChecks>(in, "site");
    session.listMode = json::valueOr(in, "listMode", false);
    session.listSitemaps = json::valueOr<std::vector<std::string>>(in, "listSitemaps", {});
    session.pageLimitReached = json::optional<std::int64_t>(in, "pageLimitReached");
    session.failure = json::optional<std::string>(in, "failure");
    session.nothingAnswered = json::valueOr(in, "nothingAnswered", false);
    // A note on how the crawl ran, as the site facts are: a session is never lost over it.
    session.renderingChanges = json::lenient<std::vector<RenderingChange>>(in, "renderingChanges", {});
}

} // namespace talvix
