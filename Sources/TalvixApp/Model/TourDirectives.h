#pragma once

#include <optional>
#include <string>

#include "TalvixCore/Foundation/PageFilter/PageFilter.h"

namespace talvix {

// What the screenshot tour asks of the screens, handed to them by the model so that no screen
// reaches up to the tour. The tour fills it in from the environment at launch and changes it as
// its script moves from capture to capture. A screen reads it at the moment it acts on it (when it
// is built or shown), so a change reaches the next screen shown, not the ones already up. Outside
// the tour only `inspectorSection` and `firstTip` count: they are the developer's own switches.
struct TourDirectives {
    bool tourOn = false;
    // Every inspector opens with this section marked, tour or not.
    std::optional<std::string> inspectorSection;
    // With the tour on, the section each inspector scrolls to once it has laid out, ahead of
    // `inspectorSection`: the one the script captures next.
    std::optional<std::string> capturedSection;
    // URL-list text the new-crawl screen takes as pasted each time it is shown.
    std::optional<std::string> pastedList;
    // With the tour on, the site map opens in its flow mode.
    bool siteMapFlow = false;
    // With the tour on, the sitemaps screen's tab ("sitemaps"; anything else is robots.txt).
    std::optional<std::string> sitemapTab;
    // With the tour on, the rules the pages screen takes as its filter when it has none.
    std::optional<PageFilter> pagesFilter;
    // The tip the tip card shows first, tour or not.
    std::optional<std::string> firstTip;

    friend bool operator==(const TourDirectives&, const TourDirectives&) = default;
};

} // namespace talvix
