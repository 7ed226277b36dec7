#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Insights/SiteGraph/SiteGraph.h"

namespace talvix {

// The click path to a page as its steps read: "start" for the start page, then the last path
// component of each page down to the page itself (the whole text when it is no address). Empty
// when the tree does not hold the address (exactly as spelt).
std::vector<std::string> clickPath(const SiteGraph& graph, std::string_view url);

// The last path component of an address as the desktop's address type reports it: decoded,
// trailing slash ignored, "/" for the root; the text itself when it does not parse.
std::string lastPathComponent(std::string_view url);

} // namespace talvix
