#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix {

std::vector<std::string> CrawlStore::words(std::string_view text)
{
    // Lower-cased as a whole first: a capital whose lower case is a letter and a combining mark
    // (the dotted capital I) stays one word, since marks never cut a word.
    const auto lowered = text::lowercased(text);
    const auto views = text::wordViews(lowered);
    return std::vector<std::string>(views.begin(), views.end());
}

} // namespace talvix
