/*
 * Writes crafted crawls into a CrawlStore that the object owns, using the store's own calls. A
 * test saves a session with crawl() and passes its id to the methods that add pages, queued rows
 * and issues. Paths go through address(), so a page and an issue given the same path get the same
 * address.
 */
#include "Support/StoredScans.h"

#include "TalvixCore/Foundation/Records/SEOIssue.h"

namespace talvix::test {

StoredScans::StoredScans(const std::string& path) : store_(std::make_unique<CrawlStore>(path)) {}

CrawlSession StoredScans::crawl(const std::string& id, const std::string& seed, double started, CrawlState state)
{
    CrawlSession session(id, seed, Date::fromReferenceSeconds(started), state, CrawlSettings());
    store_->saveSession(session);
    return session;
}

std::string StoredScans::address(const std::string& path)
{
    return path.find("://") == std::string::npos ? "https://example.com" + path : path;
}

void StoredScans::page(const std::string& session, const std::string& path, const Page& spec)
{
    PageRecord record(address(path), 1);
    record.state = spec.state;
    record.status = spec.status;
    record.finalStatus = spec.status;
    // The page counts as its own final address, so a redirect status in the spec still leads
    // nowhere else.
    record.finalURL = record.url;
    record.contentType = spec.contentType;
    record.responseTime = spec.seconds;
    if (spec.noindex) record.robots = {"noindex"};
    if (spec.state == "error") record.error = "Connection refused";
    // Uses the record's url, not the path, so that the discovered row and the saved record name
    // the same address.
    store_->discover(session, record.url, 1, false);
    store_->savePage(session, record, {}, {});
}

void StoredScans::queued(const std::string& session, const std::string& path)
{
    store_->discover(session, address(path), 1, false);
}

void StoredScans::issue(const std::string& session, const std::string& path, const std::string& type,
                        const std::string& severity)
{
    store_->insertIssue(session, SEOIssue(type, fromString<Severity>(severity).value(), "Test", address(path),
                                          "Why it matters.", "", "Fix it."));
}

void StoredScans::findings(const std::string& session, const std::string& type, const std::string& severity, int count)
{
    // Type "x" with count 2 gives issues on /x-0 and /x-1; a second call with the same type starts
    // at /x-0 again.
    for (int i = 0; i < count; ++i)
        issue(session, "/" + type + "-" + std::to_string(i), type, severity);
}

} // namespace talvix::test
