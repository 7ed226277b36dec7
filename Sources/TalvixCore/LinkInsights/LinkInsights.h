#pragma once

#include <cstdint>
#include <string>

#include "TalvixCore/LinkInsights/CrawlComparison.h"

namespace talvix {

class CrawlStore;

// The link insights of stored crawls, run as operations of the crawl store: each is one
// serialised store operation, computed on demand from the stored crawl, so it sees one
// consistent state while other store callers wait. Failures are the store's
// TalvixError::database, passed on unchanged, and nothing partial is returned.
class LinkInsights {
public:
    explicit LinkInsights(CrawlStore& store) : store_(store) {}

    // The crawl `after` set against the earlier crawl `before` (any two stored crawl ids; an id
    // without rows simply contributes nothing), each of the three address lists cut to `limit`.
    CrawlComparison compare(const std::string& before, const std::string& after, std::int64_t limit);

private:
    CrawlStore& store_;
};

} // namespace talvix
