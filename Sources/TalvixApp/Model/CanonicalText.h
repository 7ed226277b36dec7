#pragma once

#include <string_view>

namespace talvix {

// Whether two UTF-8 texts are the same text: equal once both are in composed normal form, so an
// accented letter typed as one character equals the same letter typed as letter and accent.
bool canonicallyEqual(std::string_view a, std::string_view b);

// A hash that agrees with `canonicallyEqual`.
std::size_t canonicalHash(std::string_view text);

} // namespace talvix
