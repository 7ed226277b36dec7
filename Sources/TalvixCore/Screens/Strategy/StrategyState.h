#pragma once

#include <memory>
#include <optional>
#include <string>

#include "TalvixCore/Insights/ContentStrategy/ContentGaps.h"
#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"
#include "TalvixCore/Insights/SiteReports/SiteProfile.h"

namespace talvix {

// What the strategy screen has loaded: the open crawl's strategy and profile and, once a second
// site is read, its strategy, profile and the gaps between the two. Values are shared and never
// changed once loaded, so a tab or an export can keep them while newer ones arrive.
struct StrategyLoaded {
    std::shared_ptr<const ContentStrategy> data = {};
    std::shared_ptr<const SiteProfile> profile = {};
    std::shared_ptr<const ContentStrategy> other = {};
    std::shared_ptr<const SiteProfile> otherProfile = {};
    // `data` measured against `other` (side a is the open crawl's site).
    std::shared_ptr<const ContentGaps> gaps = {};

    // Both sites are shown side by side: the second site's strategy and the gaps are present.
    bool comparing() const { return other && gaps; }
    // The second site while comparing, else none.
    const ContentStrategy* second() const { return comparing() ? other.get() : nullptr; }
    const SiteProfile* secondProfile() const { return comparing() ? otherProfile.get() : nullptr; }
};

// The tabs' filters: owned by the screen, they survive tab switches and reloads.
struct StrategyFilters {
    std::optional<ContentStrategy::Topic::Source> source = {};
    std::string search = {};
    std::optional<std::string> selected = {};
    std::string section = {};
    std::string topicFilter = "all";
    ContentStrategy::Stage stage = ContentStrategy::Stage::learning;

    bool operator==(const StrategyFilters&) const = default;
};

// Colours by meaning; the screens map them onto the design system's palette.
enum class StrategyTone { ink, ink2, ink3, accent, accentInk, rival, ok };

// The two sites' colours: the open crawl's site in the accent, any other in the rival colour.
inline StrategyTone siteTone(const std::string& listed, const ContentStrategy* open)
{
    return open && open->site == listed ? StrategyTone::accent : StrategyTone::rival;
}

} // namespace talvix
