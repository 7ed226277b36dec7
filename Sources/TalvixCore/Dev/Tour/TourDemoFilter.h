#pragma once

#include "TalvixCore/Foundation/PageFilter/PageFilter.h"

#include <string>

namespace talvix {

// The three-rule filter the tour shows in the page filter: answers slower than 300 ms,
// indexable, and the given issue type (empty when the crawl has no issues, which leaves that
// rule inactive). All rules must match.
PageFilter tourDemoFilter(const std::string& issueType);

} // namespace talvix
