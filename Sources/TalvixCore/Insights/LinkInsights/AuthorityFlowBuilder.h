#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TalvixCore/Insights/LinkInsights/AuthorityFlow.h"
#include "TalvixCore/Insights/SiteGraph/SiteGraph.h"

namespace talvix {

// The authority flow of one crawl from its ranked pages and its distinct page-to-page links: the
// pure part of `LinkInsights::authorityFlow`. Give the pages first, then each link once; links
// that touch an unranked page, or that run from a page to itself, count nothing.
class AuthorityFlowBuilder {
public:
    // `sections`: the crawl's site tree with its pages, which names the sections as its map does
    // (it needs where the start landed, and the pages that make a section a folder); `ranked`:
    // every page with a positive rank, in the order read (it decides ties).
    AuthorityFlowBuilder(const SiteGraph& sections, const std::string& seed,
                         std::vector<std::pair<std::string, double>> ranked);

    void addLink(std::string_view source, std::string_view target);
    // The store's address id of each ranked page, in the order given, so links can be added by id.
    void identify(const std::vector<std::int64_t>& ids);
    // May run on several threads at once for links of different sources: each source's links
    // land in that page's own list.
    void addLink(std::int64_t source, std::int64_t target);

    // The named `limit` strongest sections, the rest merged into "Other sections".
    AuthorityFlow build(std::int64_t limit) const;

private:
    std::vector<std::pair<std::string, double>> ranked_;
    std::vector<std::string> labels_;
    std::unordered_map<std::string_view, std::uint32_t> position_;
    // Page positions by address id: a table indexed by the id while the ids are compact (the
    // store hands them out in order), the map otherwise. Millions of links are looked up here.
    std::vector<std::uint32_t> byIdTable_;
    std::unordered_map<std::int64_t, std::uint32_t> byId_;
    std::vector<std::vector<std::uint32_t>> targets_;
};

// The up to four findings of a flow whose sections and flows are complete.
std::vector<std::string> authorityFindings(const AuthorityFlow& flow);

} // namespace talvix
