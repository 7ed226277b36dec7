#pragma once

#include <cstdint>

namespace talvix {

// A step that runs after a crawl's queue is drained.
struct CrawlFinishingPhase {
    enum class Kind { checkingExternalLinks, checkingPages, preparingReport };

    Kind kind = Kind::checkingPages;
    // How many of how many external links are checked; only for checkingExternalLinks.
    std::int64_t processed = 0;
    std::int64_t total = 0;

    static CrawlFinishingPhase checkingExternalLinks(std::int64_t processed, std::int64_t total)
    {
        return {Kind::checkingExternalLinks, processed, total};
    }
    static CrawlFinishingPhase checkingPages() { return {Kind::checkingPages}; }
    static CrawlFinishingPhase preparingReport() { return {Kind::preparingReport}; }

    // Same phase, and for checkingExternalLinks the same counts.
    friend bool operator==(const CrawlFinishingPhase& a, const CrawlFinishingPhase& b)
    {
        if (a.kind != b.kind) return false;
        return a.kind != Kind::checkingExternalLinks || (a.processed == b.processed && a.total == b.total);
    }
};

} // namespace talvix
