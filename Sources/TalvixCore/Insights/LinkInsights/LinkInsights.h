#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Insights/LinkInsights/AuthorityFlow.h"
#include "TalvixCore/Insights/LinkInsights/ContentClusters.h"
#include "TalvixCore/Insights/LinkInsights/CrawlComparison.h"

namespace talvix {

class CrawlStore;
class SiteGraph;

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

    // How the crawl's link rank spreads over its `limit` strongest sections (the rest merged into
    // "Other sections") and flows between them, the sections named as `sections`, the crawl's site
    // tree, names them on its map. The empty flow for a crawl that is not stored or has no
    // positive rank; when no rank is stored yet the crawl's link metrics are computed and stored
    // first (the only write here). Reads on a connection of their own.
    AuthorityFlow authorityFlow(const std::string& session, const SiteGraph& sections, std::int64_t limit);
    // The same with the crawl's tree read with the flow, on its connection: for a caller that
    // holds no tree of the crawl.
    AuthorityFlow authorityFlow(const std::string& session, std::int64_t limit);

    // The groups of pages sharing body text, nearly the same body text, a title or a description,
    // each listing at most `maxPages` pages. Reads on a connection of their own.
    std::vector<DuplicateCluster> duplicateClusters(const std::string& session, std::int64_t maxPages);

    // Indexable pages linked from at most `maxInbound` pages whose topic other indexable pages
    // mention in a title, heading or description without linking to them: at most `limit`, each
    // with at most `perTarget` sources. Reads on a connection of their own.
    std::vector<LinkSuggestion> linkSuggestions(const std::string& session, std::int64_t maxInbound,
                                                std::int64_t perTarget, std::int64_t limit);

    // The fetched 2xx HTML pages whose records decode, with inbound counts and link scores.
    ContentRows contentRows(const std::string& session);

    // The words of a text as the content insights split it (lower-cased runs of letters and
    // numbers). Pure; any thread.
    static std::vector<std::string> words(std::string_view text);

private:
    // The flow with the sections of `sections`, or of the tree read with it when none is given.
    AuthorityFlow flowOf(const std::string& session, const SiteGraph* sections, std::int64_t limit);

    CrawlStore& store_;
};

} // namespace talvix
