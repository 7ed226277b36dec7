/*
 * Builds small crawls for report tests by writing rows into a real CrawlStore, without fetching
 * anything. The constructor opens the store and saves a completed session, and the other methods
 * add pages, links, issues and metrics under that session's id. fill() uses them to write a fixed
 * site whose figures follow from the page index, so two stores filled by it hold the same crawl.
 */
#include "ReportCrawl.h"

#include "TalvixCore/Foundation/Records/SEOIssue.h"
#include "TalvixCore/Foundation/Support/Json.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix::test {

ReportCrawl::ReportCrawl(std::string seed, std::string id) : ReportCrawl(":memory:", std::move(seed), std::move(id)) {}

// The start date is a constant, so reports on two crawls do not differ by the moment they were
// built.
ReportCrawl::ReportCrawl(const std::string& path, std::string seed, std::string id)
    : store_(std::make_unique<CrawlStore>(path)),
      session_(std::move(id), std::move(seed), Date::fromReferenceSeconds(788'961'600), CrawlState::completed,
               CrawlSettings())
{
    saveSession();
}

void ReportCrawl::saveSession()
{
    store_->saveSession(session_);
}

std::string ReportCrawl::address(const std::string& path) const
{
    if (path.find("://") != std::string::npos) return path;
    auto origin = session_.seed;
    if (origin.ends_with('/')) origin.pop_back();
    return origin + path;
}

PageRecord ReportCrawl::htmlPage(const std::string& address, int depth)
{
    PageRecord record(address, depth);
    record.state = "done";
    record.status = 200;
    record.finalStatus = 200;
    record.finalURL = address;
    record.contentType = "text/html; charset=utf-8";
    record.responseTime = 0.1;
    record.bytes = 1000;
    return record;
}

// The record is stored twice, as single columns and whole as JSON in data. Both come from the same
// record, so change it before this call and not through one column afterwards.
void ReportCrawl::page(const PageRecord& record, bool inSitemap)
{
    store_->run("INSERT OR REPLACE INTO pages(session,url,depth,state,status,title,description,hash,duration,"
                "indexable,sitemap,data) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)",
                {id(), record.url, std::to_string(record.depth), record.state, std::to_string(record.status),
                 record.title, record.description, record.contentHash, storetext::decimal(record.responseTime),
                 record.potentiallyIndexable() ? "1" : "0", inSitemap ? "1" : "0", json::dump(json::Json(record))});
}

// Leaves title, status, data and the other unnamed columns at their defaults, for an address
// without a stored record.
void ReportCrawl::bareRow(const std::string& url, const std::string& state, int depth, bool inSitemap)
{
    store_->run("INSERT OR REPLACE INTO pages(session,url,depth,state,sitemap) VALUES(?,?,?,?,?)",
                {id(), url, std::to_string(depth), state, inSitemap ? "1" : "0"});
}

void ReportCrawl::link(const std::string& source, const std::string& target, const std::string& kind,
                       const std::string& anchor, const std::string& rel)
{
    store_->run("INSERT OR REPLACE INTO links(session,source,target,anchor,kind,rel) VALUES(?,?,?,?,?,?)",
                {id(), source, target, anchor, kind, rel});
}

// Evidence comes before explanation here but after it in SEOIssue, so the two swap places in the
// call. An unknown severity text makes value() throw.
void ReportCrawl::issue(const std::string& url, const std::string& type, const std::string& severity,
                        const std::string& evidence, const std::string& explanation, const std::string& fix)
{
    store_->insertIssue(
        id(), SEOIssue(type, fromString<Severity>(severity).value(), "Test", url, explanation, evidence, fix));
}

void ReportCrawl::external(const std::string& url, int status, const std::string& error)
{
    store_->saveExternal(id(), url, status, error);
}

void ReportCrawl::metric(const std::string& url, double linkScore, std::int64_t weight, std::int64_t requests)
{
    store_->run("INSERT OR REPLACE INTO page_metrics(session,url,link_score,weight,requests) VALUES(?,?,?,?,?)",
                {id(), url, storetext::decimal(linkScore), std::to_string(weight), std::to_string(requests)});
}

void ReportCrawl::sitemapEntry(const std::string& url, const std::string& lastmod, const std::string& sitemap)
{
    store_->run("INSERT OR REPLACE INTO sitemap_urls(session,url,sitemap,lastmod) VALUES(?,?,?,?)",
                {id(), url, sitemap.empty() ? address("/sitemap.xml") : sitemap, lastmod});
}

void fill(ReportCrawl& crawl)
{
    for (int index = 0; index < 60; ++index) {
        const auto path = "/s" + std::to_string(index % 7) + "/p" + std::to_string(index);
        auto record = ReportCrawl::htmlPage(crawl.address(path), 1 + index % 4);
        record.responseTime = 0.01 * (index % 13 + 1);
        record.title = index % 5 == 0 ? "Same" : "Page " + std::to_string(index);
        // Indexes 0, 9, up to 54 match, which makes seven 404 pages and leaves 53 others.
        if (index % 9 == 0) record.status = 404;
        if (index % 4 == 0) {
            PageExtras extras;
            extras.schemaTypes = {"Article"};
            extras.htmlBytes = 1000;
            extras.textBytes = 10 * index;
            record.extras = extras;
        }
        crawl.page(record, index % 3 == 0);
        for (int link = 1; link <= 3; ++link) {
            // Page 0 links to 11, 22 and 33. No page links to itself, as 6 * index + 11 * link is
            // no multiple of 60 for links 1 to 3, so all 180 count as internal. The section must
            // be computed as in the path above, or the links would miss their pages.
            const auto target = (index * 7 + link * 11) % 60;
            crawl.link(record.url, crawl.address("/s" + std::to_string(target % 7) + "/p" + std::to_string(target)));
        }
        // Five hosts and four paths give 20 targets, each linked from three pages.
        crawl.link(record.url, "https://host" + std::to_string(index % 5) + ".test/" + std::to_string(index % 4),
                   "external", "Source", index % 2 ? "nofollow" : "");
        if (index % 6 == 0) crawl.issue(record.url, "Missing H1", "warning");
        if (index % 10 == 0) crawl.issue(record.url, "Duplicate title", "warning");
        if (index % 9 == 0) crawl.issue(record.url, "Client error", "critical");
        crawl.metric(record.url, 1 + index, 1000 + index, 1 + index % 5);
    }
    // Pages 1, 21 and 41 link to this address, the one external target with a stored status.
    crawl.external("https://host1.test/1", 404);
}

} // namespace talvix::test
