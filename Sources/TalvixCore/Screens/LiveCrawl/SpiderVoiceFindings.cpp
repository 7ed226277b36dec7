/*
 * Picks at most one remark per call from the figures of a running crawl. The status counts are
 * summed into a few response figures, then the candidate findings are listed in order of
 * precedence, each with its condition already evaluated and its sentence still unwritten. The
 * first one that holds and has not been spoken wins; its id and time go into `said` and
 * `lastFindingAt`, which gate the calls after it. The order of the list therefore matters: a
 * finding further down waits while one above it still has something to say.
 */
#include <cmath>
#include <functional>

#include "TalvixCore/Foundation/Formatting/FindingCountText.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Screens/LiveCrawl/SpiderVoice.h"

namespace talvix {
namespace {

// The response counts the findings speak of, from the finished fetches per status.
struct ResponseFigures {
    std::int64_t total = 0;
    std::int64_t permanent = 0; // 301, 308
    std::int64_t temporary = 0; // 302, 303, 307
    std::int64_t missing = 0;   // 404, 410
    std::int64_t refused = 0;   // 401, 403
    std::int64_t clientErrors = 0;
    std::int64_t serverErrors = 0;

    // The fields overlap on purpose: a 404 adds to `total`, `missing` and `clientErrors`, while a
    // 200 or 304 adds to `total` alone. They must not be summed to get a total.
    explicit ResponseFigures(const std::map<int, std::int64_t>& codes)
    {
        for (const auto& [status, count] : codes) {
            total += count;
            if (status == 301 || status == 308) permanent += count;
            if (status == 302 || status == 303 || status == 307) temporary += count;
            if (status == 404 || status == 410) missing += count;
            if (status == 401 || status == 403) refused += count;
            if (status >= 400 && status <= 499) clientErrors += count;
            if (status >= 500 && status <= 599) serverErrors += count;
        }
    }

    // The share of all responses as a whole percentage, at least 1.
    std::string share(std::int64_t part) const
    {
        // The divisor is at least 1, so an empty crawl does not divide by zero. 25 of 400 gives
        // 6.25 and reads "6%"; 3 of 1,000 rounds to 0 and is lifted to "1%", so a sentence never
        // claims 0% of something it just counted.
        const double percent = static_cast<double>(part) / static_cast<double>(std::max<std::int64_t>(total, 1)) * 100;
        return std::to_string(std::max<std::int64_t>(static_cast<std::int64_t>(std::round(percent)), 1)) + "%";
    }
};

// One candidate remark. The id is what `said` remembers, so renaming one, or sharing it between
// two findings, changes what counts as already spoken.
struct Finding {
    std::string id;
    bool holds = false;
    // Deferred, so that text is built just for the finding chosen, and may rely on whatever
    // `holds` has checked.
    std::function<std::string()> sentence;
};

// An absent type counts as 0, so thresholds of 1 or more simply fail. The type must match the
// group's text exactly, letter for letter.
std::int64_t groupCount(const std::vector<IssueGroup>& groups, std::string_view type)
{
    for (const IssueGroup& group : groups)
        if (group.type == type) return group.count;
    return 0;
}

// Suits words that take a plain "s"; 0 gets the plural as well.
std::string plural(std::int64_t count, std::string_view word)
{
    return std::string(word) + (count == 1 ? "" : "s");
}

} // namespace

std::optional<VoiceNote> SpiderVoice::notice(double t, const CrawlSummary& summary,
                                             const std::map<int, std::int64_t>& codes,
                                             const std::vector<IssueGroup>& groups,
                                             const std::optional<MetricSample>& latest, const CrawlSession& session)
{
    // A finding at 30 s keeps the calls up to 41 s silent and lets one at 42 s through. Before the
    // first finding the last time is minus infinity, so the difference is infinite and passes.
    if (t - lastFindingAt < findingSpacing) return std::nullopt;

    const ResponseFigures codesSeen(codes);
    const CrawlSettings& settings = session.settings;
    const auto grouped = [this](std::int64_t value) { return groupedNumber(value, locale); };
    const auto group = [&groups](std::string_view type) { return groupCount(groups, type); };
    // Both flags are read before anything is spoken in this call, so a follow-up finding can come
    // no earlier than the call after its first remark.
    const bool spoke404 = said.contains("404");
    const bool spokePermanent = said.contains("permanent");

    std::vector<Finding> findings;
    // Added only when sitemaps are in use and one response has been counted, hence the plain
    // `true`. It stands first, so it precedes the other findings. Zero sitemap files also leads to
    // a remark, and as the id is spoken once, the number in the sentence stays the one known at
    // that moment.
    if (settings.useSitemaps && !session.listMode && codesSeen.total >= 1) {
        findings.push_back({"sitemaps", true, [&] {
                                const std::int64_t files = session.sitemapCount;
                                if (files >= 1)
                                    return "Read " + grouped(files) + " " + plural(files, "sitemap file") +
                                           ". I’ll check the URLs they list after the pages I reach through links.";
                                return std::string("No XML sitemap in robots.txt or at /sitemap.xml, so I’m finding "
                                                   "pages through links alone.");
                            }});
    }
    findings.push_back({"loop", group("Redirect loop") >= 1, [] {
                            return std::string(
                                "Found a redirect loop. Those URLs never load, for visitors or for search engines.");
                        }});
    findings.push_back({"server", codesSeen.serverErrors >= 3, [&] {
                            std::string text = grouped(codesSeen.serverErrors) + " server errors (5xx) so far. ";
                            // With no retries configured the sentence is left out; 1 reads "once",
                            // 3 reads "3 times".
                            if (const int retries = settings.retries; retries >= 1)
                                text += "I retry each one " +
                                        (retries == 1 ? std::string("once") : std::to_string(retries) + " times") +
                                        " before recording it. ";
                            return text + "If they keep happening, the server logs will say why.";
                        }});
    findings.push_back({"404", codesSeen.missing >= 5, [&] {
                            return grouped(codesSeen.missing) +
                                   " URLs return 404 so far. The Pages view shows which pages link to them.";
                        }});
    // A follow-up to "404" that needs both a number and a share: 25 missing of 400 passes, as 5%
    // is 20, but 25 of 600 does not, as 5% is 30. Requiring the first remark keeps the stronger
    // wording from being heard before the milder one.
    findings.push_back({"404-many",
                        spoke404 && codesSeen.missing >= 25 &&
                            static_cast<double>(codesSeen.missing) >= 0.05 * static_cast<double>(codesSeen.total),
                        [&] {
                            return "That’s a lot of 404s: " + grouped(codesSeen.missing) + ", about " +
                                   codesSeen.share(codesSeen.missing) +
                                   " of what I’ve checked. Broken internal links are worth fixing first; they cost "
                                   "visitors and crawl time.";
                        }});
    // These responses are client errors too, so even one of them rules out "clean" below.
    findings.push_back({"refused", codesSeen.refused >= 5, [&] {
                            return grouped(codesSeen.refused) +
                                   " responses refused access (401/403). Some servers turn crawlers away by user "
                                   "agent or request rate.";
                        }});
    findings.push_back({"noindex-sitemap", group("Noindex in sitemap") >= 1, [&] {
                            return "The sitemap lists pages marked noindex (" + grouped(group("Noindex in sitemap")) +
                                   " so far). Sitemaps should list only pages you want indexed.";
                        }});
    findings.push_back({"permanent", codesSeen.permanent >= 10, [&] {
                            return "I’ve followed " + grouped(codesSeen.permanent) +
                                   " permanent redirects (301/308). Fine for moved pages, though internal links "
                                   "should point straight at the final URL.";
                        }});
    // Works like "404-many", with a higher bar: 50 of 300 passes, as 15% is 45, while 50 of 400
    // falls short of 60.
    findings.push_back({"permanent-many",
                        spokePermanent && codesSeen.permanent >= 50 &&
                            static_cast<double>(codesSeen.permanent) >= 0.15 * static_cast<double>(codesSeen.total),
                        [&] {
                            return "Redirects are piling up: " + codesSeen.share(codesSeen.permanent) +
                                   " of responses so far. Linking to the final URLs saves a hop on every visit.";
                        }});
    findings.push_back({"temporary", codesSeen.temporary >= 5, [&] {
                            return grouped(codesSeen.temporary) +
                                   " temporary redirects (302/303/307). If those moves are permanent, a 301 or 308 "
                                   "tells search engines to index the new URL.";
                        }});
    findings.push_back({"chain", group("Redirect chain") >= 3, [&] {
                            return grouped(group("Redirect chain")) +
                                   " redirect chains: more than one hop before the final page. Each hop is another "
                                   "round trip.";
                        }});
    findings.push_back({"soft404", group("Possible soft 404") >= 3, [&] {
                            return grouped(group("Possible soft 404")) +
                                   " pages read like “not found” pages but return 200. Search engines may treat them "
                                   "as soft 404s.";
                        }});
    findings.push_back({"mixed", group("Mixed content") >= 1, [&] {
                            return "Spotted HTTPS pages loading files over plain HTTP (" +
                                   grouped(group("Mixed content")) + " so far). Browsers block or flag those.";
                        }});
    findings.push_back({"title", group("Missing title") >= 5, [&] {
                            return grouped(group("Missing title")) +
                                   " pages have no title. It’s the headline search results show, so it’s worth "
                                   "filling in.";
                        }});
    // The setting is part of the condition because the sentence says robots.txt is being obeyed.
    findings.push_back({"blocked", settings.respectRobots && summary.blocked >= 10, [&] {
                            return "robots.txt keeps me out of " + grouped(summary.blocked) +
                                   " URLs so far. I list them without fetching them.";
                        }});
    findings.push_back({"deep", summary.maxDepth >= 6, [&] {
                            return "Some pages sit " + grouped(summary.maxDepth) +
                                   " clicks from the start page. Pages that deep tend to be found and refreshed less "
                                   "often.";
                        }});
    // `latest` is tested first, so a crawl without a sample is never dereferenced; the sentence
    // reads it again, but runs only if this condition held. The 50 crawled pages keep a few slow
    // early responses from deciding it.
    findings.push_back({"slow", latest && latest->crawled >= 50 && latest->p90 >= 2, [&] {
                            return "One in ten responses takes over " + Studio::ms(latest->p90, locale) +
                                   ". Advanced › Timing shows how that’s changing.";
                        }});
    // 6,000 found with 600 crawled holds, with 601 it does not. The condition can lapse as
    // crawling catches up, so if other findings take the turns until then, this one goes unspoken.
    findings.push_back({"big", summary.discovered >= 5000 && summary.discovered >= 10 * summary.crawled, [&] {
                            return grouped(summary.discovered) +
                                   " URLs found and counting. This is a big site, so I’ll keep a steady, polite pace.";
                        }});
    // Redirects do not spoil this, only statuses from 400 to 599. Once spoken it is not taken back
    // when errors turn up later.
    findings.push_back({"clean", codesSeen.total >= 200 && codesSeen.clientErrors == 0 && codesSeen.serverErrors == 0,
                        [&] { return grouped(codesSeen.total) + " responses and not a single error yet. Tidy."; }});
    // Critical issues without a sentence of their own come last, in the order of `groups`. The two
    // types skipped have their own findings above and would otherwise be spoken twice.
    for (const IssueGroup& issueGroup : groups) {
        if (issueGroup.severity != "critical" || issueGroup.type == "Redirect loop" ||
            issueGroup.type == "Noindex in sitemap")
            continue;
        // The prefix keeps an issue type from colliding with the fixed ids and gives each type one
        // remark per crawl. The lambda refers to the element inside `groups`, not a copy, which
        // stays valid because the sentence is written before this call returns.
        findings.push_back({"issue:" + issueGroup.type, true, [&] {
                                if (!FindingCountText::hasFigure(issueGroup))
                                    return "Noted “" + issueGroup.type + "” about the site. It’s listed under Issues.";
                                return "Noted “" + issueGroup.type + "” on " + grouped(issueGroup.count) + " " +
                                       FindingCountText::unit(issueGroup) + ". It’s listed under Issues.";
                            }});
    }

    // One finding is spoken per call and the rest stay unmarked, so when several hold at once they
    // come out one by one, each worded with the figures of its own call. A finding that does not
    // hold now may still be spoken later. If none qualifies, the time is left alone and the next
    // call may speak at once.
    for (const Finding& finding : findings) {
        if (said.contains(finding.id) || !finding.holds) continue;
        said.insert(finding.id);
        lastFindingAt = t;
        return VoiceNote{t, finding.sentence(), std::nullopt};
    }
    return std::nullopt;
}

} // namespace talvix
