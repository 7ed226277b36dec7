#pragma once

#include <algorithm>
#include <string>

#include "TalvixCore/Analysis/Analyzer/UnusableCanonicals.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"

namespace talvix {

// How a page's canonicals stand, the one rule by which the inspector and the quick look name them:
// none declared; every one naming the page's final address; one naming another address; or only
// ones written where no search engine can follow them (a file path, another scheme), which count
// for nothing. A usable canonical beside an unusable one decides alone.
enum class CanonicalStanding { none, self, elsewhere, unusable };

inline CanonicalStanding canonicalStanding(const PageRecord& page)
{
    if (page.canonicals.empty())
        return firstUnusableCanonical(page) ? CanonicalStanding::unusable : CanonicalStanding::none;
    const bool self = std::all_of(page.canonicals.begin(), page.canonicals.end(),
                                  [&](const std::string& canonical) { return canonical == page.finalURL; });
    return self ? CanonicalStanding::self : CanonicalStanding::elsewhere;
}

} // namespace talvix
