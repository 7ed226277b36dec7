/*
 * Turns feed or downloaded notes into the Markdown-like text that is shown, by running four
 * replacement passes over the HTML. Each pass pairs replaced(), which walks the "<" characters,
 * with a matcher that returns the length of the tag it accepts at that place, or 0.
 */
#include "TalvixCore/Screens/Updates/ReleaseNotesText.h"

#include <unicode/utf8.h>

namespace talvix::ReleaseNotesText {

namespace {

bool isHeadingDigit(char c)
{
    return c >= '1' && c <= '6';
}

// The length of a tag starting at `at` that the replacement of `pattern` matches, else 0. Each
// pass below is one regular-expression replacement done by hand, so the passes stay apart exactly
// as the rule says: a later pass sees what an earlier one left.
template <typename Match> std::string replaced(std::string_view text, Match match, std::string_view by)
{
    std::string result;
    // A heading tag can grow, "<h1>" from 4 characters to the 5 of "\n### ", so an eighth more is
    // reserved.
    result.reserve(text.size() + text.size() / 8);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos) break;
        result.append(text.substr(at, open - at));
        if (const std::size_t length = match(text.substr(open))) {
            result.append(by);
            at = open + length;
        } else {
            // Only the "<" is passed over, so a tag that starts right behind it is still tried.
            result.push_back('<');
            at = open + 1;
        }
    }
    if (at < text.size()) result.append(text.substr(at));
    return result;
}

std::size_t listItem(std::string_view tag)
{
    return tag.starts_with("<li>") ? 4 : 0;
}

// "<h[1-6][^>]*>"
std::size_t headingStart(std::string_view tag)
{
    // The digit test keeps "<hr>" and "<head>" from counting as headings.
    if (tag.size() < 4 || tag[1] != 'h' || !isHeadingDigit(tag[2])) return 0;
    const std::size_t close = tag.find('>', 3);
    return close == std::string_view::npos ? 0 : close + 1;
}

// "<br ?/?>|</p>|</h[1-6]>"
std::size_t lineBreak(std::string_view tag)
{
    for (std::string_view form : {"<br>", "<br/>", "<br >", "<br />", "</p>"})
        if (tag.starts_with(form)) return form.size();
    if (tag.size() >= 5 && tag.starts_with("</h") && isHeadingDigit(tag[3]) && tag[4] == '>') return 5;
    return 0;
}

// "<[^>]+>"
std::size_t anyTag(std::string_view tag)
{
    // "<>" has nothing inside and a "<" with no ">" after it is no tag; both stay in the text.
    const std::size_t close = tag.find('>', 1);
    return close == std::string_view::npos || close == 1 ? 0 : close + 1;
}

} // namespace

std::string fromHTML(std::string_view html)
{
    std::string text = replaced(html, listItem, "\n- ");
    // The pass for any tag must come last, since it would also swallow the tags the others turn
    // into line breaks. "<h2>New</h2><li>A</li>" ends as "\n### New\n\n- A".
    text = replaced(text, headingStart, "\n### ");
    text = replaced(text, lineBreak, "\n");
    return replaced(text, anyTag, "");
}

std::string ofItem(const UpdateItem& item)
{
    const std::string notes = item.notes.value_or(std::string());
    if (item.notesFormat == "markdown") return notes;
    return fromHTML(notes);
}

std::optional<std::string> ofDownload(std::string_view bytes, const std::optional<std::string>& mimeType)
{
    if (!isUTF8(bytes)) return std::nullopt;
    if (mimeType == "text/html" || bytes.find('<') != std::string_view::npos) return fromHTML(bytes);
    return std::string(bytes);
}

bool isUTF8(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int32_t>(bytes.size());
    for (std::int32_t at = 0; at < length;) {
        UChar32 c;
        // U8_NEXT moves `at` past one character and sets `c` negative for a malformed or cut-off
        // sequence.
        U8_NEXT(data, at, length, c);
        if (c < 0) return false;
    }
    return true;
}

} // namespace talvix::ReleaseNotesText
