#include "TalvixCore/Analysis/Speed/HeadBoundary.h"

#include <array>
#include <string>

namespace talvix {

namespace {
// Start tags the parser keeps in the head (or ignores there); every other one closes the head.
constexpr std::array<std::string_view, 11> headTags{"base", "basefont", "bgsound", "link", "meta", "noframes",
                                                    "script", "style",    "title",   "html", "head"};
// Elements whose content is text up to their end tag; "noscript" is followed the same way, which
// can only move the boundary later.
constexpr std::array<std::string_view, 5> rawText{"script", "style", "title", "noscript", "noframes"};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view prefix)
{
    if (at + prefix.size() > text.size()) return false;
    for (std::size_t index = 0; index < prefix.size(); ++index) {
        if (lower(text[at + index]) != prefix[index]) return false;
    }
    return true;
}

template <std::size_t N> bool oneOf(const std::string& name, const std::array<std::string_view, N>& names)
{
    for (const auto candidate : names) {
        if (candidate == name) return true;
    }
    return false;
}

// The tag's name in lower case, from `at` (just after "<" or "</").
std::string tagName(std::string_view html, std::size_t at)
{
    std::string name;
    while (at < html.size() && !isSpace(html[at]) && html[at] != '/' && html[at] != '>')
        name += lower(html[at++]);
    return name;
}

// Just past the ">" that ends the tag starting at `at`, quoted attribute values skipped; npos
// when the text ends first.
std::size_t tagEnd(std::string_view html, std::size_t at)
{
    char quote = 0;
    for (; at < html.size(); ++at) {
        const char c = html[at];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return at + 1;
        }
    }
    return std::string_view::npos;
}

// Just past the raw text of `name` and its end tag; npos when it does not end or cannot be
// followed with certainty.
std::size_t rawTextEnd(std::string_view html, std::size_t at, const std::string& name)
{
    const std::string closing = "</" + name;
    for (std::size_t index = at; index < html.size(); ++index) {
        // Inside a script, "<!--" starts the escaped states in which "</script" may not end it.
        if (name == "script" && html.compare(index, 4, "<!--") == 0) return std::string_view::npos;
        if (html[index] == '<' && startsWithIgnoringCase(html, index, closing)) {
            const std::size_t after = index + closing.size();
            if (after < html.size() && (isSpace(html[after]) || html[after] == '/' || html[after] == '>'))
                return tagEnd(html, after);
        }
    }
    return std::string_view::npos;
}
} // namespace

std::size_t headBoundary(std::string_view html)
{
    const std::size_t none = html.size();
    // A byte order mark is no text.
    std::size_t at = html.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (at < html.size()) {
        const char c = html[at];
        if (c != '<') {
            if (!isSpace(c)) return at; // text closes the head
            ++at;
            continue;
        }
        if (html.compare(at, 4, "<!--") == 0) {
            const auto end = html.find("-->", at + 4);
            if (end == std::string_view::npos) return none;
            at = end + 3;
            continue;
        }
        const char next = at + 1 < html.size() ? html[at + 1] : '\0';
        if (next == '!' || next == '?') {
            const auto end = html.find('>', at);
            if (end == std::string_view::npos) return none;
            at = end + 1;
            continue;
        }
        if (next == '/') {
            const std::string name = tagName(html, at + 2);
            if (name == "head" || name == "body" || name == "html" || name == "br") return at;
            const auto end = tagEnd(html, at + 2);
            if (end == std::string_view::npos) return none;
            at = end;
            continue;
        }
        if (!isLetter(next)) return at; // a lone "<" is text
        const std::string name = tagName(html, at + 1);
        if (name == "template" || name == "plaintext") return none;
        if (!oneOf(name, headTags) && name != "noscript") return at;
        const auto end = tagEnd(html, at + 1);
        if (end == std::string_view::npos) return none;
        at = oneOf(name, rawText) ? rawTextEnd(html, end, name) : end;
        if (at == std::string_view::npos) return none;
    }
    return none;
}

} // namespace talvix
