#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talvix {

// How well a crawl's working HTML pages are prepared to be read and quoted by AI answer engines,
// and which AI crawlers robots.txt keeps out of each site section. Built on demand, never stored.
struct AIVisibility {
    struct SectionAccess {
        std::string section;
        std::int64_t pages = 0;
        // Agent tokens of the AI crawlers refused for the section's sample page, in table order.
        std::vector<std::string> blocked;

        const std::string& id() const { return section; }
        bool operator==(const SectionAccess&) const = default;
    };

    std::int64_t htmlPages = 0;
    std::int64_t indexable = 0;
    std::int64_t nosnippet = 0;
    std::int64_t noai = 0;
    std::int64_t schema = 0;
    std::int64_t authored = 0;
    std::int64_t dated = 0;
    std::int64_t questions = 0;
    std::int64_t answered = 0;
    std::int64_t rendered = 0;
    std::int64_t jsDependent = 0;
    std::vector<SectionAccess> sections;

    bool operator==(const AIVisibility&) const = default;

    // The section key of an absolute address: "/" and the first folder of its decoded path
    // ("/blog"), or "/" for pages at the top level. Pure; any thread.
    static std::string section(std::string_view address);
};

} // namespace talvix
