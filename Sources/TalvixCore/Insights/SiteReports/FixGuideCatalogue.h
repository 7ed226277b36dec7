#pragma once

#include <map>
#include <string>

#include "TalvixCore/Insights/SiteReports/FixGuide.h"

namespace talvix {

// Every fix guide by its exact issue type. Built once on first use (a type listed twice stops the
// program, since that is a mistake in the literal list) and read-only afterwards.
const std::map<std::string, FixGuide, std::less<>>& fixGuideCatalogue();

} // namespace talvix
