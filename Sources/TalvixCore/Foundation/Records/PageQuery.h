#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/PageFilter/PageFilter.h"

namespace talvix {

// What a page list asks the store for: which pages of a crawl, in which order, which window.
// Every field at its default adds no condition; set fields combine with AND. The crawl itself
// travels beside the query.
struct PageQuery {
    // Substring of the address or title, ASCII letters without case; used untrimmed.
    std::string search;
    // Exact page state ("done", "error", ...).
    std::string state;
    // Pages having an issue of exactly this type, any severity.
    std::string issue;
    // A named status preset ("success", "broken", "noindex", "redirect", ...); unknown adds nothing.
    std::string status;
    // "url", "status", "title", "depth", "response", "links", "outlinks", "issues", "size",
    // "ttfb", "type", "score" or "weight"; anything else sorts by address. Ties by address.
    std::string sort = "url";
    // "HTML" or "files", exactly; anything else adds nothing.
    std::string resourceType;
    // Status classes by hundreds digit; only 1 to 5 count.
    std::vector<int> statusClasses;
    // Only pages with an issue that is not a notice.
    bool hasIssues = false;
    bool ascending = true;
    std::optional<int> depth;
    std::optional<PageFilter> filter;
    // Negative counts as 0.
    std::int64_t offset = 0;
    // The listing clamps it to 1…500; counting ignores the window.
    std::int64_t limit = 100;

    bool operator==(const PageQuery&) const = default;
};

} // namespace talvix

template <> struct std::hash<talvix::PageQuery> {
    std::size_t operator()(const talvix::PageQuery& query) const noexcept;
};
