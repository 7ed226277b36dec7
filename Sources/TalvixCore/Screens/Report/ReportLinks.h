#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvix {

// The address a printed row links to: the normal form of an http or https address, all printable
// ASCII. None for anything else (javascript:, file:, mailto:, text that merely parses), so no
// printed row opens more than a web page.
std::optional<std::string> reportLinkTarget(std::string_view text);

} // namespace talvix
