/*
 * Keeps the twelve path words in one static list, built on the first call and handed out by
 * reference from then on.
 */
#include "TalvixCore/Analysis/Analyzer/TaxonomyWords.h"

namespace talvix {

const std::vector<std::string_view>& taxonomyPathWords()
{
    static const std::vector<std::string_view> words = {"category", "categories", "tag",     "tags",
                                                        "topic",    "topics",     "label",   "labels",
                                                        "section",  "sections",   "archive", "archives"};
    return words;
}

} // namespace talvix
