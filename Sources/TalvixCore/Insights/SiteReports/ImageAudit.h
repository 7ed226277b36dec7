#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/Distribution.h"

namespace talvix {

// Every image the crawled pages use, with its answer, size, format and alt-text use, summed into
// counts and two distributions. Built on demand (`CrawlReports::imageAudit`), never stored.
struct ImageAudit {
    struct Image {
        std::string url;
        std::int64_t status = 0;
        std::int64_t bytes = 0;
        // Lower-case media type, "unknown" without one, "not fetched" without a crawl row.
        std::string type;
        std::int64_t pages = 0;
        // Uses without an alt attribute, and uses with an empty one.
        std::int64_t missingAlt = 0;
        std::int64_t decorative = 0;

        const std::string& id() const { return url; }
        bool heavy() const { return bytes > heavyBytes; }
        bool legacyFormat() const;
        bool broken() const { return status >= 400; }
        bool operator==(const Image&) const = default;
    };

    static constexpr std::int64_t heavyBytes = 200 * 1024;

    std::vector<Image> images;
    std::int64_t totalBytes = 0;
    std::int64_t heavy = 0;
    std::int64_t broken = 0;
    std::int64_t legacy = 0;
    std::int64_t missingAlt = 0;
    std::int64_t references = 0;
    std::int64_t unfetched = 0;
    std::vector<Distribution> formats;
    std::vector<Distribution> sizes;

    bool operator==(const ImageAudit&) const = default;
};

} // namespace talvix
