/*
 * Decides whether an element of a document fits a parsed selector. One accepting alternative is
 * enough. An alternative tests its last compound on the element itself, then works leftwards
 * through the ancestors, while a compound checks the tag and then its conditions until one fails.
 */
#include "TalvixCore/Analysis/Analyzer/Selector.h"
#include "TalvixCore/Analysis/Analyzer/ASCIIText.h"

namespace talvix {

namespace {

// Compares whole words split at white space, letter case included: "btn" is found in "btn-large
// btn" through the second word, not the first.
bool hasWord(std::string_view list, std::string_view word)
{
    std::size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && ascii::isSpace(list[i]))
            ++i;
        const std::size_t begin = i;
        while (i < list.size() && !ascii::isSpace(list[i]))
            ++i;
        if (i > begin && list.substr(begin, i - begin) == word) return true;
    }
    return false;
}

} // namespace

bool Selector::matches(const HTMLDocument& document, HTMLDocument::Element element) const
{
    for (const auto& complex : alternatives_) {
        if (matches(complex, document, element)) return true;
    }
    return false;
}

bool Selector::matches(const Compound& compound, const HTMLDocument& document, HTMLDocument::Element element)
{
    if (compound.tag) {
        if (document.tag(element) != *compound.tag) return false;
        // Names unknown to the parser share one tag number, so only the name tells two custom
        // elements apart.
        if (*compound.tag == GUMBO_TAG_UNKNOWN && document.tagName(element) != compound.tagName) return false;
    }
    for (const auto& condition : compound.conditions) {
        const auto value =
            document.attribute(element, condition.test == Test::hasClass ? std::string_view("class")
                                        : condition.test == Test::hasId  ? std::string_view("id")
                                                                         : std::string_view(condition.name));
        // A missing attribute fails whichever test is asked; for `present` this check is the whole
        // test.
        if (!value) return false;
        switch (condition.test) {
        case Test::present:
            break;
        case Test::equals:
            // Only the document's value needs trimming here, as the parser stored its own trimmed:
            // " EN " fits `[lang=en]`.
            if (!ascii::equalsIgnoringCase(ascii::trimSpaces(*value), condition.value)) return false;
            break;
        case Test::startsWith:
            if (value->size() < condition.value.size() ||
                !ascii::equalsIgnoringCase(value->substr(0, condition.value.size()), condition.value))
                return false;
            break;
        case Test::search:
            // The parser throws when a pattern does not compile, so a search condition from it has
            // one to dereference.
            if (!condition.pattern->search(*value)) return false;
            break;
        case Test::hasClass:
            if (!hasWord(*value, condition.value)) return false;
            break;
        case Test::hasId:
            if (*value != condition.value) return false;
            break;
        }
    }
    return true;
}

// Right to left. A descendant combinator takes the nearest matching ancestor; when a later child
// combinator fails, the search resumes above the ancestor that the latest descendant combinator
// took. Running out of ancestors fails the whole match, as no farther choice could do better, so
// the work stays linear in the depth for every element.
bool Selector::matches(const Complex& complex, const HTMLDocument& document, HTMLDocument::Element element)
{
    // Needs at least one compound, or the subtraction would wrap; the parser adds one before
    // anything else.
    std::size_t k = complex.compounds.size() - 1;
    if (!matches(complex.compounds[k], document, element)) return false;

    struct Resume {
        std::size_t compound; // the compound whose left neighbour is being looked for
        HTMLDocument::Element chosen;
    };
    std::vector<Resume> resumes;
    HTMLDocument::Element current = element;

    // The search starts at the parent of `from`, so resuming from a chosen ancestor does not pick
    // it again.
    const auto searchAncestors = [&](std::size_t compound,
                                     HTMLDocument::Element from) -> std::optional<HTMLDocument::Element> {
        for (auto ancestor = document.parent(from); ancestor; ancestor = document.parent(*ancestor)) {
            if (matches(complex.compounds[compound - 1], document, *ancestor)) return ancestor;
        }
        return std::nullopt;
    };

    // At the top of each round `current` matches compounds[k], and combinators[k - 1] joins it to
    // compounds[k - 1]. For `.x > .y .z`, the element fits `.z`, the nearest `.y` ancestor is
    // taken and k becomes 1. If its parent is not `.x`, the next `.y` farther up is tried.
    while (k > 0) {
        if (complex.combinators[k - 1] == Combinator::child) {
            const auto parent = document.parent(current);
            if (parent && matches(complex.compounds[k - 1], document, *parent)) {
                current = *parent;
                --k;
                continue;
            }
            if (resumes.empty()) return false;
            const Resume resume = resumes.back();
            resumes.pop_back();
            const auto farther = searchAncestors(resume.compound, resume.chosen);
            if (!farther) return false;
            resumes.push_back({resume.compound, *farther});
            current = *farther;
            // The farther ancestor matches the compound left of the resumed one, so k steps back
            // there and the child tests after it run again.
            k = resume.compound - 1;
            continue;
        }
        const auto ancestor = searchAncestors(k, current);
        if (!ancestor) return false;
        resumes.push_back({k, *ancestor});
        current = *ancestor;
        --k;
    }
    return true;
}

} // namespace talvix
