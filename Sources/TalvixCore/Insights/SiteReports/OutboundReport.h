#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/Records/Distribution.h"

namespace talvix {

// Where a crawl's pages link to other websites: one entry per linked host with its link, page
// and address counts, rel attributes, insecure, checked and broken links, category and most used
// anchor; crawl-wide totals; the pages with the most outbound links; links per host category.
// Built on demand (`CrawlReports::outbound`), never stored.
struct OutboundReport {
    struct Domain {
        std::string host; // lower case, without one leading "www."
        std::int64_t links = 0;
        std::int64_t pages = 0;
        std::int64_t urls = 0;
        std::int64_t follow = 0;
        std::int64_t nofollow = 0;
        std::int64_t sponsored = 0;
        std::int64_t ugc = 0;
        std::int64_t insecure = 0;
        std::int64_t broken = 0;
        std::int64_t checked = 0;
        std::string category;
        std::string topAnchor;
        // Links whose rel holds nofollow but neither sponsored nor ugc.
        std::int64_t nofollowOnly = 0;

        const std::string& id() const { return host; }
        bool operator==(const Domain&) const = default;
    };

    struct LinkingPage {
        std::string url;
        std::int64_t links = 0;
        std::int64_t domains = 0;

        const std::string& id() const { return url; }
        bool operator==(const LinkingPage&) const = default;
    };

    // One external link row, as listed by `CrawlReports::outboundLinks`.
    struct Link {
        std::int64_t id = 0; // position in the list
        std::string source;
        std::string target;
        std::string anchor;
        std::string rel;
        std::int64_t status = -1; // -1: the target was not checked

        bool operator==(const Link&) const = default;
    };

    std::vector<Domain> domains;
    std::int64_t totalLinks = 0;
    std::int64_t uniqueURLs = 0;
    std::int64_t linkingPages = 0;
    std::int64_t htmlPages = 0;
    std::int64_t follow = 0;
    std::int64_t nofollow = 0;
    std::int64_t nofollowOnly = 0;
    std::int64_t sponsored = 0;
    std::int64_t ugc = 0;
    std::int64_t insecure = 0;
    std::int64_t broken = 0;
    std::int64_t checked = 0;
    std::vector<LinkingPage> topPages;
    std::vector<Distribution> categories;

    bool operator==(const OutboundReport&) const = default;

    bool checkedLinks() const { return checked > 0; }
    double linksPerPage() const
    {
        return htmlPages > 0 ? static_cast<double>(totalLinks) / static_cast<double>(htmlPages) : 0;
    }

    static constexpr std::string_view ownSubdomains = "Your other subdomains";

    // The registrable site of a host: its last two labels, or three after a second-level label
    // such as "co" before a two-letter country ("shop.example.co.uk" gives "example.co.uk").
    static std::string site(std::string_view host);
    // The category of a linked host: the crawl's own other subdomains, then social networks, app
    // stores, tools, reference sites, shops, or "Other".
    static std::string category(std::string_view host, const std::optional<std::string>& ownSite);
};

} // namespace talvix
