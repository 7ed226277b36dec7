/*
 * Collects the facts about a site that a crawl needs before its pages. The order matters: the
 * robots.txt policy comes first because its sitemap lines feed the list of sitemaps to read, and
 * the session is saved only after the sitemaps and both llms files have been tried. Decisions rest
 * on a snapshot taken at the start, while results go into the live session, from which a fresh
 * copy is stored. The two site notices are then settled from that copy.
 */
#include "TalvixCore/Crawl/CrawlEngine/SiteBootstrap.h"

#include "TalvixCore/Crawl/CrawlEngine/CrawlRuntime.h"
#include "TalvixCore/Foundation/Formatting/FileSizeText.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {

namespace {

constexpr std::size_t llmsBodyLimit = 2'000'000;

// The status text of /llms.txt or /llms-full.txt: whether the site publishes it, not its text.
std::string llmsStatus(CrawlRuntime& runtime, const URL& address, std::stop_token stop)
{
    try {
        runtime.throttle(address, 0, stop);
        const HTTPResult result = runtime.client()->fetch(address, llmsBodyLimit, "GET", false, stop);
        // A 200 with a body gives the status, a dot and the size; a 404, or a 200 with an empty
        // body, gives the status alone.
        std::string text = "HTTP " + std::to_string(result.status);
        // Stored with the crawl, so written the same in every locale.
        if (result.status >= 200 && result.status <= 299 && !result.data.empty()) {
            text += " \xC2\xB7 " + fileSizeText(static_cast<std::int64_t>(result.data.size()), std::locale::classic());
        }
        return text;
    } catch (const Cancelled&) {
        // Has to come before the catch-all, which would otherwise turn a stopped crawl into the
        // status "Unavailable".
        throw;
    } catch (...) {
        // A stop can also surface as some other exception, so the token decides whether this was a
        // cancellation or a failed fetch.
        if (stop.stop_requested()) throw Cancelled();
        return "Unavailable";
    }
}

// In list mode the listed sitemaps are the whole answer, even when there are none, and the
// `useSitemaps` setting is not consulted. Otherwise the default location is tried only when no
// robots.txt line gave a usable address; lines that cannot be normalised do not prevent it.
std::vector<SitemapSource> sitemapSources(const CrawlSession& snapshot, const RobotsPolicy& policy, const URL& seed)
{
    std::vector<SitemapSource> sources;
    if (snapshot.listMode) {
        for (const auto& text : snapshot.listSitemaps) {
            if (auto address = URL::parse(text)) sources.push_back({std::move(*address), "list"});
        }
        return sources;
    }
    if (!snapshot.settings.useSitemaps) return sources;
    for (const auto& line : policy.sitemaps) {
        if (auto address = URLNormalizer::normalize(line, seed)) sources.push_back({std::move(*address), "robots.txt"});
    }
    if (sources.empty()) {
        if (auto fallback = URL::parse(URLNormalizer::origin(seed) + "/sitemap.xml")) {
            sources.push_back({std::move(*fallback), "default location"});
        }
    }
    return sources;
}

} // namespace

void bootstrapSite(CrawlRuntime& runtime, std::stop_token stop)
{
    const auto snapshot = runtime.locked([](EngineState& state) { return state.current; });
    if (!snapshot) return;
    const auto seed = URL::parse(snapshot->seed);
    if (!seed) return;

    runtime.emit(CrawlEvent::preparing("Reading robots.txt"));
    const auto policy = runtime.policy(*seed, stop);

    // Normalised against the seed just as the sources are, because the reader later looks up a
    // sitemap's address here as a string.
    std::set<std::string> fromRobots;
    for (const auto& line : policy->sitemaps) {
        if (const auto address = URLNormalizer::normalize(line, *seed)) fromRobots.insert(address->string());
    }
    readSitemaps(runtime, sitemapSources(*snapshot, *policy, *seed), *seed, fromRobots,
                 snapshot->settings.includeSubdomains, stop);

    runtime.emit(CrawlEvent::preparing("Checking llms.txt"));
    std::optional<std::string> llms;
    std::optional<std::string> llmsFull;
    if (const auto address = URL::parse(URLNormalizer::origin(*seed) + "/llms.txt")) {
        llms = llmsStatus(runtime, *address, stop);
    }
    if (const auto address = URL::parse(URLNormalizer::origin(*seed) + "/llms-full.txt")) {
        llmsFull = llmsStatus(runtime, *address, stop);
    }

    // Runs after the sitemaps are read, so the returned copy includes their count. The store is
    // written from that copy, outside the locked call.
    const auto session = runtime.locked([&](EngineState& state) -> std::optional<CrawlSession> {
        if (!state.current) return std::nullopt;
        SiteChecks& site = state.current->site ? *state.current->site : state.current->site.emplace();
        // A value is assigned only if its address could be built; otherwise whatever the session
        // already held stays.
        if (llms) site.llmsTxt = *llms;
        if (llmsFull) site.llmsFullTxt = *llmsFull;
        return state.current;
    });
    if (session) runtime.store().saveSession(*session);

    // A resumed crawl that now reads a sitemap no longer holds its first run's finding.
    if (snapshot->settings.useSitemaps && session) {
        std::optional<SEOIssue> noSitemap;
        // The count covers indexes as well as URL sets, so one readable index is enough to
        // withhold the notice even if its children all fail.
        if (session->sitemapCount == 0)
            noSitemap = SEOIssue("No sitemap discovered", Severity::info, "Essentials", snapshot->seed,
                                 "No readable XML sitemap was found in robots.txt or /sitemap.xml.",
                                 "0 readable XML sitemaps", "Publish an XML sitemap and reference it from robots.txt.");
        runtime.store().replaceSiteFinding(snapshot->id, "No sitemap discovered", noSitemap);
    }
    // Written on the file it is about, beside its status, as the other robots.txt findings are:
    // on the start address it would read as that page's answer. A resumed crawl holds this run's
    // answer alone, also where an older build wrote the earlier one on the start address.
    std::optional<SEOIssue> robotsUnavailable;
    // The whole status text is compared, so "HTTP 204" raises the notice too, as does a session
    // that is gone.
    if (!session || session->robotsStatus != "HTTP 200")
        robotsUnavailable = SEOIssue("Robots.txt unavailable", Severity::info, "Essentials",
                                     URLNormalizer::origin(*seed) + "/robots.txt",
                                     "robots.txt did not return HTTP 200.", session ? session->robotsStatus : "Unknown",
                                     "Review the robots.txt response and intended crawl rules.");
    runtime.store().replaceSiteFinding(snapshot->id, "Robots.txt unavailable", robotsUnavailable);
}

} // namespace talvix
