/*
 * Turns selector text into a Selector in one pass from left to right. A list is read as chains of
 * compounds, and a compound as a tag followed by conditions; the reading methods share one cursor
 * and leave it just after what they consumed. Text that does not fit throws, so no half-built
 * selector is returned. Once the text is used up, the tags of the rightmost compounds are gathered
 * to narrow later searches.
 */
#include <algorithm>

#include "TalvixCore/Analysis/Analyzer/ASCIIText.h"
#include "TalvixCore/Analysis/Analyzer/Selector.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {

namespace {

// Bytes from 0x80 up count as name characters, which keeps multi-byte UTF-8 names whole. A digit
// may also begin a name.
bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

} // namespace

// Good for one parse: the cursor moves only forward and is not reset. The text is held as a view,
// so the caller's string must outlive the parser.
class SelectorParser {
public:
    explicit SelectorParser(std::string_view text) : text_(text) {}

    Selector parse()
    {
        Selector selector;
        while (true) {
            skipSpaces();
            selector.alternatives_.push_back(complex());
            skipSpaces();
            if (atEnd()) break;
            // Another selector must follow the comma: after "a," the next compound finds nothing
            // and fails, as it does for an empty text.
            expect(',');
        }
        std::vector<GumboTag> tags;
        for (const auto& alternative : selector.alternatives_) {
            const auto& subject = alternative.compounds.back();
            // An alternative without a known tag may match elements of other tags, so the whole
            // list goes without subject tags. `a, nav a, p` gives a and p, while `a, .btn` gives
            // none.
            if (!subject.tag || *subject.tag == GUMBO_TAG_UNKNOWN) return selector;
            if (std::find(tags.begin(), tags.end(), *subject.tag) == tags.end()) tags.push_back(*subject.tag);
        }
        selector.subjectTags_ = std::move(tags);
        return selector;
    }

private:
    Selector::Complex complex()
    {
        Selector::Complex result;
        result.compounds.push_back(compound());
        while (true) {
            // Whether spaces were skipped must be remembered, as they form the descendant
            // combinator unless `>`, a comma or the end follows. Thus `a , b` is two alternatives
            // and `a > b` holds only a child combinator.
            const bool spaced = skipSpaces();
            if (atEnd() || peek() == ',') return result;
            if (peek() == '>') {
                ++position_;
                skipSpaces();
                result.combinators.push_back(Selector::Combinator::child);
            } else if (spaced) {
                result.combinators.push_back(Selector::Combinator::descendant);
            } else {
                // Reached when a compound is followed directly by something that cannot continue
                // it, as in `a*`.
                fail();
            }
            result.compounds.push_back(compound());
        }
    }

    Selector::Compound compound()
    {
        Selector::Compound result;
        // A lone `*` leaves no tag and no condition in the result, so this flag is what tells it
        // from having read nothing.
        bool empty = true;
        if (!atEnd() && peek() == '*') {
            ++position_;
            empty = false;
        } else if (!atEnd() && isNameCharacter(peek())) {
            result.tagName = ascii::lowered(name());
            // A name the library does not list becomes GUMBO_TAG_UNKNOWN, and matching then relies
            // on the stored lower-case name.
            const GumboTag tag = gumbo_tagn_enum(result.tagName.data(), static_cast<unsigned>(result.tagName.size()));
            result.tag = tag;
            empty = false;
        }
        while (!atEnd()) {
            const char c = peek();
            if (c == '.' || c == '#') {
                ++position_;
                Selector::Condition condition;
                condition.test = c == '.' ? Selector::Test::hasClass : Selector::Test::hasId;
                // Letter case is kept, since classes and ids are compared exactly.
                condition.value = std::string(name());
                result.conditions.push_back(std::move(condition));
            } else if (c == '[') {
                result.conditions.push_back(attribute());
            } else {
                break;
            }
            empty = false;
        }
        if (empty) fail();
        return result;
    }

    Selector::Condition attribute()
    {
        expect('[');
        skipSpaces();
        Selector::Condition condition;
        condition.name = ascii::lowered(attributeName());
        skipSpaces();
        // peek() reads without a bounds check, so the end has to be ruled out first.
        if (atEnd()) fail();
        if (peek() == ']') {
            ++position_;
            condition.test = Selector::Test::present;
            return condition;
        }
        if (peek() == '=') {
            ++position_;
            condition.test = Selector::Test::equals;
        } else if (text_.substr(position_).starts_with("^=")) {
            position_ += 2;
            condition.test = Selector::Test::startsWith;
        } else if (text_.substr(position_).starts_with("~=")) {
            position_ += 2;
            condition.test = Selector::Test::search;
        } else {
            fail();
        }
        if (condition.test == Selector::Test::search) {
            // The pattern is neither trimmed nor lower-cased: lowering would turn `\D` into `\d`
            // and reverse its meaning.
            condition.value = regexValue();
            condition.pattern = Regex::compile(condition.value);
            if (!condition.pattern) fail();
        } else {
            condition.value = ascii::lowered(ascii::trimSpaces(value()));
        }
        expect(']');
        return condition;
    }

    std::string_view attributeName()
    {
        const std::size_t begin = position_;
        // A colon is allowed here but not in name(), so `[xml:lang]` reads as one attribute.
        while (!atEnd() && (isNameCharacter(peek()) || peek() == ':'))
            ++position_;
        if (position_ == begin) fail();
        return text_.substr(begin, position_ - begin);
    }

    std::string_view name()
    {
        const std::size_t begin = position_;
        while (!atEnd() && isNameCharacter(peek()))
            ++position_;
        if (position_ == begin) fail();
        return text_.substr(begin, position_ - begin);
    }

    // A quoted value, or the bare text up to the closing bracket.
    std::string value()
    {
        skipSpaces();
        if (!atEnd() && (peek() == '"' || peek() == '\'')) {
            std::string result = quoted();
            skipSpaces();
            return result;
        }
        // A bare value stops at the first bracket, which is left for attribute() to consume.
        // `[alt=]` gives an empty value; a missing bracket fails.
        const std::size_t close = text_.find(']', position_);
        if (close == std::string_view::npos) fail();
        std::string result(text_.substr(position_, close - position_));
        position_ = close;
        return result;
    }

    // A regular expression may hold brackets of its own: the value runs to the bracket that
    // closes the attribute test.
    std::string regexValue()
    {
        if (!atEnd() && (peek() == '"' || peek() == '\'')) {
            std::string result = quoted();
            skipSpaces();
            return result;
        }
        const std::size_t begin = position_;
        // Counts the open brackets of the pattern. In `[href~=[0-9]+$]` the class raises the depth
        // to 1 and back to 0, so the last bracket ends the value `[0-9]+$`.
        int depth = 0;
        while (!atEnd()) {
            const char c = peek();
            if (c == '\\') {
                // Skips the escaped character too, so `\]` does not count as a bracket. The bound
                // keeps a final backslash from moving the cursor past the end.
                position_ = std::min(position_ + 2, text_.size());
                continue;
            }
            if (c == '[') ++depth;
            if (c == ']') {
                if (depth == 0) break;
                --depth;
            }
            ++position_;
        }
        if (atEnd()) fail();
        return std::string(text_.substr(begin, position_ - begin));
    }

    // Must be called with the cursor on the opening quote, which also sets the closing one. A
    // backslash is dropped and the next character taken as it is, so a quoted regular expression
    // needs `\\d` to mean `\d`.
    std::string quoted()
    {
        const char quote = text_[position_++];
        std::string result;
        while (!atEnd() && peek() != quote) {
            if (peek() == '\\' && position_ + 1 < text_.size()) ++position_;
            result += text_[position_++];
        }
        if (atEnd()) fail();
        ++position_;
        return result;
    }

    bool skipSpaces()
    {
        const std::size_t begin = position_;
        while (!atEnd() && ascii::isSpace(peek()))
            ++position_;
        return position_ > begin;
    }

    void expect(char c)
    {
        if (atEnd() || peek() != c) fail();
        ++position_;
    }

    bool atEnd() const { return position_ >= text_.size(); }
    char peek() const { return text_[position_]; }

    // Marked noreturn because callers go on as if the failed check had held, for example by using
    // `close` after a search for the bracket.
    [[noreturn]] void fail() const
    {
        throw TalvixError::crawl("The selector “" + std::string(text_) + "” is not valid.");
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

Selector Selector::parse(std::string_view text)
{
    return SelectorParser(text).parse();
}

} // namespace talvix
