/*
 * Weighs the robots.txt text held in the live session against a sample of crawled addresses. The
 * full result goes into that session, and a single notice naming just the restricted crawlers goes
 * to the store. The session is not saved here, so the result reaches the store only if the session
 * is saved afterwards.
 */
#include "TalvixCore/Crawl/CrawlEngine/SiteChecksPhase.h"

#include "TalvixCore/Analysis/Analyzer/AICrawlers.h"
#include "TalvixCore/Crawl/CrawlEngine/CrawlRuntime.h"

namespace talvix {

namespace {
constexpr std::int64_t sampleSize = 300;
} // namespace

void siteChecks(CrawlRuntime& runtime, const CrawlSession& session)
{
    const auto start = URL::parse(session.seed);
    if (!start) return;
    // Without a current session or site checks the text is empty, and the evaluation still runs on
    // it.
    const std::string robots = runtime.locked([](EngineState& state) {
        return state.current && state.current->site ? state.current->site->robotsText : std::string();
    });
    std::vector<URL> sample;
    for (const auto& text : runtime.store().sampleURLs(session.id, sampleSize)) {
        if (auto url = URL::parse(text)) sample.push_back(std::move(*url));
    }
    auto access = AICrawlers::access(robots, *start, sample);

    runtime.locked([&](EngineState& state) {
        if (!state.current) return;
        SiteChecks& site = state.current->site ? *state.current->site : state.current->site.emplace();
        site.ai = access;
    });

    std::string evidence;
    for (const auto& crawler : access) {
        // Any value but "allowed" counts as restricted and is quoted after the agent's name; when
        // nothing is quoted, no notice is written.
        if (crawler.access == "allowed") continue;
        if (!evidence.empty()) evidence += ", ";
        evidence += crawler.agent + " (" + crawler.access + ")";
    }
    if (evidence.empty()) return;
    runtime.store().insertIssue(
        session.id,
        SEOIssue("AI crawlers restricted", Severity::info, "AI and answers", session.seed,
                 "robots.txt blocks some AI crawlers from some or all of the site. That may be intentional; "
                 "blocked crawlers can't read pages for AI answers or training.",
                 evidence, "Review which AI crawlers should be allowed, then adjust robots.txt."));
}

} // namespace talvix
