/*
 * Plain values that describe one crawl, compared member by member and with no logic of their own.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talvix {

// A one-screen summary of one stored crawl, made to set two sites side by side. Built on demand
// (`CrawlReports::siteProfile`), never stored.
struct SiteProfile {
    // The address is the identity, so a list that holds it twice has two entries with the same id.
    struct LinkedPage {
        std::string url;
        std::string title;
        double score = 0;
        std::int64_t inlinks = 0;

        // Returns a reference into the entry, valid only as long as the entry lives.
        const std::string& id() const { return url; }
        bool operator==(const LinkedPage&) const = default;
    };

    struct Count {
        std::string name;
        std::int64_t count = 0;

        const std::string& id() const { return name; }
        bool operator==(const Count&) const = default;
    };

    std::string site;
    std::vector<LinkedPage> topLinked;
    std::vector<Count> outbound;
    std::vector<Count> languages;
    // No value is kept apart from a health of 0, so readers have to test for it first.
    std::optional<std::int64_t> health;
    std::int64_t cleanPages = 0;
    std::int64_t warningPages = 0;
    std::int64_t criticalPages = 0;
    std::int64_t htmlPages = 0;
    std::int64_t indexable = 0;
    double medianResponse = 0;
    std::int64_t schema = 0;
    std::int64_t dated = 0;
    std::int64_t authored = 0;
    std::int64_t questions = 0;
    std::int64_t rendered = 0;
    std::int64_t jsDependent = 0;

    // Order counts in the lists, and the doubles have to match exactly. A member added later is
    // compared without a change here.
    bool operator==(const SiteProfile&) const = default;
};

} // namespace talvix
