#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talvix {

// How a crawl's internal link rank is spread over its site sections and passed between them,
// with up to four plain sentences about it. Shares are fractions (0 to 1) of the crawl's total
// rank; the empty value means there was nothing to analyse.
struct AuthorityFlow {
    static constexpr const char* startSection = "Start and top-level pages";
    static constexpr const char* otherSections = "Other sections";

    struct Section {
        std::string name;
        std::int64_t pages = 0;
        double authority = 0;
        double pageShare = 0;
        double inflow = 0;
        double outflow = 0;
        double retained = 0;
        // The address of the section's highest-ranked page.
        std::string topPage;

        const std::string& id() const { return name; }
        // Above 1 the section holds more than its share of authority.
        double weight() const { return pageShare > 0 ? authority / pageShare : 0; }
        bool operator==(const Section&) const = default;
    };

    struct Flow {
        std::string from;
        std::string to;
        // Of all authority passed along counted links.
        double share = 0;
        std::int64_t links = 0;

        std::string id() const { return from + "\u2192" + to; }
        bool operator==(const Flow&) const = default;
    };

    // Strongest first.
    std::vector<Section> sections;
    // Largest share first.
    std::vector<Flow> flows;
    // Pages with a positive rank.
    std::int64_t pages = 0;
    std::vector<std::string> findings;

    bool operator==(const AuthorityFlow&) const = default;
};

// A fraction as a whole percentage with halves away from zero: 0.125 gives "13%".
std::string wholePercent(double fraction);
// The same number without the "%".
std::int64_t roundedPercent(double fraction);

} // namespace talvix
