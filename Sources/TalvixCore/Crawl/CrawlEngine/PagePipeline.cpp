/*
 * Takes one claimed page from its address to its saved record and the events about it. A page that
 * is not to be fetched is settled at once; otherwise its redirects are followed hop by hop and the
 * final answer is analysed. The page record is passed along by reference and gathers the outcome
 * in its state, error and response fields. The last step judges the links against the shared
 * scope, saves, and only then emits. A page's own failure is written on its record and still gets
 * saved, while a stop or a database failure leaves as an exception and skips the saving.
 */
#include "TalvixCore/Crawl/CrawlEngine/PagePipeline.h"

#include <algorithm>
#include <set>

#include "TalvixCore/Analysis/Analyzer/HTMLAnalyzer.h"
#include "TalvixCore/Crawl/CrawlEngine/CrawlRuntime.h"
#include "TalvixCore/Crawl/CrawlEngine/LinkDiscovery.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Web/HTTPClient/HTMLDecoding.h"
#include "TalvixCore/Web/HTTPClient/HeaderRobots.h"
#include "TalvixCore/Web/HTTPClient/ResponseHeaderFacts.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {

namespace {

constexpr std::size_t hopLimit = 15;
const char* const cutBodyMessage = "Response exceeded 8 MB; HTML analysis omitted.";

// Inside a handler: the user-readable text of the failure in hand.
std::string describeCurrent()
{
    // Rethrows the exception being handled so that it can be sorted by type. Outside a handler
    // this statement would end the program, which is why these helpers may be called only from a
    // catch block.
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown error";
    }
}

// Inside a handler: whether the failure in hand means the crawl is being stopped.
bool cancelledNow(const std::stop_token& stop)
{
    // Once a stop is requested, any failure counts as part of it, whatever its type, so an
    // interrupted request is not recorded as a page error.
    if (stop.stop_requested()) return true;
    try {
        throw;
    } catch (const Cancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Inside a handler: whether the failure in hand is the store's, which ends the crawl rather than
// the page.
bool storeFailedNow()
{
    try {
        throw;
    } catch (const TalvixError& error) {
        // Other kinds of TalvixError, such as the redirect errors thrown in this pipeline, belong
        // to the page and answer false.
        return error.kind() == TalvixError::Kind::database;
    } catch (...) {
        return false;
    }
}

} // namespace

// Each early exit also goes through complete, because that is where the claim's row is saved with
// its final state. The address, trap and depth tests come before any request is made.
void PagePipeline::process(CrawlStore::Claim claim, const CrawlSession& session, std::stop_token stop)
{
    PageRecord page = std::move(claim.page);
    const Claimed claimed{claim.resource, claim.commit};
    const auto address = URL::parse(page.url);
    if (!address) {
        // The store hands out only normalised addresses; a row that still does not parse is
        // settled as an error so that the crawl can drain instead of waiting for it forever.
        page.state = "error";
        page.error = "The address is not a valid web address.";
        complete(std::move(page), {}, session, claimed);
        return;
    }
    if (const auto reason = URLNormalizer::trapReason(*address)) {
        page.state = "skipped";
        page.error = *reason;
        complete(std::move(page), {}, session, claimed);
        return;
    }
    // The limit itself is still crawled: with a maximum of 3, a page at depth 3 is fetched and one
    // at depth 4 is skipped.
    if (const auto& maxDepth = session.settings.maxDepth; maxDepth && page.depth > *maxDepth) {
        page.state = "skipped";
        page.error = "Maximum crawl depth " + std::to_string(*maxDepth);
        complete(std::move(page), {}, session, claimed);
        return;
    }
    auto links = fetchAndAnalyse(page, session, stop, claimed);
    complete(std::move(page), std::move(links), session, claimed);
}

// Returns the links found and fills in `page` on the way. An empty list can also mean a blocked or
// failed page, so the page's state tells the cases apart.
std::vector<PageLink> PagePipeline::fetchAndAnalyse(PageRecord& page, const CrawlSession& session, std::stop_token stop,
                                                    Claimed claimed)
{
    // The address is known to parse, since process settles the page and returns when it does not.
    URL current = *URL::parse(page.url);
    std::set<std::string> visited;
    // Attempts stored with the page are carried on, so the count covers earlier claims as well.
    std::int64_t attempts = page.attempts.value_or(0);
    int firstStatus = 0;
    bool firstHop = true;
    bool announced = false;
    try {
        for (;;) {
            throwIfStopped(stop);
            // For A to B to A, the second A is refused here, before it is requested again.
            if (!visited.insert(current.string()).second) throw TalvixError::crawl("Redirect loop detected");
            // Fifteen redirects are followed. The sixteenth is still recorded on the page, but its
            // target is not requested.
            if (page.redirects.size() > hopLimit) throw TalvixError::crawl("Redirect hop limit (15) exceeded");

            // Asked even when robots.txt is not respected: its crawl-delay paces the origin.
            const auto policy = runtime_.policy(current, stop);
            // Tested anew for each hop, as a redirect can lead to an origin with other rules. The
            // final address then names the hop that was refused.
            if (session.settings.respectRobots && !policy->allows(current)) {
                page.state = "blocked";
                page.finalURL = current.string();
                return {};
            }
            runtime_.throttle(current, policy->delay, stop);
            runtime_.store().markRequest(session.id, page.url);
            // Done once per page however many hops follow, and the event carries the page's own
            // address, which the finishing event has to match.
            if (!announced) {
                // A claim that a failed commit undid is another worker's to fetch.
                runtime_.store().confirmClaim(claimed.commit);
                runtime_.emit(CrawlEvent::fetchStarted(page.url, claimed.file));
                announced = true;
            }
            auto [result, tries] = runtime_.fetch(current, session.settings.retries, policy->delay, stop);

            // The tries of all hops add up: one for a redirect and three for its target make four.
            attempts += tries;
            page.attempts = attempts;
            // A 301 that leads to a 200 gives status 301 and final status 200; the fields below
            // are overwritten at each hop and end up describing the last answer.
            page.status = firstHop ? result.status : firstStatus;
            page.finalStatus = result.status;
            page.finalURL = current.string();
            page.contentType = result.contentType();
            page.responseTime = result.duration;
            page.ttfb = result.ttfb;
            page.bytes = result.bytes;

            // A 3xx answer without a usable location, such as a 304, falls through and is treated
            // as the final answer.
            if (result.status >= 300 && result.status <= 399) {
                if (const auto location = result.header("location")) {
                    if (auto target = URLNormalizer::normalize(*location, current)) {
                        page.redirects.push_back(target->string());
                        if (firstHop) firstStatus = result.status;
                        firstHop = false;
                        current = std::move(*target);
                        continue;
                    }
                }
            }
            return analyseFinal(page, result, current, session, stop);
        }
    } catch (...) {
        // The order matters: a stop comes first, then a store failure, and only what remains is
        // blamed on the page.
        if (cancelledNow(stop)) throw Cancelled();
        if (storeFailedNow()) throw;
        page.state = "error";
        page.error = describeCurrent();
        return {};
    }
}

// Reads the last answer of the redirect chain. Any status counts as done here, a 404 included; the
// state turns to error only when decoding or analysis fails.
std::vector<PageLink> PagePipeline::analyseFinal(PageRecord& page, const HTTPResult& result, const URL& address,
                                                 const CrawlSession& session, std::stop_token stop)
{
    page.state = "done";
    recordResponseHeaders(result.headers, page);
    page.xRobots = std::string(result.header("x-robots-tag").value_or(""));
    page.robots = applicableRobots(page.xRobots);

    std::vector<PageLink> links;
    // A cut body is not analysed, but the page stays done and its Link header is still read below.
    if (result.truncated) {
        page.error = cutBodyMessage;
    } else if (page.isHTML()) {
        // Declared outside the try block because the rendering step needs the decoded text
        // afterwards.
        std::string html;
        try {
            html = decodeHTML(result.data, page.contentType);
            links = HTMLAnalyzer::analyze(html, page, session.settings.customRules);
        } catch (...) {
            if (cancelledNow(stop)) throw Cancelled();
            page.state = "error";
            page.error = describeCurrent();
            return {};
        }
        renderIfWanted(page, links, html, address, session, stop);
    }

    if (const auto header = result.header("link")) {
        auto canonicals = readLinkHeaderCanonicals(*header, address);
        for (auto& canonical : canonicals.addresses) {
            // Copied into the page first, as the next line moves the text into the link.
            page.canonicals.push_back(canonical);
            links.emplace_back(std::move(canonical), "", "canonical", false, "");
        }
        if (!canonicals.unusable.empty()) {
            if (!page.extras) page.extras.emplace();
            for (auto& written : canonicals.unusable)
                page.extras->unusableCanonicals.push_back({"HTTP Link header", std::move(written)});
        }
    }
    return links;
}

// Saves a page in whatever state it has reached. Scope, links and counts have to be settled first,
// since the findings and the stored rows are built from them.
void PagePipeline::complete(PageRecord page, std::vector<PageLink> links, const CrawlSession& session, Claimed claimed)
{
    // A seed that redirects (to https, to another host name) moves the crawl's scope to where
    // it landed before its links are judged against it.
    const auto landed = page.url == session.seed && page.state == "done" ? URL::parse(page.finalURL) : std::nullopt;
    // The scope is copied out under the lock, so link discovery and the store call run without
    // holding it. If the crawl has none yet, the page's own address serves.
    const auto scope = runtime_.locked([&](EngineState& state) {
        if (landed) state.scope = *landed;
        return state.scope ? state.scope : URL::parse(page.url);
    });
    // A redirected page contributes no links of its own content; its final address is offered.
    if (!page.redirects.empty()) links.clear();

    // Without any address to judge scope by (a row that does not parse) nothing is in scope.
    auto discovered = scope ? discoverLinks(page, links, session, *scope) : DiscoveredLinks{};
    page.outbound = discovered.outbound;
    if (page.extras) page.extras->externalLinks = discovered.externalCount;
    // Worked out after the link counts are set, so that the findings are judged on the complete
    // record.
    const auto issues = HTMLAnalyzer::issues(page);

    const auto saved =
        runtime_.store().savePage(session.id, page, discovered.stored, issues, discovered.offers, claimed.commit);
    const auto& outcomes = saved.offers;

    // The page is saved: its events go out whatever becomes of the notice below.
    runtime_.locked([&](EngineState& state) {
        // Outcomes and offers are matched by position, so the loop ends with the shorter list.
        for (std::size_t index = 0; index < outcomes.size() && index < discovered.offers.size(); ++index) {
            // Addresses with another outcome are not announced, which keeps them out of the
            // discovered events.
            if (outcomes[index] != OfferOutcome::added) continue;
            const FrontierOffer& offer = discovered.offers[index];
            runtime_.emit(state,
                          CrawlEvent::discovered(offer.url, offer.parent, static_cast<int>(offer.depth), offer.source));
        }
        // Emitted in the same locked step as the discoveries and after them, so the page's new
        // addresses are announced before its finish.
        FetchedPage fetched = FetchedPage::of(page, CrawlFigures::issues(issues));
        fetched.file = claimed.file;
        runtime_.emit(state, CrawlEvent::fetchFinished(std::move(fetched), saved.sequence));
    });
    runtime_.notifyChanged();

    const FrontierOffer* lastSuppressed = nullptr;
    for (std::size_t index = 0; index < outcomes.size() && index < discovered.offers.size(); ++index) {
        // Only the last one is kept, so a page with five suppressed variants gets one notice, not
        // five.
        if (outcomes[index] == OfferOutcome::suppressed) lastSuppressed = &discovered.offers[index];
    }
    if (lastSuppressed) {
        runtime_.store().insertIssue(
            session.id, SEOIssue("Query variant safeguard", Severity::info, "Crawl", page.url,
                                 "Discovery of further query variants of one path was suppressed to avoid a "
                                 "crawler trap.",
                                 lastSuppressed->url, "Review faceted navigation and the per-path variant setting."));
    }
}

} // namespace talvix
