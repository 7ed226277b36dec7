/*
 * Fills a crawl store for tests with one completed session, then adds pages and link metrics to it
 * by short path. The constructor saves the session first, and the later writes go in under that
 * same session. Pages, link targets and metrics turn a path into a URL in the same way, so a page
 * and its metrics meet on one address.
 */
#include "InsightCrawl.h"

#include "TalvixCore/CrawlStore/StoreText.h"

namespace talvix::test {

InsightCrawl::InsightCrawl(const std::string& path) : store_(std::make_unique<CrawlStore>(path))
{
    store_->saveSession(CrawlSession(session, seed, Date::fromReferenceSeconds(0), CrawlState::completed, {}));
}

std::string InsightCrawl::address(const std::string& path)
{
    return path.find("://") == std::string::npos ? "https://example.com" + path : path;
}

void InsightCrawl::page(const std::string& path, const Page& spec)
{
    PageRecord record(address(path), 1);
    record.state = "done";
    record.status = spec.status;
    record.finalStatus = spec.status;
    record.finalURL = record.url;
    record.contentType = spec.contentType;
    record.title = spec.title;
    record.description = spec.description;
    record.headings = spec.headings;
    record.wordCount = spec.words;
    record.contentHash = spec.hash;
    if (spec.noindex) record.robots = {"noindex"};
    PageExtras extras;
    extras.simhash = spec.simhash;
    record.extras = extras;
    std::vector<PageLink> links;
    // Anchor texts run a, b, c in the order of the links, so two links to one target still differ.
    char anchor = 'a';
    for (const auto& target : spec.links)
        links.emplace_back(address(target), std::string(1, anchor++), "link");
    store_->discover(session, record.url, 1, false);
    store_->savePage(session, record, links, {});
}

void InsightCrawl::rank(const std::string& path, double rank, double score)
{
    // score is bound before rank, the reverse of the parameter order.
    store_->run("INSERT OR REPLACE INTO page_metrics(session,url,link_score,rank,weight,requests) "
                "VALUES(?,?,?,?,0,0)",
                {session, address(path), storetext::decimal(score), storetext::decimal(rank)});
}

} // namespace talvix::test
