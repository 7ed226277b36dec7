#include "TalvixCore/Insights/SiteReports/UserCharacters.h"

#include "TalvixCore/Foundation/Formatting/Graphemes.h"

namespace talvix::UserCharacters {

namespace {

// Plain ASCII without a CR LF pair has one character per byte; most fix-list texts are addresses
// of that kind, so they skip the break iterator.
bool isSimple(std::string_view text)
{
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte >= 0x80) return false;
        if (byte == '\r' && index + 1 < text.size() && text[index + 1] == '\n') return false;
    }
    return true;
}

} // namespace

std::size_t count(std::string_view text)
{
    if (isSimple(text)) return text.size();
    return graphemes(text).size();
}

std::string_view prefix(std::string_view text, std::size_t limit)
{
    if (isSimple(text)) return text.substr(0, limit);
    const auto characters = graphemes(text);
    if (characters.size() <= limit) return text;
    const auto& first = characters[limit];
    return text.substr(0, static_cast<std::size_t>(first.data() - text.data()));
}

std::string padRight(std::string_view text, std::size_t width)
{
    std::string padded(text);
    const auto length = count(text);
    if (length < width) padded.append(width - length, ' ');
    return padded;
}

std::string padLeft(std::string_view text, std::size_t width)
{
    const auto length = count(text);
    std::string padded = length < width ? std::string(width - length, ' ') : std::string();
    padded.append(text);
    return padded;
}

} // namespace talvix::UserCharacters
