/*
 * Scans UTF-8 text by bytes or by code points, taking character classes and case mapping from ICU.
 * Trimming and codePoints share one decoding loop, in which a malformed byte becomes a one-byte
 * U+FFFD, and strictlyPercentDecoded uses that mark to reject its result. Word splitting and
 * lower-casing run loops of their own so that ASCII never reaches ICU. The functions that return
 * views point into the caller's text, which must outlive them.
 */
#include "TalvixCore/Foundation/Support/Text.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "TalvixCore/Foundation/Formatting/Graphemes.h"

namespace talvix::text {

bool isSpaceOrTab(char32_t codePoint)
{
    return codePoint == U'\t' || u_charType(static_cast<UChar32>(codePoint)) == U_SPACE_SEPARATOR;
}

bool isWhitespaceOrNewline(char32_t codePoint)
{
    // ICU classes these control characters as Cc, not as separators, so the category test below
    // would miss them.
    if (codePoint == U'\t' || (codePoint >= U'\n' && codePoint <= U'\r') || codePoint == 0x85) return true;
    const auto category = u_charType(static_cast<UChar32>(codePoint));
    return category == U_SPACE_SEPARATOR || category == U_LINE_SEPARATOR || category == U_PARAGRAPH_SEPARATOR;
}

namespace {

// Calls `visit(point)` for each code point of `text` in order, without keeping them.
template <typename Visit> void forEachCodePoint(std::string_view text, Visit visit)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t offset = 0;
    while (offset < length) {
        const std::int32_t start = offset;
        UChar32 value = 0;
        // On a malformed sequence U8_NEXT gives a negative value and may step over several bytes:
        // for E2 82 41 it passes both E2 and 82, which the reset below turns into two bad points
        // before the 'A'.
        U8_NEXT(bytes, offset, length, value);
        if (value < 0) {
            // Resynchronise after exactly one bad byte, so the rest of the text is still read.
            offset = start + 1;
            // A genuine U+FFFD takes three bytes, so this value together with length 1 marks a bad
            // byte.
            value = 0xFFFD;
        }
        visit(CodePoint{static_cast<char32_t>(value), static_cast<std::size_t>(start),
                        static_cast<std::size_t>(offset - start)});
    }
}

// One pass without a list of the points: titles and descriptions of every page of a crawl are
// trimmed, and a list per text cost more than the trim.
template <typename Predicate> std::string_view trimWhere(std::string_view text, Predicate isTrimmed)
{
    std::optional<std::size_t> begin;
    std::size_t end = 0;
    forEachCodePoint(text, [&](const CodePoint& point) {
        if (isTrimmed(point.value)) return;
        if (!begin) begin = point.offset;
        // Moved on at each kept point, so it ends up behind the last one and inner blanks stay: "
        // a b " gives begin 2, end 5 and the view "a b".
        end = point.offset + point.length;
    });
    if (!begin) return text.substr(text.size());
    return text.substr(*begin, end - *begin);
}

} // namespace

std::vector<CodePoint> codePoints(std::string_view text)
{
    std::vector<CodePoint> points;
    points.reserve(text.size());
    forEachCodePoint(text, [&](const CodePoint& point) { points.push_back(point); });
    return points;
}

std::string_view trimSpacesAndTabs(std::string_view text)
{
    return trimWhere(text, isSpaceOrTab);
}

std::string_view trimWhitespace(std::string_view text)
{
    return trimWhere(text, isWhitespaceOrNewline);
}

std::string lowercased(std::string_view text)
{
    // ASCII bytes are lowered in place; only the runs of other characters go through ICU, so a
    // long page text with one typographic quote does not convert as a whole. Runs end at ASCII
    // bytes, which keeps the context of word-final forms (a final sigma before a space) intact.
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            std::size_t end = i + 1;
            while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80)
                ++end;
            const std::size_t from = result.size();
            result.append(text.substr(i, end - i));
            for (std::size_t k = from; k < result.size(); ++k) {
                if (result[k] >= 'A' && result[k] <= 'Z') result[k] = static_cast<char>(result[k] - 'A' + 'a');
            }
            i = end;
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80)
            ++end;
        // toUTF8String appends, so earlier runs stay. The length may change ("İ" grows from two
        // bytes to three) and bad bytes become U+FFFD, so offsets into the result don't fit the
        // original text.
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data() + i, static_cast<std::int32_t>(end - i)))
            .toLower(icu::Locale::getRoot())
            .toUTF8String(result);
        i = end;
    }
    return result;
}

// The tail is taken from first.size(), which relies on the first grapheme starting at byte 0.
// Upper case may be longer than the original: "ßa" becomes "SSa".
std::string upperCasedFirst(std::string_view text)
{
    const auto characters = graphemes(text);
    if (characters.empty()) return std::string(text);
    const auto first = characters.front();
    auto upper = icu::UnicodeString::fromUTF8(icu::StringPiece(first.data(), static_cast<int32_t>(first.size())));
    upper.toUpper(icu::Locale::getRoot());
    std::string result;
    upper.toUTF8String(result);
    result.append(text.substr(first.size()));
    return result;
}

namespace {
int hexValue(char character)
{
    if (character >= '0' && character <= '9') return character - '0';
    if (character >= 'a' && character <= 'f') return character - 'a' + 10;
    if (character >= 'A' && character <= 'F') return character - 'A' + 10;
    return -1;
}
} // namespace

std::optional<std::string> strictlyPercentDecoded(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] != '%') {
            decoded += text[index];
            continue;
        }
        // Both digits must lie inside the text: "%41" passes with 2 < 3, "%4" fails with 2 >= 2.
        if (index + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[index + 1]);
        const int low = hexValue(text[index + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        index += 2;
    }
    // Checked on the whole result because one character may span escapes: C3 and A9 of "%C3%A9"
    // are each invalid alone but form "é". "%EF%BF%BD" is a real U+FFFD of length 3 and passes.
    for (const auto& point : codePoints(decoded)) {
        if (point.value == 0xFFFD && point.length == 1) return std::nullopt; // not UTF-8
    }
    return decoded;
}

// Keeps one open word as a start offset, -1 meaning none, and cuts it when a separator comes or
// the text ends: "don't 3x" gives "don", "t" and "3x".
std::vector<std::string_view> wordViews(std::string_view text)
{
    enum class Kind { separator, word, mark };
    std::vector<std::string_view> words;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t start = -1;
    std::int32_t offset = 0;
    const auto close = [&](std::int32_t end) {
        if (start >= 0)
            words.push_back(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
        start = -1;
    };
    while (offset < length) {
        const std::int32_t at = offset;
        Kind kind = Kind::separator;
        if (bytes[at] < 0x80) {
            ++offset;
            const auto byte = bytes[at];
            if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9'))
                kind = Kind::word;
        } else {
            UChar32 codePoint = 0;
            U8_NEXT(bytes, offset, length, codePoint);
            const auto mask = codePoint < 0 ? 0 : U_GET_GC_MASK(codePoint);
            if (mask & (U_GC_L_MASK | U_GC_N_MASK))
                kind = Kind::word;
            else if (mask & U_GC_M_MASK)
                kind = Kind::mark;
        }
        if (kind == Kind::word) {
            if (start < 0) start = at;
        } else if (kind == Kind::separator) {
            // Cut at the separator's own offset, since offset has already moved past it.
            close(at);
        }
        // A mark continues an open word; with no word open it is dropped like a separator.
    }
    close(length);
    return words;
}

std::string joined(const std::vector<std::string>& items, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += separator;
        out += items[i];
    }
    return out;
}

// Counts a byte and the continuation bytes (10xxxxxx) after it as one character, so a cut never
// falls inside a valid sequence. Stray continuation bytes join the character before them, whereas
// codePoints counts each on its own. A count beyond the text gives all of it.
std::string prefixCharacters(std::string_view text, std::size_t count)
{
    std::size_t offset = 0;
    for (std::size_t i = 0; i < count && offset < text.size(); ++i) {
        ++offset;
        while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80)
            ++offset;
    }
    return std::string(text.substr(0, offset));
}

// The position must be less than text.size(), as that byte is read unchecked. A CR LF pair counts
// as two breaks of one byte each, and a sequence cut off by the end of the text as none.
std::size_t lineBreakLength(std::string_view text, std::size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x0A && byte <= 0x0D) return 1;
    if (byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0x85) return 2;
    if (byte == 0xE2 && at + 2 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0x80) {
        const auto last = static_cast<unsigned char>(text[at + 2]);
        if (last == 0xA8 || last == 0xA9) return 3;
    }
    return 0;
}

std::optional<long long> signedWholeNumber(std::string_view text)
{
    // from_chars takes a leading "-" but not a "+".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12a" parses without error but stops at the 'a', and a value beyond
    // long long reports an error. "+-5" keeps its plus above and fails here.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace talvix::text
