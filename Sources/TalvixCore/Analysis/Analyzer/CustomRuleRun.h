#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Analysis/Analyzer/HTMLDocument.h"
#include "TalvixCore/Foundation/Records/CustomRule.h"

namespace talvix {

// The results of a crawl's custom rules on one page, keyed by rule name (a later rule of the same
// name wins): "yes" or "no" for contains and lacks rules, searched in the HTML source without
// regard to case; for extract rules the values of the first 20 selected elements joined with
// " | ". Invalid rules leave no entry; a pattern or selector that does not compile finds nothing.
// Regular expressions are bounded in time, so a pathological pattern cannot hold the worker.
std::map<std::string, std::string> runCustomRules(const std::vector<CustomRule>& rules, std::string_view html,
                                                  const HTMLDocument& document);

} // namespace talvix
