/*
 * Compares words and links separately, and both pairs must be close.
 */
#include "TalvixCore/Crawl/CrawlEngine/RenderComparison.h"

#include <algorithm>
#include <cstdlib>

namespace talvix {

namespace {

bool close(int raw, int rendered, int smallBelow, int smallTolerance)
{
    const int difference = std::abs(raw - rendered);
    const int larger = std::max(raw, rendered);
    // For words, 95 against 104 differs by 9, within 104 / 10 = 10; 80 against 91 differs by 11
    // and fails.
    return larger < smallBelow ? difference <= smallTolerance : difference <= larger / 10;
}

} // namespace

bool renderLeftPageUnchanged(int rawWords, int renderedWords, int rawLinks, int renderedLinks)
{
    return close(rawWords, renderedWords, 100, 10) && close(rawLinks, renderedLinks, 20, 2);
}

} // namespace talvix
