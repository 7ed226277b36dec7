#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Analysis/Analyzer/TextBlocks.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"

// Finds indexable pages that carry much less text of their own than comparable pages of the same
// site. Text a page shares with many others (menus, footers, repeated blurbs) is recognised by its
// block fingerprints and does not count as its own. Pure: works only on its arguments.
namespace talvix::ThinContent {

struct Page {
    std::string url;
    std::int64_t words = 0;     // words of the body text
    std::int64_t linkWords = 0; // of those, words inside links
    std::vector<TextBlocks::Block> blocks;
    bool indexable = false;
    bool operator==(const Page&) const = default;
};

struct Finding {
    std::string url;
    std::int64_t own = 0;    // words not shared with other pages
    std::int64_t total = 0;  // all words
    std::int64_t median = 0; // median own words of the comparison group
    std::string group;       // "/blog/ pages" or "other pages on the site"
    double linkShare = 0;    // link words / words, 0 without words

    // The "Thin content" issue of this finding, its counts in plain digits as every stored finding
    // keeps them (they are grouped where they are shown, in the reader's locale).
    SEOIssue issue() const;
    bool operator==(const Finding&) const = default;
};

// The thin pages among `pages` (one crawl), sorted by address.
std::vector<Finding> find(const std::vector<Page>& pages);
// The site section of an address: "/" and its first path segment and "/" ("/blog/"), or "/" for
// an address without path segments or one that does not parse.
std::string section(std::string_view url);

} // namespace talvix::ThinContent
