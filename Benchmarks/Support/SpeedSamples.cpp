/*
 * Builds a fixed, large speed advice in memory, without measuring anything.
 */
#include "Support/SpeedSamples.h"

namespace talvix::bench {

SpeedAdvice heavyAdvice(int index)
{
    SpeedAdvice advice;
    for (int rule = 0; rule < 12; ++rule) {
        SpeedSuggestion suggestion;
        suggestion.id = "rule-" + std::to_string(rule);
        // Rules 0, 3, 6 and 9.
        suggestion.important = rule % 3 == 0;
        suggestion.title = "Seven text files are sent without compression";
        suggestion.summary = "Saves about 120 KB";
        // The first three carry 0, 0.4 and 0.8 seconds. Rule 0 thus has a saving of zero, while
        // the rules from 3 on have none.
        suggestion.seconds = rule < 3 ? std::optional<double>(0.4 * rule) : std::nullopt;
        suggestion.why = "Text shrinks a lot when it’s compressed, and browsers unpack it instantly.";
        suggestion.how = "Turn on Brotli or gzip for HTML, CSS and JavaScript on your server or CDN.";
        // Only `index` tells one advice's files from another's: index 7 gives
        // "/assets/section-0/bundle-7.js" and so on, repeated under every rule.
        for (int item = 0; item < 16; ++item)
            suggestion.items.push_back({"/assets/section-" + std::to_string(item) + "/bundle-" +
                                            std::to_string(index) + ".js",
                                        "120 KB → about 30 KB"});
        advice.suggestions.push_back(std::move(suggestion));
    }
    for (int passed = 0; passed < 8; ++passed)
        advice.passed.push_back("Nothing in the page’s head holds it up");
    return advice;
}

} // namespace talvix::bench
