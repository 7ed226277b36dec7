/*
 * Reads dotted versions into whole numbers and orders them number by number. The original text
 * plays no part in comparing, so "1.02" equals "1.2" though text() differs.
 */
#include "TalvixCore/Screens/Updates/UpdateVersion.h"

#include <algorithm>
#include <charconv>

namespace talvix {

std::optional<UpdateVersion> UpdateVersion::parse(std::string_view text)
{
    UpdateVersion version;
    std::size_t start = 0;
    while (true) {
        // Without a further dot find gives npos; min turns that into the end of the text, which
        // also ends the loop below.
        const std::size_t dot = std::min(text.find('.', start), text.size());
        const std::string_view piece = text.substr(start, dot - start);
        // The empty check refuses "", "1..2" and "1.", whose last piece is empty.
        if (piece.empty() || !std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        std::uint64_t number = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
        // The piece is all digits, so what fails here is a number too large for 64 bits.
        if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
        version.numbers_.push_back(number);
        if (dot == text.size()) break;
        start = dot + 1;
    }
    version.text_ = std::string(text);
    return version;
}

std::strong_ordering UpdateVersion::operator<=>(const UpdateVersion& other) const
{
    // Missing trailing numbers count as zeros.
    const std::size_t count = std::max(numbers_.size(), other.numbers_.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t mine = i < numbers_.size() ? numbers_[i] : 0;
        const std::uint64_t theirs = i < other.numbers_.size() ? other.numbers_[i] : 0;
        if (mine != theirs) return mine <=> theirs;
    }
    return std::strong_ordering::equal;
}

} // namespace talvix
