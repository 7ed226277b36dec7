/*
 * Re-indents JSON text, labels its spans with roles and cuts it to a number of lines, without
 * parsing or validating it. `pretty` and `tokens` each walk the text by graphemes with a small
 * string-and-escape state, so malformed input still yields a result. `shortened` works on line
 * feeds alone and can take any text.
 */
#include "TalvixCore/Foundation/Formatting/JSONFormat.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "TalvixCore/Foundation/Formatting/Graphemes.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix::JSONFormat {
namespace {

void indent(std::string& out, int depth)
{
    // Unmatched closing brackets take the depth below zero, which would become a huge size if
    // converted unclamped.
    out.append(static_cast<std::size_t>(std::max(0, depth)) * 2, ' ');
}

bool isDroppedWhitespace(std::string_view c)
{
    // A carriage return and line feed pair arrives as one grapheme, so it needs its own
    // comparison.
    return c == " " || c == "\n" || c == "\t" || c == "\r" || c == "\r\n";
}

UChar32 firstCodePoint(std::string_view c)
{
    // `c` must not be empty, as the first byte is read unconditionally. Ill-formed bytes give a
    // negative value, which the callers test for.
    std::int32_t offset = 0;
    UChar32 codePoint = 0;
    U8_NEXT(c.data(), offset, static_cast<std::int32_t>(c.size()), codePoint);
    return codePoint;
}

bool isNumeric(std::string_view c)
{
    const UChar32 codePoint = firstCodePoint(c);
    return codePoint >= 0 && u_getIntPropertyValue(codePoint, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool isLetter(std::string_view c)
{
    const UChar32 codePoint = firstCodePoint(c);
    return codePoint >= 0 && u_hasBinaryProperty(codePoint, UCHAR_ALPHABETIC);
}

bool isNumberContinuation(std::string_view c)
{
    // A loose test that accepts these characters in any order, so "1e-5" is one number token and
    // so is "1-2".
    return isNumeric(c) || c == "." || c == "-" || c == "+" || c == "e" || c == "E";
}

bool isPunctuation(std::string_view c)
{
    return c == "{" || c == "}" || c == "[" || c == "]" || c == "," || c == ":";
}

// The length of the whitespace run (Unicode White_Space) starting at `from`, in bytes.
std::size_t whitespaceRun(std::string_view text, std::size_t from)
{
    auto offset = static_cast<std::int32_t>(from);
    const auto length = static_cast<std::int32_t>(text.size());
    while (offset < length) {
        std::int32_t next = offset;
        UChar32 codePoint = 0;
        // Advances a copy, so that the first character that is not whitespace is left out of the
        // run.
        U8_NEXT(text.data(), next, length, codePoint);
        if (codePoint < 0 || !u_isUWhiteSpace(codePoint)) break;
        offset = next;
    }
    return static_cast<std::size_t>(offset) - from;
}

// Every leftmost, non-overlapping "open, whitespace, close" becomes "open close".
std::string collapseEmpty(std::string_view text, char open, char close)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == open) {
            const std::size_t run = whitespaceRun(text, i + 1);
            const std::size_t after = i + 1 + run;
            // An empty object leaves `pretty`'s loop as "{", a line feed, two spaces, a line feed
            // and "}", and becomes "{}" here. A pair with nothing between is copied as it is.
            if (run > 0 && after < text.size() && text[after] == close) {
                out.push_back(open);
                out.push_back(close);
                i = after + 1;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

} // namespace

std::string pretty(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const std::string_view c : graphemes(text)) {
        if (inString) {
            out.append(c);
            // Tested before the quote, so an escaped quote does not end the string. After two
            // backslashes the flag is clear again, and a quote that follows does end it.
            if (escaped) {
                escaped = false;
            } else if (c == "\\") {
                escaped = true;
            } else if (c == "\"") {
                inString = false;
            }
        } else if (c == "\"") {
            out.append(c);
            inString = true;
        } else if (c == "{" || c == "[") {
            out.append(c);
            ++depth;
            out.push_back('\n');
            indent(out, depth);
        } else if (c == "}" || c == "]") {
            // Lowered before the indent is written, so the closing bracket lines up with the line
            // that opened it.
            --depth;
            out.push_back('\n');
            indent(out, depth);
            out.append(c);
        } else if (c == ",") {
            out.append(c);
            out.push_back('\n');
            indent(out, depth);
        } else if (c == ":") {
            out.append(": ");
        } else if (!isDroppedWhitespace(c)) {
            out.append(c);
        }
    }
    return collapseEmpty(collapseEmpty(out, '{', '}'), '[', ']');
}

// The tokens cover the text without gaps, as each round takes at least one character and starts
// where the last ended. In {"a": 1} the key has offset 1 and length 3, the colon offset 4, the
// space offset 5 and the number offset 6.
std::vector<Token> tokens(std::string_view text)
{
    const std::vector<std::string_view> characters = graphemes(text);
    std::vector<Token> out;
    // The views point into `text`, so subtracting pointers gives a byte offset. An index past the
    // last character maps to the end, which gives the final token its length.
    const auto offsetOf = [&](std::size_t index) {
        return index < characters.size() ? static_cast<std::size_t>(characters[index].data() - text.data())
                                         : text.size();
    };
    std::size_t i = 0;
    while (i < characters.size()) {
        const std::string_view c = characters[i];
        const std::size_t start = i;
        Role role = Role::plain;
        if (c == "\"") {
            ++i;
            bool escaped = false;
            // A string with no closing quote runs to the end of the text.
            while (i < characters.size()) {
                const std::string_view inner = characters[i++];
                if (escaped) {
                    escaped = false;
                } else if (inner == "\\") {
                    escaped = true;
                } else if (inner == "\"") {
                    break;
                }
            }
            // Only looks ahead: what follows the closing quote decides between key and value,
            // while the spaces passed here stay for later tokens.
            std::size_t look = i;
            while (look < characters.size() && characters[look] == " ")
                ++look;
            if (look < characters.size() && characters[look] == ":") {
                const bool at = start + 1 < characters.size() && characters[start + 1] == "@";
                role = at ? Role::keyword : Role::key;
            } else {
                role = Role::string;
            }
        } else if (isNumeric(c) || c == "-") {
            ++i;
            while (i < characters.size() && isNumberContinuation(characters[i]))
                ++i;
            role = Role::number;
        } else if (isLetter(c)) {
            ++i;
            // Takes the whole run of letters without checking the word, so `true`, `null` and an
            // unknown word get the same role.
            while (i < characters.size() && isLetter(characters[i]))
                ++i;
            role = Role::keyword;
        } else {
            ++i;
            role = isPunctuation(c) ? Role::punctuation : Role::plain;
        }
        out.push_back({offsetOf(start), offsetOf(i) - offsetOf(start), role});
    }
    return out;
}

std::string shortened(std::string_view text, std::size_t maxLines, const std::locale& locale)
{
    std::size_t kept = 0;
    std::size_t end = 0;
    while (kept < maxLines) {
        const std::size_t lineFeed = text.find('\n', end);
        ++kept;
        // Fewer line feeds than `maxLines` means that everything fits, so the text is returned
        // whole.
        if (lineFeed == std::string_view::npos) return std::string(text);
        end = lineFeed + 1;
    }
    // The last line has no line feed to count, hence the one added. Four lines "a" to "d" with a
    // limit of 2 keep "a" and "b" and report 4 - 2 = 2 more.
    const std::size_t total = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    // `end - 1` leaves out the line feed after the last kept line. With a limit of 0 the loop
    // never ran and `end` is 0, so the subtraction would wrap.
    std::string out(text.substr(0, kept == 0 ? 0 : end - 1));
    out += "\n  … " + groupedNumber(static_cast<std::int64_t>(total - kept), locale) + " more lines";
    return out;
}

} // namespace talvix::JSONFormat
