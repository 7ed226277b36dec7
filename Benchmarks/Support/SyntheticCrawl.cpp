/*
 * Generates the records of an invented HTML site and writes them to a crawl store in one of two
 * ways. Page, link, issue and offer data are computed from the index, and links and frontier
 * offers come from one shared target list, so both describe the same site graph. One storing
 * function starts from the home page and lets the frontier decide what comes next. The other skips
 * the frontier order and saves all indexes from eight threads.
 */
#include "SyntheticCrawl.h"

#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::bench {

namespace {

const std::string origin = "https://bench.test";

std::uint64_t mix(std::uint64_t value)
{
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

// Sections repeat every eight indexes, so index 9 is in "shop". The index must not be negative.
std::string section(std::int64_t index)
{
    static const std::vector<std::string> names = {"blog", "shop", "docs", "news", "help", "team", "case", "faq"};
    return names[static_cast<std::size_t>(index % static_cast<std::int64_t>(names.size()))];
}

} // namespace

SyntheticCrawl::SyntheticCrawl(std::int64_t pages, int linksPerPage) : pages_(pages), linksPerPage_(linksPerPage) {}

// Has to be called before any data is generated, because it changes the internal targets as well
// as adding external links. It returns the object so that the call can be chained.
SyntheticCrawl& SyntheticCrawl::withOutboundLinks()
{
    outbound_ = true;
    return *this;
}

std::string SyntheticCrawl::outboundHost(std::int64_t host)
{
    return "site-" + std::to_string(host) + ".example";
}

std::string SyntheticCrawl::url(std::int64_t index)
{
    if (index == 0) return origin + "/";
    return origin + "/" + section(index) + "/page-" + std::to_string(index);
}

// Reads the digits after the last "/page-", so ".../shop/page-9" gives 9; host and section are not
// compared. `std::stoll` throws when there is no number or it does not fit, and the catch turns
// both into -1.
std::int64_t SyntheticCrawl::indexOf(const std::string& url)
{
    if (url == origin + "/") return 0;
    const auto at = url.rfind("/page-");
    if (at == std::string::npos) return -1;
    try {
        return std::stoll(url.substr(at + 6));
    } catch (...) {
        return -1;
    }
}

// With the default 60 links a page gets 10 navigation links, 20 to the indexes after it, wrapping
// at the end, and 30 random ones. The navigation does not look at `pages_`, so targets are sure to
// stay inside the site only from ten pages up. Repeats are kept.
std::vector<std::int64_t> SyntheticCrawl::targets(std::int64_t index) const
{
    // Navigation to the first pages of the site, neighbours, and random deep links: each page is
    // linked from many places, as real sites are.
    std::vector<std::int64_t> result;
    result.reserve(static_cast<std::size_t>(linksPerPage_));
    for (int i = 0; i < 10 && i < linksPerPage_; ++i)
        result.push_back(i);
    for (int i = 1; static_cast<int>(result.size()) < linksPerPage_ / 2; ++i)
        result.push_back((index + i) % pages_);
    // Added before the random fill, so at the default size the hub takes the place of one random
    // link and the total stays 60.
    if (outbound_ && index % 2 == 0 && index != hub) result.push_back(hub);
    std::uint64_t state = mix(static_cast<std::uint64_t>(index));
    while (static_cast<int>(result.size()) < linksPerPage_) {
        state = mix(state);
        result.push_back(static_cast<std::int64_t>(state % static_cast<std::uint64_t>(pages_)));
    }
    return result;
}

PageRecord SyntheticCrawl::page(std::int64_t index, int depth) const
{
    const std::uint64_t seed = mix(static_cast<std::uint64_t>(index) + 17);
    PageRecord page(url(index), depth);
    page.state = "done";
    // The two remainders cannot meet, as a number that is 1 modulo 100 is 1 modulo 50 too. A
    // redirect leads to the next index, and the last page leads back to the home page.
    page.status = seed % 50 == 0 ? 404 : seed % 100 == 1 ? 301 : 200;
    page.finalStatus = page.status == 301 ? 200 : page.status;
    page.finalURL = page.status == 301 ? url((index + 1) % pages_) : page.url;
    if (page.status == 301) page.redirects = {page.finalURL};
    page.contentType = "text/html; charset=utf-8";
    page.responseTime = 0.05 + static_cast<double>(seed % 900) / 1000.0;
    page.ttfb = page.responseTime / 3;
    page.bytes = 20000 + static_cast<std::int64_t>(seed % 80000);
    page.title = "Bench " + section(index) + " page " + std::to_string(index / 3) + " | Bench Site";
    page.description = "A description of " + section(index) + " page number " + std::to_string(index) +
                       ", written long enough to look like a real meta description of a page.";
    page.canonicals = {page.url};
    page.headings = {Heading{1, "Heading of page " + std::to_string(index)}, Heading{2, "Section one"},
                     Heading{2, "Section two"}, Heading{3, "Details"}};
    // About one page in forty. A remainder of 3 modulo 40 rules out both status tests above, so a
    // noindex page answers 200.
    page.robots = seed % 40 == 3 ? std::vector<std::string>{"noindex"} : std::vector<std::string>{};
    page.language = "en";
    page.viewport = "width=device-width, initial-scale=1";
    page.structuredData = true;
    page.wordCount = 300 + static_cast<std::int64_t>(seed % 1500);
    page.contentHash = std::to_string(seed) + std::string(44, 'a');
    for (int i = 0; i < 5; ++i) {
        PageImage image;
        image.url = origin + "/img/" + std::to_string((index + i) % 500) + ".jpg";
        // The fifth image has no alt text, which matches the alt finding that `issues` reports for
        // each page.
        if (i != 4) image.alt = "Image " + std::to_string(i);
        page.images.push_back(image);
    }
    page.inSitemap = seed % 3 != 0;
    page.attempts = 1;
    PageExtras extras;
    extras.titlePixels = 420;
    extras.descriptionPixels = 880;
    extras.openGraph = {{"og:title", page.title}, {"og:image", origin + "/og.png"}};
    extras.textBytes = 6000;
    extras.htmlBytes = page.bytes;
    // Indexes 2k and 2k + 1 share a base, and the odd one has two bits flipped: pages 6 and 7 both
    // start from mix(3) and differ by 2 bits, a near-duplicate pair.
    extras.simhash = mix(static_cast<std::uint64_t>(index / 2)) ^ (index % 2 ? 0b101ULL : 0);
    extras.schemaTypes = {"WebPage", "BreadcrumbList"};
    extras.contentEncoding = seed % 5 == 0 ? "" : "br";
    extras.linkWords = 120;
    extras.custom = {{"Price", std::to_string(seed % 100)}};
    page.extras = extras;
    page.outbound = linksPerPage_;
    return page;
}

std::vector<PageLink> SyntheticCrawl::links(std::int64_t index) const
{
    std::vector<PageLink> links;
    for (const auto target : targets(index))
        links.push_back(PageLink(url(target), "Page " + std::to_string(target), "link"));
    if (outbound_) {
        static const std::string rels[] = {"", "nofollow", "sponsored", "ugc"};
        for (int i = 0; i < 3; ++i) {
            // One number per page and link slot. Host, rel, scheme and path read it from different
            // bit positions, so they vary separately. The flag passed before the rel is true for
            // nofollow and sponsored, and false for ugc or an empty rel.
            const std::uint64_t pick = mix(static_cast<std::uint64_t>(index) * 3 + static_cast<std::uint64_t>(i) + 99);
            const auto host = static_cast<std::int64_t>(pick % static_cast<std::uint64_t>(outboundHosts));
            const std::string& rel = rels[(pick >> 20) % 4];
            const std::string scheme = (pick >> 24) % 8 == 0 ? "http://" : "https://";
            links.push_back(PageLink(scheme + outboundHost(host) + "/p/" + std::to_string((pick >> 32) % 50),
                                     "Partner " + std::to_string(host), "external", !rel.empty() && rel != "ugc", rel));
        }
    }
    return links;
}

// Status and robots findings follow the record passed in; the last two are added whatever it
// holds, so each page has at least two issues.
std::vector<SEOIssue> SyntheticCrawl::issues(const PageRecord& page) const
{
    std::vector<SEOIssue> issues;
    const auto add = [&](const std::string& type, Severity severity) {
        issues.push_back(
            SEOIssue(type, severity, "Bench", page.url, "Explanation of the finding.", "evidence", "Fix."));
    };
    if (page.status == 404) add("Client error", Severity::critical);
    if (page.status == 301) add("Redirect", Severity::info);
    if (!page.robots.empty()) add("Noindex", Severity::warning);
    add("Missing image alt attribute", Severity::warning);
    add("Title may be truncated", Severity::info);
    return issues;
}

// Offers the internal targets of `links`, one level deeper and with this page as parent. External
// links are left out, so the crawl stays on the site.
std::vector<FrontierOffer> SyntheticCrawl::offers(std::int64_t index, int depth) const
{
    std::vector<FrontierOffer> offers;
    for (const auto target : targets(index)) {
        FrontierOffer offer;
        offer.url = url(target);
        offer.depth = depth + 1;
        offer.parent = url(index);
        offers.push_back(std::move(offer));
    }
    return offers;
}

// Only the home page is queued by hand; the others reach the frontier through the offers saved
// with each page, and the loop ends when no page is left to claim. The session is read back after
// finalizing and only its state and end time are changed, so the other stored values are kept.
void storeCompletedCrawl(CrawlStore& store, const SyntheticCrawl& site, const std::string& session)
{
    store.saveSession(CrawlSession(session, SyntheticCrawl::url(0), Date::now(), CrawlState::running, {}));
    store.discover(session, SyntheticCrawl::url(0), 0, false);
    while (const auto next = store.claimNext(session, true)) {
        const auto index = SyntheticCrawl::indexOf(next->page.url);
        const auto record = site.page(index, next->page.depth);
        store.savePage(session, record, site.links(index), site.issues(record), site.offers(index, next->page.depth));
    }
    store.finalize(session, SyntheticCrawl::url(0));
    CrawlReports(store).keepReport(session);
    auto finished = store.session(session).value();
    finished.state = CrawlState::completed;
    finished.ended = Date::now();
    store.saveSession(finished);
}

} // namespace talvix::bench

namespace talvix::bench {

// The session is saved as completed before the first page, and neither the finishing step nor the
// report is run. Depth is simply the index modulo 6. The store is called from eight threads at
// once, so it has to accept that.
CrawlSession storeSyntheticCrawl(CrawlStore& store, std::int64_t pages, const std::string& session)
{
    const SyntheticCrawl site(pages);
    CrawlSession stored(session, SyntheticCrawl::url(0), Date::now(), CrawlState::completed, CrawlSettings());
    store.saveSession(stored);
    std::atomic<std::int64_t> next{0};
    std::vector<std::jthread> workers;
    for (int worker = 0; worker < 8; ++worker) {
        workers.emplace_back([&] {
            // The atomic counter hands each index to one worker. An exception that leaves this
            // lambda ends the process, as it does in any `std::jthread`.
            for (std::int64_t index = next++; index < pages; index = next++) {
                const auto page = site.page(index, static_cast<int>(index % 6));
                store.discover(session, page.url, page.depth, false);
                store.savePage(session, page, site.links(index), site.issues(page));
            }
        });
    }
    // Destroying a `std::jthread` joins it, so this waits until the last page is saved.
    workers.clear();
    return stored;
}

} // namespace talvix::bench
