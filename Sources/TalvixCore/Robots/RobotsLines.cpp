/*
 * Splits text into lines and lines into name and value pairs. The functions don't call each other
 * on the way: lines keeps comments and byte order marks, so a caller strips those itself with
 * withoutByteOrderMark and withoutComment before directive. The lines are views into the caller's
 * text, which must outlive them.
 */
#include "TalvixCore/Robots/RobotsLines.h"

#include "TalvixCore/Support/Text.h"

namespace talvix::robots {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The length of the line break at `i`, or 0.
std::size_t lineBreakLength(std::string_view text, std::size_t i)
{
    const auto byte = static_cast<unsigned char>(text[i]);
    // Takes in LF, VT, FF and CR one byte at a time, so CR LF counts as two breaks: "a\r\nb" gives
    // "a", "" and "b".
    if (byte >= 0x0A && byte <= 0x0D) return 1;
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) return 2;
    if (byte == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80) {
        const auto last = static_cast<unsigned char>(text[i + 2]);
        if (last == 0xA8 || last == 0xA9) return 3;
    }
    return 0;
}

} // namespace

std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> result;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = lineBreakLength(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        result.push_back(text.substr(start, i - start));
        i += length;
        start = i;
    }
    // The rest after the last break always counts as a line, so empty text gives one empty line.
    result.push_back(text.substr(start));
    return result;
}

std::string_view withoutComment(std::string_view line)
{
    return text::trimSpacesAndTabs(line.substr(0, line.find('#')));
}

std::optional<Directive> directive(std::string_view line)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    // Only the first colon splits: "Allow: /a:b" becomes "allow" and "/a:b".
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
