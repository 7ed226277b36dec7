#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Records/PageLink.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Web/HTTPClient/HTTPResult.h"

namespace talvix {

class CrawlRuntime;

// Carries one claimed frontier row to a stored page: the trap and depth gates, the redirect
// chain followed by hand (robots decision, politeness turn and fetch with retries per hop), the
// response facts, header directives, decoding and analysis, the optional JavaScript render, link
// discovery, the page's issues and the save, then the events. Every outcome is stored (done,
// error, blocked or skipped); only Cancelled and store failures are thrown, and then nothing of
// the page is saved.
class PagePipeline {
public:
    explicit PagePipeline(CrawlRuntime& runtime) : runtime_(runtime) {}

    // Safe to call from several workers at once. A claim of a row as a page's file (image,
    // script, style sheet) rather than a page is fetched and reported as one.
    void process(CrawlStore::Claim claim, const CrawlSession& session, std::stop_token stop);

private:
    // What the pipeline knows of the claim it works on.
    struct Claimed {
        bool file = false;
        std::uint64_t commit = 0;
    };
    // The page's links after the fetch (empty when there was no usable final response).
    std::vector<PageLink> fetchAndAnalyse(PageRecord& page, const CrawlSession& session, std::stop_token stop,
                                          Claimed claimed);
    std::vector<PageLink> analyseFinal(PageRecord& page, const HTTPResult& result, const URL& address,
                                       const CrawlSession& session, std::stop_token stop);
    void renderIfWanted(PageRecord& page, std::vector<PageLink>& links, const std::string& fetchedHTML,
                        const URL& address, const CrawlSession& session, std::stop_token stop);
    void complete(PageRecord page, std::vector<PageLink> links, const CrawlSession& session, Claimed claimed);

    CrawlRuntime& runtime_;
};

} // namespace talvix
