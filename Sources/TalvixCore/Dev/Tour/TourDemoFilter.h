#pragma once

#include "TalvixCore/Foundation/PageFilter/PageFilter.h"

#include <string>

namespace talvix {

// The three-rule filter the saved-database tour shows in the filter builder: answers slower than
// 300 ms, indexable, and the given issue type (empty when the crawl has no issues, which leaves
// that rule inactive). All rules must match.
PageFilter tourDemoFilter(const std::string& issueType);

// The three-rule filter the pages screen takes under the tour: answers slower than 300 ms,
// indexable, and a word count below a value not yet entered, so that the third rule is shown
// but not applied. All rules must match.
PageFilter pagesDemoFilter();

} // namespace talvix
