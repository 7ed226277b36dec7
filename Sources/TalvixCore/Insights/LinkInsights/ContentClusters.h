#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "TalvixCore/Foundation/Records/Heading.h"

namespace talvix {

// A group of pages of one crawl that share content, members in display order.
struct DuplicateCluster {
    // Declaration order is the order of clusters in a result and of a screen's kind filter.
    enum class Kind { sameText, nearText, sameTitle, sameDescription };
    static const std::vector<Kind>& allKinds();
    static std::string rawValue(Kind kind);
    static std::optional<Kind> fromRawValue(std::string_view text);

    struct Page {
        std::string url;
        std::string title;
        std::int64_t words = 0;
        // Distinct pages linking to it with hyperlinks.
        std::int64_t inbound = 0;
        bool indexable = false;
        std::optional<double> linkScore;

        const std::string& id() const { return url; }
        bool operator==(const Page&) const = default;
    };

    Kind kind = Kind::sameText;
    std::vector<Page> pages;
    // The shared title or description as one member stores it; empty for the body-text kinds.
    std::string shared;
    // Near text only: the most fingerprint bits any member differs from the first listed page.
    int distance = 0;

    // The raw kind, U+0001, the first listed page's address.
    std::string id() const;
    bool operator==(const DuplicateCluster&) const = default;
};

// A weakly linked page and the pages that mention its topic without linking to it.
struct LinkSuggestion {
    struct Source {
        std::string url;
        std::string title;
        // "title", "heading" or "description".
        std::string field;
        std::optional<double> linkScore;

        const std::string& id() const { return url; }
        bool operator==(const Source&) const = default;
    };

    std::string url;
    std::string title;
    // As found: a heading's text or the head of the title.
    std::string topic;
    std::int64_t inbound = 0;
    // Best first.
    std::vector<Source> sources;

    const std::string& id() const { return url; }
    bool operator==(const LinkSuggestion&) const = default;
};

// What the content insights read of a crawl's fetched 2xx HTML pages, one per page whose record
// decodes, in the order the store hands them out.
struct ContentRow {
    std::string url;
    std::string title;
    std::string description;
    std::int64_t words = 0;
    std::string hash;
    std::uint64_t simhash = 0;
    bool indexable = false;
    std::vector<Heading> headings;

    bool operator==(const ContentRow&) const = default;
};

struct ContentRows {
    std::vector<ContentRow> rows;
    // Distinct linking pages per linked address.
    std::unordered_map<std::string, std::int64_t> inbound;
    // Link scores of the pages that have one.
    std::unordered_map<std::string, double> scores;
};

// The pure steps of the duplicate and suggestion queries, over rows already read.
namespace contentclusters {

// The four kinds of duplicate clusters, each cluster listing at most `maxPages` pages.
std::vector<DuplicateCluster> duplicates(const ContentRows& content, std::int64_t maxPages);

// The near-duplicate groups: positions of `fingerprints` (0 for none) joined when at most 3 bits
// apart within a shared 16-bit band, buckets of more than 400 members skipped. Each group lists
// its members in position order; groups of one are left out.
std::vector<std::vector<std::size_t>> nearGroups(const std::vector<std::uint64_t>& fingerprints);

// The pages that link to `target` now; asked only for targets that pass every other test.
using LinkingPages = std::function<std::unordered_set<std::string>(const std::string& target)>;

// The weakly linked targets with their sources, best first, at most `limit`.
std::vector<LinkSuggestion> suggestions(const ContentRows& content, std::int64_t maxInbound, std::int64_t perTarget,
                                        std::int64_t limit, const LinkingPages& linkingPages);

} // namespace contentclusters

} // namespace talvix
