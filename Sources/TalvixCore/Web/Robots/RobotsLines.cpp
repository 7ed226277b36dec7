/*
 * Cuts robots.txt text into lines, and lines into key and value. The results are views into the
 * caller's text, which must outlive them; only a directive's key is an owned copy.
 */
#include "TalvixCore/Web/Robots/RobotsLines.h"

#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix::robots {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

} // namespace

std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> result;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = text::lineBreakLength(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        result.push_back(text.substr(start, i - start));
        i += length;
        start = i;
    }
    // The rest after the last break is a line even when empty: "a\n" gives "a" and "", and empty
    // text gives one empty line.
    result.push_back(text.substr(start));
    return result;
}

std::string_view withoutComment(std::string_view line)
{
    return text::trimSpacesAndTabs(line.substr(0, line.find('#')));
}

std::optional<Directive> directive(std::string_view line)
{
    // Only the first colon splits, so "Allow: /a:b" keeps "/a:b" as its value.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    return Directive{text::lowercased(text::trimSpacesAndTabs(line.substr(0, colon))),
                     text::trimSpacesAndTabs(line.substr(colon + 1))};
}

std::string_view withoutByteOrderMark(std::string_view text)
{
    if (startsWithByteOrderMark(text)) text.remove_prefix(byteOrderMark.size());
    return text;
}

bool startsWithByteOrderMark(std::string_view text)
{
    return text.starts_with(byteOrderMark);
}

} // namespace talvix::robots
