#pragma once

#include <string>
#include <string_view>

namespace talvix {

// The text of an HTML body, as UTF-8, chosen from the content type alone: a body declared
// iso-8859-1 or windows-1252 is read as Windows-1252; any other is read as UTF-8 when it is valid
// UTF-8 and as Windows-1252 otherwise. A leading UTF-8 byte-order mark is dropped. Never fails.
std::string decodeHTML(std::string_view body, std::string_view contentType);

// Whether `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUTF8(std::string_view bytes);

} // namespace talvix
