/*
 * Works through a queue of sitemap addresses and turns them into stored file rows, stored entries
 * and frontier offers. Each address is checked against scope and robots.txt when its turn comes,
 * then fetched and parsed. An index puts its children at the back of the same queue, while a URL
 * set has its pages stored and offered in one call. Settings come from a copy of the session,
 * whereas the pause state and the sitemap count belong to the live one.
 */
#include <deque>

#include "TalvixCore/Crawl/CrawlEngine/CrawlRuntime.h"
#include "TalvixCore/Crawl/CrawlEngine/SiteBootstrap.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"
#include "TalvixCore/Web/XMLSitemaps/SitemapDocument.h"

namespace talvix {

namespace {

// 60 × 1024 × 1024 bytes. The "Larger than 60 MB" message below states the same limit, so the two
// must change together.
constexpr std::size_t sitemapBodyLimit = 62'914'560;
constexpr auto pausedPoll = std::chrono::milliseconds(200);
const char* const defaultLocation = "default location";

// The first address gets the plain text; the third reads "Reading sitemaps · 3 so far".
std::string preparingText(std::size_t seen)
{
    if (seen == 1) return "Reading the sitemap";
    return "Reading sitemaps \xC2\xB7 " + std::to_string(seen) + " so far";
}

// Holds the seed and the robots.txt set by reference, so both must outlive the reader.
class SitemapReader {
public:
    SitemapReader(CrawlRuntime& runtime, CrawlSession snapshot, const URL& seed,
                  const std::set<std::string>& fromRobots, bool subdomains, std::stop_token stop)
        : runtime_(runtime), snapshot_(std::move(snapshot)), seed_(seed), fromRobots_(fromRobots),
          subdomains_(subdomains), stop_(std::move(stop))
    {
    }

    void read(std::vector<SitemapSource> sources)
    {
        std::deque<SitemapSource> queue(std::make_move_iterator(sources.begin()),
                                        std::make_move_iterator(sources.end()));
        std::set<std::string> visited;
        while (!queue.empty()) {
            throwIfStopped(stop_);
            waitWhilePaused();
            SitemapSource source = std::move(queue.front());
            queue.pop_front();
            // Marking the address before it is fetched also ends the loop when two indexes name
            // each other.
            if (!visited.insert(source.address.string()).second) continue;
            runtime_.emit(CrawlEvent::preparing(preparingText(visited.size())));

            // Listed sitemaps may lie outside the seed's scope, so list mode skips this test.
            if (!snapshot_.listMode && !URLNormalizer::inScope(source.address, seed_, subdomains_)) continue;
            // Asked for per sitemap, since its address may belong to another origin than the seed.
            // It is needed even when robots rules are not respected, because its delay still paces
            // the fetch.
            const auto policy = runtime_.policy(source.address, stop_);
            if (snapshot_.settings.respectRobots && !policy->allows(source.address)) continue;
            try {
                readOne(source, policy->delay, queue);
            } catch (const Cancelled&) {
                throw;
            } catch (const std::exception& failure) {
                // An exception caused by a stop must end the run rather than be recorded as an
                // unreachable file. Other failures are saved with status 0 and the queue goes on.
                if (stop_.stop_requested()) throw Cancelled();
                // The default location is only a guess, so failing to fetch it leaves no row.
                if (source.label != defaultLocation) save(source, 0, "unreachable", 0, 0, failure.what());
            }
        }
    }

private:
    // The state is tested again after each wait, so a wait that ends while the crawl is still
    // paused leads to another. A missing session counts as not paused.
    void waitWhilePaused()
    {
        while (runtime_.locked(
            [](EngineState& state) { return state.current && state.current->state == CrawlState::paused; })) {
            runtime_.wait(pausedPoll, stop_, [](const EngineState& state) {
                return !state.current || state.current->state != CrawlState::paused;
            });
        }
    }

    void readOne(const SitemapSource& source, double delay, std::deque<SitemapSource>& queue)
    {
        runtime_.throttle(source.address, delay, stop_);
        const HTTPResult result = runtime_.client()->fetch(source.address, sitemapBodyLimit, "GET", true, stop_);
        if (result.status < 200 || result.status > 299) {
            if (source.label != defaultLocation) {
                save(source, result.status, "unreachable", 0, 0, "HTTP " + std::to_string(result.status));
            }
            return;
        }
        // A cut-off body is not parsed at all, so it is reported as too large rather than as
        // malformed.
        const auto document = result.truncated ? std::nullopt : SitemapDocument::parse(result.data);
        if (!document) {
            save(source, result.status, "unreadable", 0, static_cast<std::int64_t>(result.data.size()),
                 result.truncated ? "Larger than 60 MB" : SitemapDocument::problem(result.data));
            return;
        }
        // The size recorded is that of the unpacked document, or of the body as received when
        // unpacking yields nothing.
        const auto inflated = SitemapDocument::gunzip(result.data);
        save(source, result.status, document->isIndex ? "index" : "urlset",
             static_cast<std::int64_t>(document->entries.size()),
             static_cast<std::int64_t>(inflated ? inflated->size() : result.data.size()), "");
        // Reached only after a successful parse. An index with two readable children counts as 3,
        // and `bootstrapSite` takes 0 to mean that no sitemap was found.
        runtime_.locked([](EngineState& state) {
            if (state.current) ++state.current->sitemapCount;
        });

        if (document->isIndex) {
            // Children are judged (scope, robots.txt) when their turn comes.
            for (const auto& entry : document->entries) {
                // Relative locations resolve against the sitemap that lists them, not against the
                // seed.
                if (auto child = URLNormalizer::normalize(entry.loc, source.address)) {
                    queue.push_back({std::move(*child), "sitemap index"});
                }
            }
            return;
        }
        queuePages(source, *document);
    }

    void queuePages(const SitemapSource& source, const SitemapDocument& document)
    {
        // `kept` records every in-scope entry, while `offers` holds just those to be crawled. A
        // page matched by a skip rule therefore appears in the first list and not in the second,
        // so their indexes do not correspond.
        std::vector<std::pair<std::string, std::string>> kept;
        std::vector<FrontierOffer> offers;
        for (const auto& entry : document.entries) {
            const auto page = URLNormalizer::normalize(entry.loc, source.address);
            if (!page) continue;
            if (!snapshot_.listMode && !URLNormalizer::inScope(*page, seed_, subdomains_)) continue;
            kept.emplace_back(page->string(), entry.lastmod);

            std::optional<int> depth;
            // The start address gets depth 0 before the skip rules are asked, so they cannot drop
            // it here.
            if (snapshot_.listMode || page->string() == seed_.string()) {
                depth = 0;
            } else if (!snapshot_.settings.skips(page->string())) {
                // Known only from a sitemap: crawled after every page reached by links.
                depth = -1;
            }
            if (!depth) continue;
            FrontierOffer& offer = offers.emplace_back();
            offer.url = page->string();
            offer.depth = *depth;
            offer.source = DiscoverySource::sitemap;
        }
        // One transaction per sitemap file: a commit per listed page made reading a large
        // sitemap the slowest part of starting a crawl.
        const auto added = runtime_.store().saveSitemapEntries(snapshot_.id, source.address.string(), kept, offers);
        // `added` runs parallel to `offers`, not to `kept`. With three offers answered true,
        // false, true, events go out for the first and third.
        for (std::size_t index = 0; index < added.size(); ++index) {
            if (!added[index]) continue;
            runtime_.emit(CrawlEvent::discovered(offers[index].url, std::nullopt, static_cast<int>(offers[index].depth),
                                                 DiscoverySource::sitemap));
        }
    }

    void save(const SitemapSource& source, std::int64_t status, std::string kind, std::int64_t entries,
              std::int64_t bytes, std::string problem)
    {
        runtime_.store().saveSitemapFile(
            snapshot_.id, SitemapFile{source.address.string(), status, std::move(kind), entries, bytes,
                                      std::move(problem), fromRobots_.contains(source.address.string()), source.label});
    }

    CrawlRuntime& runtime_;
    CrawlSession snapshot_;
    const URL& seed_;
    const std::set<std::string>& fromRobots_;
    bool subdomains_;
    std::stop_token stop_;
};

} // namespace

void readSitemaps(CrawlRuntime& runtime, std::vector<SitemapSource> sources, const URL& seed,
                  const std::set<std::string>& fromRobots, bool subdomains, std::stop_token stop)
{
    // The copy is made in the same locked call as the reset, so the reader starts from a session
    // whose count is already 0.
    auto snapshot = runtime.locked([](EngineState& state) {
        // Every run reads the sitemaps afresh, so the count starts over rather than adding a
        // resumed run's reading to the earlier one.
        if (state.current) state.current->sitemapCount = 0;
        return state.current;
    });
    if (!snapshot) return;
    SitemapReader(runtime, std::move(*snapshot), seed, fromRobots, subdomains, std::move(stop))
        .read(std::move(sources));
}

} // namespace talvix
