#pragma once

#include <map>
#include <string>
#include <vector>

#include "TalvixCore/Insights/SiteReports/AIVisibility.h"
#include "TalvixCore/Insights/SiteReports/StoredPageFacts.h"

namespace talvix {

// What one part of the page pass accumulates for the AI-visibility report. Sections keep the
// order in which their first page was met, so merging parts in order keeps each section's sample
// page: the first of its pages in row order.
struct VisibilityPass {
    struct Section {
        std::string key;
        std::string sample;
        std::int64_t pages = 0;
    };

    AIVisibility counts;
    std::vector<Section> sections;
    std::map<std::string, std::size_t> positions;

    // A fetched page ("done") with its stored facts.
    void count(const StoredPageFacts& facts);
    void merge(VisibilityPass& part);

    // The report, with each section's sample page checked against `robots` for every AI crawler.
    AIVisibility finish(const std::string& robots) const;

private:
    void addToSection(const std::string& key, const std::string& sample, std::int64_t pages);
};

} // namespace talvix
