#pragma once

#include <cstddef>
#include <vector>

#include "TalvixCore/Foundation/Records/SEOIssue.h"

namespace talvix {

// The first rows of an issue's list as the store lists them while a crawl runs: by severity, type
// and address (compared byte for byte, as the store compares them).
bool listedBefore(const SEOIssue& a, const SEOIssue& b);

// `window`, the first `limit` rows listed, with `added` (rows of pages saved since) merged in
// where they list: what a fresh read of the first `limit` rows gives, without sorting every row
// again. A page already in the window keeps its row there.
void mergeIntoWindow(std::vector<SEOIssue>& window, std::vector<SEOIssue> added, std::size_t limit);

} // namespace talvix
