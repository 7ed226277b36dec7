#pragma once

#include <string_view>
#include <vector>

namespace talvix {

// The path words that mark a listing of a taxonomy (categories, tags, topics, labels, sections,
// archives), singular and plural, in one fixed order. The store's rules and the content analysis
// both read a site's taxonomy pages through them.
const std::vector<std::string_view>& taxonomyPathWords();

} // namespace talvix
