#pragma once

#include <locale>
#include <string>
#include <string_view>

namespace talvix {

// The evidence of a finding of `type` as a screen or the report shows it. Findings store their
// evidence in plain digits, so that the file means the same in any locale; where it is shown, the
// counts that this build's checks compose the evidence of that type from are grouped as `locale`
// groups digits ("No Content-Encoding · 13019 bytes" reads "… 13,019 bytes" in English).
// Everything else stays byte for byte as stored: a page's own title, description, anchor text or
// address, whatever numbers it holds, and the whole evidence of a type whose checks write no
// count, or of a text that is not in the form its check writes.
std::string groupedCounts(std::string_view type, std::string_view evidence, const std::locale& locale);

} // namespace talvix
