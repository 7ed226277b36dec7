#pragma once

#include "TalvixCore/Foundation/Records/PageRecord.h"

#include <optional>
#include <string>

namespace talvix {

// Where a project's favicon is looked for: the icon its start page named, else "/favicon.ico"
// at the origin (scheme, host and any stated port) of the start address; the empty text when the
// start address is no address at all.
std::string faviconAddress(const std::optional<PageRecord>& startPage, const std::string& seed);

} // namespace talvix
