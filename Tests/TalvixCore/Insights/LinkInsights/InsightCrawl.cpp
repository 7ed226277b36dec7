/*
 * Fills a CrawlStore with a crawl one page at a time: the constructor saves a completed session,
 * page() adds a record with its links, and rank() writes link metrics directly to their table. All
 * of them write under the same session constant, and paths go through address(), so pages, links
 * and metrics agree on their URLs.
 */
#include "InsightCrawl.h"

#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix::test {

InsightCrawl::InsightCrawl(const std::string& path) : store_(std::make_unique<CrawlStore>(path))
{
    store_->saveSession(CrawlSession(session, seed, Date::fromReferenceSeconds(0), CrawlState::completed, {}));
}

std::string InsightCrawl::address(const std::string& path)
{
    return path.find("://") == std::string::npos ? "https://example.com" + path : path;
}

void InsightCrawl::page(const std::string& path, const Page& wanted)
{
    PageRecord record(address(path), 1);
    record.state = "done";
    record.status = wanted.status;
    record.finalStatus = wanted.status;
    record.finalURL = record.url;
    record.contentType = wanted.contentType;
    record.title = wanted.title;
    record.description = wanted.description;
    record.headings = wanted.headings;
    record.wordCount = wanted.words;
    record.contentHash = wanted.hash;
    if (wanted.noindex) record.robots = {"noindex"};
    PageExtras extras;
    extras.simhash = wanted.simhash;
    record.extras = extras;
    std::vector<PageLink> links;
    char anchor = 'a';
    for (const auto& target : wanted.links)
        links.emplace_back(address(target), std::string(1, anchor++), "link");
    store_->discover(session, record.url, 1, false);
    store_->savePage(session, record, links, {});
}

void InsightCrawl::rank(const std::string& path, double rank, double score)
{
    // The columns take link_score before rank, the reverse of this method's parameters, so the
    // score is bound first.
    store_->run("INSERT OR REPLACE INTO page_metrics(session,url,link_score,rank,weight,requests) "
                "VALUES(?,?,?,?,0,0)",
                {session, address(path), storetext::decimal(score), storetext::decimal(rank)});
}

} // namespace talvix::test
