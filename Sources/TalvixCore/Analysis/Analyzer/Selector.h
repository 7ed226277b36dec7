#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gumbo.h>

#include "TalvixCore/Analysis/Analyzer/HTMLDocument.h"
#include "TalvixCore/Analysis/Analyzer/Regex.h"

namespace talvix {

// A compiled element selector. The dialect: tag names and `*`, `.class`, `#id`, `[attr]`,
// `[attr=value]` (the value trimmed, letter case ignored), `[attr^=value]` (starts with, letter
// case ignored), `[attr~=regex]` (an ICU regular-expression search anywhere in the value, not the
// CSS word test), values bare or quoted, descendant (space) and child (`>`) combinators, and
// comma-separated lists. Immutable after parsing and safe to share between threads.
class Selector {
public:
    // Throws TalvixError::crawl when `text` is not a selector of the dialect.
    static Selector parse(std::string_view text);

    bool matches(const HTMLDocument& document, HTMLDocument::Element element) const;
    // The tags every matching element has one of, when every alternative names a known tag for
    // its subject; none otherwise. Lets a document visit only those elements.
    const std::optional<std::vector<GumboTag>>& subjectTags() const { return subjectTags_; }

private:
    enum class Test { present, equals, startsWith, search, hasClass, hasId };
    enum class Combinator { descendant, child };

    struct Condition {
        Test test = Test::present;
        std::string name;  // the attribute (lower case)
        std::string value; // lower case for equals and startsWith
        std::optional<Regex> pattern;
    };

    struct Compound {
        std::optional<GumboTag> tag; // none for `*` or no type
        std::string tagName;         // for tags the parser does not know by number
        std::vector<Condition> conditions;
    };

    // Compounds from left to right; combinators[i] joins compounds[i - 1] and compounds[i].
    struct Complex {
        std::vector<Compound> compounds;
        std::vector<Combinator> combinators;
    };

    friend class SelectorParser;

    static bool matches(const Compound& compound, const HTMLDocument& document, HTMLDocument::Element element);
    static bool matches(const Complex& complex, const HTMLDocument& document, HTMLDocument::Element element);

    std::vector<Complex> alternatives_;
    std::optional<std::vector<GumboTag>> subjectTags_;
};

} // namespace talvix
