#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/Records/CustomRule.h"
#include "TalvixCore/Foundation/Records/PageLink.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"

// The page analyser: stateless operations that read one page into its record and judge it. They
// touch only their arguments and constant tables, so several workers may run them at once.
namespace talvix::HTMLAnalyzer {

// Parses `html` (with `page.finalURL` as its address), writes the page facts into `page` and its
// extras and returns the page's links and resource references, in the order hyperlinks, images,
// hreflang alternates, canonicals, scripts, stylesheets. Custom `rules` run in their order.
// Throws TalvixError::crawl only when the HTML cannot be parsed; `page` is unchanged then.
std::vector<PageLink> analyze(std::string_view html, PageRecord& page, const std::vector<CustomRule>& rules);

// The per-page findings of a finished record, in rule order. Pure; never fails.
std::vector<SEOIssue> issues(const PageRecord& page);

// The tag names that make a text block.
const std::set<std::string, std::less<>>& blockTags();
// The script types that block rendering ("" is a script without a type).
const std::set<std::string, std::less<>>& classicScriptTypes();

} // namespace talvix::HTMLAnalyzer
