/*
 * Turns page addresses into dots to light, keeping those the tree cannot locate yet for a later
 * `placeWaiting`.
 */
#include "TalvixCore/Screens/Map/LitPages.h"

#include <algorithm>

namespace talvix {

namespace {

void sortOnce(std::vector<int>& nodes)
{
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
}

} // namespace

// With `added`, `urls` should hold only pages not taken before, as `lit_` grows by whatever is
// located here.
std::vector<int> LitPages::take(const std::vector<std::string>& urls, bool added, std::uint64_t through,
                                const Locate& locate)
{
    if (!added) {
        lit_ = 0;
        waiting_.clear();
    }
    through_ = through;
    std::vector<int> nodes;
    for (const auto& url : urls) {
        if (const auto node = locate(url))
            nodes.push_back(*node);
        else
            waiting_.push_back(url);
    }
    // Addresses sharing a dot are counted once, so this precedes the count.
    sortOnce(nodes);
    lit_ += static_cast<std::int64_t>(nodes.size());
    return nodes;
}

std::vector<int> LitPages::placeWaiting(const Locate& locate)
{
    std::vector<int> nodes;
    // The predicate both collects the dot and drops the address; those still not located keep
    // waiting in their order.
    std::erase_if(waiting_, [&](const std::string& url) {
        const auto node = locate(url);
        if (node) nodes.push_back(*node);
        return node.has_value();
    });
    sortOnce(nodes);
    lit_ += static_cast<std::int64_t>(nodes.size());
    return nodes;
}

} // namespace talvix
