#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a site writes the words its addresses only hint at: a path word such as "c-api",
// "whatsnew" or "faq" becomes "C API", "What’s New" or "FAQ" when a title or heading of the
// site writes it so. Pure; any thread.
namespace talvix::sitespelling {

// The first run of whole words of `text` whose letters and digits, without case, are those of
// the path word `segment` (percent-decoded, its "-" and "_" ignored), as the text writes it,
// punctuation between the words included; none when no run spells it.
std::optional<std::string> pathWord(std::string_view segment, std::string_view text);

// The heading of a path word: how the first of `texts` that spells it writes it (upper-cased at
// its start when the site writes it all in lower case), else `fallback`.
std::string heading(std::string_view segment, const std::vector<std::string_view>& texts, std::string fallback);

} // namespace talvix::sitespelling
