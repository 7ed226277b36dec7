/*
 * Reads a stored page record's JSON in one pass, building the fields that are kept and only
 * checking the others. The quick function walks the top-level object, finds each key in a table
 * and lets that entry's function take the value from a shared Reader. Whatever the Reader won't
 * settle throws Unsure, which quick turns into no result, and decode then gives the same text to
 * the full decoding. No result from quick therefore means undecided, not invalid, so when in doubt
 * new code here should throw rather than guess.
 */
#include "TalvixCore/Reports/StrategyRecord.h"

#include <array>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "TalvixCore/CrawlStore/RecordText.h"

namespace talvix::strategyrecord {

namespace {

// Thrown inside the reader for text it leaves to the full decoding.
struct Unsure {};

// Strict JSON as the full parser reads it (no comments, no byte-order mark, well-formed UTF-8,
// no control characters in strings), over the text in place.
class Reader {
public:
    // Only pointers are kept, so the text must outlive the reader.
    explicit Reader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool finished()
    {
        // Trailing whitespace is allowed, but anything else after the value means the text isn't
        // one single record.
        space();
        return at_ == end_;
    }
    char peek()
    {
        // Moves past whitespace first, so afterwards at_ stands on the returned character. The end
        // of the text throws, which is why take and expect need no end check of their own.
        space();
        if (at_ == end_) throw Unsure{};
        return *at_;
    }
    void expect(char wanted)
    {
        if (peek() != wanted) throw Unsure{};
        ++at_;
    }
    bool take(char wanted)
    {
        // A different character leaves the position on it, so the caller can try something else.
        if (peek() != wanted) return false;
        ++at_;
        return true;
    }
    // Consumes the word only on a match; otherwise the value is still there for the next read,
    // which the optional fields depend on.
    bool null() { return literal("null"); }

    // `each(key)` reads the member's value.
    template <typename Each> void object(Each each)
    {
        // The callback must consume exactly one value, or the comma test afterwards looks at the
        // wrong place. After a comma another key is required, so {"a":1,} fails at the closing
        // brace. The key's buffer is reused, so a callback must not keep a reference to it.
        expect('{');
        if (take('}')) return;
        std::string key;
        do {
            key.clear();
            string(&key);
            expect(':');
            each(key);
        } while (take(','));
        expect('}');
    }
    // `each()` reads one element.
    template <typename Each> void array(Each each)
    {
        // As with objects, the empty case is settled first, so that a comma must be followed by
        // another element.
        expect('[');
        if (take(']')) return;
        do {
            each();
        } while (take(','));
        expect(']');
    }

    // A null pointer checks the string in full without storing it; otherwise the old content is
    // replaced.
    void text(std::string* into)
    {
        if (peek() != '"') throw Unsure{};
        if (into) into->clear();
        string(into);
    }
    void texts(std::vector<std::string>* into)
    {
        // Values are appended, so the caller's vector should start out empty.
        array([&] {
            std::string value;
            text(into ? &value : nullptr);
            if (into) into->push_back(std::move(value));
        });
    }
    bool boolean()
    {
        if (literal("true")) return true;
        if (literal("false")) return false;
        throw Unsure{};
    }

    // What the digits said: `whole` is false once a fraction or exponent appears, and `fits` is
    // false when the magnitude overflowed 64 bits or a negative value lies below the int64 range.
    // The magnitude is meaningful only when both are true.
    struct Number {
        bool whole = true;
        bool negative = false;
        bool fits = true;
        std::uint64_t magnitude = 0;
    };
    Number number()
    {
        space();
        Number number;
        if (at_ < end_ && *at_ == '-') {
            number.negative = true;
            ++at_;
        }
        // No whitespace is skipped after the minus sign, so "- 1" is refused.
        if (at_ == end_ || !digit(*at_)) throw Unsure{};
        std::size_t integerDigits = 0;
        if (*at_ == '0') {
            // A leading zero ends the integer part. For "01" the 1 is left over, and the caller
            // fails on it where it expects a comma or a closing bracket.
            ++at_;
        } else {
            for (; at_ < end_ && digit(*at_); ++at_, ++integerDigits) {
                const auto value = static_cast<std::uint64_t>(*at_ - '0');
                // Tests for overflow before multiplying. For 18446744073709551615 the last step
                // compares 1844674407370955161 with (max - 5) / 10, which is equal, so it fits;
                // with a final 6 the bound is one lower and the number no longer fits. The loop
                // still goes on, because the digits must be consumed and counted.
                if (number.magnitude > (std::numeric_limits<std::uint64_t>::max() - value) / 10) number.fits = false;
                number.magnitude = number.magnitude * 10 + value;
            }
        }
        if (at_ < end_ && *at_ == '.') {
            number.whole = false;
            ++at_;
            // At least one digit must follow the point, so "1." is refused.
            digits();
        }
        std::size_t exponentDigits = 0;
        if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
            number.whole = false;
            ++at_;
            if (at_ < end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            exponentDigits = digits();
        }
        // The full parser fails a number too large for a double; one of at most 200 digits with an
        // exponent of at most two digits is always in range.
        if (integerDigits > 200 || exponentDigits > 2) throw Unsure{};
        // The smallest int64 has a magnitude of exactly 2^63, so that value still fits.
        if (number.negative && number.magnitude > std::uint64_t{1} << 63) number.fits = false;
        return number;
    }
    // A whole number written without fraction or exponent that fits T; anything else (3.0
    // included) is left to the full decoding.
    template <typename T> T whole()
    {
        const auto read = number();
        if (!read.whole || !read.fits) throw Unsure{};
        if (read.negative) {
            // Even -0 is left to the full decoding when T is unsigned.
            if constexpr (std::is_unsigned_v<T>) {
                throw Unsure{};
            } else {
                // The negation is done in unsigned arithmetic, where it wraps instead of
                // overflowing: a magnitude of 2^63 becomes the smallest int64, which an int64
                // couldn't produce by negating its positive form.
                const auto value = static_cast<std::int64_t>(std::uint64_t{0} - read.magnitude);
                if (value < std::numeric_limits<T>::min()) throw Unsure{};
                return static_cast<T>(value);
            }
        }
        // Both sides are compared as unsigned 64-bit numbers, so the test is exact for narrow and
        // wide types alike.
        if (read.magnitude > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) throw Unsure{};
        return static_cast<T>(read.magnitude);
    }

    // Any value, checked and dropped.
    void skip(int depth = 0)
    {
        // Deep nesting is rare enough to leave to the full decoding.
        if (depth > 64) throw Unsure{};
        // The first character settles the kind of value. Everything unrecognized goes to number,
        // which throws unless it finds a minus sign or a digit.
        switch (peek()) {
        case '"':
            string(nullptr);
            return;
        case '{':
            object([&](const std::string&) { skip(depth + 1); });
            return;
        case '[':
            array([&] { skip(depth + 1); });
            return;
        case 't':
        case 'f':
            boolean();
            return;
        case 'n':
            if (!null()) throw Unsure{};
            return;
        default:
            number();
            return;
        }
    }

private:
    static bool digit(char character) { return character >= '0' && character <= '9'; }
    static bool plain(char character)
    {
        // Going through unsigned char keeps bytes of 0x80 and above from turning negative where
        // char is signed; they must fail this test so that multibyte checks them.
        const auto byte = static_cast<unsigned char>(character);
        return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
    }

    void space()
    {
        while (at_ < end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r'))
            ++at_;
    }
    bool literal(std::string_view word)
    {
        space();
        // The remaining length is tested first, so the comparison never reads past the end. What
        // follows the word isn't looked at here: in "nullx" the x fails at the caller's next step.
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }
    std::size_t digits()
    {
        if (at_ == end_ || !digit(*at_)) throw Unsure{};
        std::size_t count = 0;
        for (; at_ < end_ && digit(*at_); ++at_)
            ++count;
        return count;
    }

    // Copies runs of ordinary characters in one go and stops only at a quote, a backslash, a
    // control character or a non-ASCII byte. Appends to the target without clearing it, which text
    // and object do beforehand.
    void string(std::string* into)
    {
        expect('"');
        while (true) {
            const char* run = at_;
            while (at_ < end_ && plain(*at_))
                ++at_;
            if (into) into->append(run, at_);
            // The text ended before the closing quote.
            if (at_ == end_) throw Unsure{};
            const auto byte = static_cast<unsigned char>(*at_);
            if (byte == '"') {
                ++at_;
                return;
            }
            if (byte == '\\')
                escape(into);
            else if (byte < 0x20)
                throw Unsure{};
            else
                multibyte(into);
        }
    }
    void escape(std::string* into)
    {
        // Called with at_ on the backslash. On return at_ is just past the whole escape, where the
        // caller's next run begins.
        ++at_;
        if (at_ == end_) throw Unsure{};
        char plainCharacter = 0;
        switch (*at_++) {
        case '"':
            plainCharacter = '"';
            break;
        case '\\':
            plainCharacter = '\\';
            break;
        case '/':
            plainCharacter = '/';
            break;
        case 'b':
            plainCharacter = '\b';
            break;
        case 'f':
            plainCharacter = '\f';
            break;
        case 'n':
            plainCharacter = '\n';
            break;
        case 'r':
            plainCharacter = '\r';
            break;
        case 't':
            plainCharacter = '\t';
            break;
        case 'u': {
            // Ensures four characters remain, so the loop below needs no end checks.
            if (end_ - at_ < 4) throw Unsure{};
            std::uint32_t code = 0;
            for (int index = 0; index < 4; ++index, ++at_) {
                const char hex = *at_;
                code <<= 4;
                if (digit(hex))
                    code |= static_cast<std::uint32_t>(hex - '0');
                else if (hex >= 'a' && hex <= 'f')
                    code |= static_cast<std::uint32_t>(hex - 'a' + 10);
                else if (hex >= 'A' && hex <= 'F')
                    code |= static_cast<std::uint32_t>(hex - 'A' + 10);
                else
                    throw Unsure{};
            }
            // Surrogate pairs are rare in stored records: the full decoding reads them.
            if (code >= 0xD800 && code <= 0xDFFF) throw Unsure{};
            // Comes after the checks, so a string that is only checked fails on the same escapes
            // as one that is stored.
            if (!into) return;
            if (code < 0x80) {
                into->push_back(static_cast<char>(code));
            } else if (code < 0x800) {
                into->push_back(static_cast<char>(0xC0 | (code >> 6)));
                into->push_back(static_cast<char>(0x80 | (code & 0x3F)));
            } else {
                into->push_back(static_cast<char>(0xE0 | (code >> 12)));
                into->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
                into->push_back(static_cast<char>(0x80 | (code & 0x3F)));
            }
            return;
        }
        default:
            throw Unsure{};
        }
        if (into) into->push_back(plainCharacter);
    }
    // One well-formed UTF-8 sequence of two to four bytes (no overlong forms, no surrogates,
    // nothing past U+10FFFF).
    void multibyte(std::string* into)
    {
        const auto lead = static_cast<unsigned char>(*at_);
        std::ptrdiff_t length = 0;
        // These bounds apply to the second byte only, and some lead bytes narrow them: E0 and F0
        // raise the lower one to shut out overlong forms, ED lowers the upper one to shut out
        // surrogates, and F4 lowers it to stop at U+10FFFF. Later bytes use the full range of 80
        // to BF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            throw Unsure{};
        }
        // Must precede the loop, which reads ahead of at_ by index.
        if (end_ - at_ < length) throw Unsure{};
        for (std::ptrdiff_t index = 1; index < length; ++index) {
            const auto next = static_cast<unsigned char>(at_[index]);
            if (next < (index == 1 ? low : 0x80) || next > (index == 1 ? high : 0xBF)) throw Unsure{};
        }
        if (into) into->append(at_, at_ + length);
        at_ += length;
    }

    const char* at_;
    const char* end_;
};

// Marks each key of one object as met, and a key met twice as a text for the full decoding (the
// last of repeated keys would win there).
class Keys {
public:
    void meet(std::size_t key)
    {
        // One bit per key in a 64-bit word, so key numbers must stay below 64.
        if (met_ & (std::uint64_t{1} << key)) throw Unsure{};
        met_ |= std::uint64_t{1} << key;
    }
    bool met(std::size_t key) const { return (met_ & (std::uint64_t{1} << key)) != 0; }

private:
    std::uint64_t met_ = 0;
};

// The extras decode leniently, key by key: a value of another type reads as the default.
PageExtras extrasOf(Reader& reader)
{
    PageExtras extras;
    Keys keys;
    // A value of another type must still be consumed and be well formed; the field then keeps its
    // default.
    const auto lenientText = [&](std::string& into) {
        if (reader.peek() == '"')
            reader.text(&into);
        else
            reader.skip();
    };
    const auto lenientTexts = [&](std::vector<std::string>& into) {
        if (reader.peek() != '[') {
            reader.skip();
            return;
        }
        // One element that isn't a string empties the whole list: ["a",1] gives no texts, not just
        // "a". The array is still read to its end, so that the reader stands after it.
        bool allTexts = true;
        reader.array([&] {
            if (reader.peek() == '"') {
                into.emplace_back();
                reader.text(&into.back());
            } else {
                allTexts = false;
                reader.skip();
            }
        });
        if (!allTexts) into.clear();
    };
    reader.object([&](const std::string& key) {
        if (key == "simhash") {
            keys.meet(0);
            const auto next = reader.peek();
            // Only another type falls back to the default here. A number that isn't a plain
            // unsigned one, such as -1 or 2.5, makes whole throw and leaves the record to the full
            // decoding.
            if (next == '-' || (next >= '0' && next <= '9'))
                extras.simhash = reader.whole<std::uint64_t>();
            else
                reader.skip();
        } else if (key == "schemaTypes") {
            keys.meet(1);
            lenientTexts(extras.schemaTypes);
        } else if (key == "schemaJSON") {
            keys.meet(2);
            lenientTexts(extras.schemaJSON);
        } else if (key == "author") {
            keys.meet(3);
            lenientText(extras.author);
        } else if (key == "published") {
            keys.meet(4);
            lenientText(extras.published);
        } else if (key == "modified") {
            keys.meet(5);
            lenientText(extras.modified);
        } else {
            reader.skip();
        }
    });
    return extras;
}

std::vector<Heading> headingsOf(Reader& reader)
{
    std::vector<Heading> headings;
    reader.array([&] {
        Heading heading;
        Keys keys;
        reader.object([&](const std::string& key) {
            if (key == "level") {
                keys.meet(0);
                heading.level = reader.whole<int>();
            } else if (key == "text") {
                keys.meet(1);
                reader.text(&heading.text);
            } else {
                reader.skip();
            }
        });
        // A heading needs both level and text, in either order; an object lacking one sends the
        // whole record to the full decoding.
        if (!keys.met(0) || !keys.met(1)) throw Unsure{};
        headings.push_back(std::move(heading));
    });
    return headings;
}

void checkImages(Reader& reader)
{
    // Nothing is stored. Each image must have a text url, while alt may be missing, null or text.
    reader.array([&] {
        Keys keys;
        reader.object([&](const std::string& key) {
            if (key == "url") {
                keys.meet(0);
                reader.text(nullptr);
            } else if (key == "alt") {
                keys.meet(1);
                if (!reader.null()) reader.text(nullptr);
            } else {
                reader.skip();
            }
        });
        if (!keys.met(0)) throw Unsure{};
    });
}

// The record's keys with how each is read (kept or only checked); `required` ones must be there.
struct Field {
    // An entry's position in the table is also its number in Keys. The read function must consume
    // the whole value, even when it keeps nothing.
    std::string_view name;
    bool required;
    void (*read)(Reader&, PageRecord&);
};

template <typename T> void checkWhole(Reader& reader)
{
    // The value is dropped, but T still matters: a number outside its range leaves the record to
    // the full decoding.
    reader.whole<T>();
}
template <typename T> void checkOptionalWhole(Reader& reader)
{
    if (!reader.null()) reader.whole<T>();
}

// Fields that are only checked, such as depth or bytes, keep their defaults in a record from
// quick, so a caller that starts to use one must have its entry store the value.
const std::array<Field, 33> fields = {{
    {"url", true, [](Reader& reader, PageRecord& page) { reader.text(&page.url); }},
    {"depth", true, [](Reader& reader, PageRecord&) { checkWhole<int>(reader); }},
    {"state", true, [](Reader& reader, PageRecord& page) { reader.text(&page.state); }},
    {"status", true, [](Reader& reader, PageRecord& page) { page.status = reader.whole<int>(); }},
    {"finalStatus", true, [](Reader& reader, PageRecord&) { checkWhole<int>(reader); }},
    {"finalURL", true, [](Reader& reader, PageRecord& page) { reader.text(&page.finalURL); }},
    {"redirects", true, [](Reader& reader, PageRecord& page) { reader.texts(&page.redirects); }},
    {"contentType", true, [](Reader& reader, PageRecord& page) { reader.text(&page.contentType); }},
    {"responseTime", true, [](Reader& reader, PageRecord&) { reader.number(); }},
    {"ttfb", false,
     [](Reader& reader, PageRecord&) {
         if (!reader.null()) reader.number();
     }},
    {"bytes", true, [](Reader& reader, PageRecord&) { checkWhole<std::int64_t>(reader); }},
    {"title", true, [](Reader& reader, PageRecord& page) { reader.text(&page.title); }},
    {"description", true, [](Reader& reader, PageRecord&) { reader.text(nullptr); }},
    {"canonicals", true, [](Reader& reader, PageRecord& page) { reader.texts(&page.canonicals); }},
    {"headings", true, [](Reader& reader, PageRecord& page) { page.headings = headingsOf(reader); }},
    {"robots", true, [](Reader& reader, PageRecord& page) { reader.texts(&page.robots); }},
    {"xRobots", true, [](Reader& reader, PageRecord& page) { reader.text(&page.xRobots); }},
    {"language", true, [](Reader& reader, PageRecord&) { reader.text(nullptr); }},
    {"viewport", true, [](Reader& reader, PageRecord&) { reader.text(nullptr); }},
    {"structuredData", true, [](Reader& reader, PageRecord&) { reader.boolean(); }},
    {"wordCount", true, [](Reader& reader, PageRecord& page) { page.wordCount = reader.whole<std::int64_t>(); }},
    {"contentHash", true, [](Reader& reader, PageRecord&) { reader.text(nullptr); }},
    {"images", true, [](Reader& reader, PageRecord&) { checkImages(reader); }},
    {"error", false,
     [](Reader& reader, PageRecord& page) {
         // Tested before emplace, so that a null error stays absent and doesn't become an empty
         // text.
         if (reader.null()) return;
         page.error.emplace();
         reader.text(&*page.error);
     }},
    {"inSitemap", true, [](Reader& reader, PageRecord&) { reader.boolean(); }},
    {"foundOn", false,
     [](Reader& reader, PageRecord&) {
         if (!reader.null()) reader.text(nullptr);
     }},
    {"attempts", false, [](Reader& reader, PageRecord&) { checkOptionalWhole<std::int64_t>(reader); }},
    {"extras", false,
     [](Reader& reader, PageRecord& page) {
         if (!reader.null()) page.extras = extrasOf(reader);
     }},
    {"linkScore", false,
     [](Reader& reader, PageRecord&) {
         if (!reader.null()) reader.number();
     }},
    {"weight", false, [](Reader& reader, PageRecord&) { checkOptionalWhole<std::int64_t>(reader); }},
    {"inbound", true, [](Reader& reader, PageRecord&) { checkWhole<std::int64_t>(reader); }},
    {"outbound", true, [](Reader& reader, PageRecord&) { checkWhole<std::int64_t>(reader); }},
    {"issueCount", true, [](Reader& reader, PageRecord&) { checkWhole<std::int64_t>(reader); }},
}};

} // namespace

std::optional<PageRecord> quick(std::string_view text)
{
    try {
        Reader reader(text);
        PageRecord page;
        Keys keys;
        reader.object([&](const std::string& key) {
            // A linear search is enough for a table this small, and the index found is what marks
            // the key as met.
            for (std::size_t index = 0; index < fields.size(); ++index) {
                if (fields[index].name != key) continue;
                keys.meet(index);
                // A null optional member reads as absent; a null required one fails the record.
                fields[index].read(reader, page);
                return;
            }
            // An unknown key is ignored, but its value must still be well formed.
            reader.skip();
        });
        if (!reader.finished()) return std::nullopt;
        for (std::size_t index = 0; index < fields.size(); ++index) {
            // Can only be tested once the object has ended, since keys may come in any order.
            if (fields[index].required && !keys.met(index)) return std::nullopt;
        }
        return page;
    } catch (const Unsure&) {
        // Only Unsure is caught; other exceptions, such as a failed allocation, reach the caller.
        return std::nullopt;
    }
}

PageRecord decode(const std::string& text)
{
    // The full decoding starts again from the original text, so nothing read by a failed quick
    // attempt carries over.
    if (auto page = quick(text)) return std::move(*page);
    return recordtext::decode<PageRecord>(text);
}

} // namespace talvix::strategyrecord
