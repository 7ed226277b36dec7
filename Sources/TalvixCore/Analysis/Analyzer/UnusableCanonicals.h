#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/Records/PageExtras.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"

namespace talvix {

// Why a written canonical names no web address: "not an http or https address", "an empty
// address" or "no web address can be read from it".
std::string unusableReason(std::string_view href);

// The written value as shown, shortened past 200 characters.
std::string shownHref(std::string_view href);

// A written canonical that names no web address, as the evidence names it: the value as written
// (shortened past 200 characters) and why it cannot be used, "file:///a.html (not an http or
// https address)".
std::string unusableCanonicalText(const PageExtras::UnusableCanonical& canonical);

// The first canonical a page declares in vain, when it declares no usable one; none otherwise.
const PageExtras::UnusableCanonical* firstUnusableCanonical(const PageRecord& page);

// The evidence of a missing canonical on a page that declares only such canonicals: what each
// declaration points to, "link[rel=canonical] points to file:///a.html (not an http or https
// address)", joined with "; ".
std::string unusableCanonicalEvidence(const std::vector<PageExtras::UnusableCanonical>& canonicals);

} // namespace talvix
