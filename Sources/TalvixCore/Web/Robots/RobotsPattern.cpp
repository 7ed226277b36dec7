/*
 * Compiles a pattern once, in the constructor, into the literal pieces between its stars, and
 * matches by finding those pieces in order. matches checks the prefix itself, while
 * matchesAfterPrefix relies on the caller to have done so. requiredPairs lets a caller rule out a
 * target before any search.
 */
#include "TalvixCore/Web/Robots/RobotsPattern.h"

#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {

namespace {

std::uint64_t pairBit(char first, char second)
{
    const auto pair =
        static_cast<std::uint32_t>(static_cast<unsigned char>(first)) * 256u + static_cast<unsigned char>(second);
    // The product wraps at 32 bits and its top 6 bits choose a bit from 0 to 63. Different pairs
    // may share a bit, so a set bit proves nothing, but a missing one does.
    return std::uint64_t{1} << ((pair * 2654435761u) >> 26);
}

} // namespace

std::uint64_t RobotsPattern::pairsOf(std::string_view text)
{
    std::uint64_t pairs = 0;
    for (std::size_t i = 1; i < text.size(); ++i)
        pairs |= pairBit(text[i - 1], text[i]);
    return pairs;
}

RobotsPattern::RobotsPattern(std::string_view written)
{
    // The anchor comes off before the split: "/a*b$" becomes the pieces "/a" and "b", anchored at
    // the end.
    if (written.ends_with('$')) {
        anchoredAtEnd_ = true;
        written.remove_suffix(1);
    }
    const std::string canonical = URLNormalizer::canonicalOctets(written);
    std::size_t start = 0;
    while (true) {
        const std::size_t star = canonical.find('*', start);
        pieces_.push_back(canonical.substr(start, star == std::string::npos ? std::string::npos : star - start));
        if (star == std::string::npos) break;
        start = star + 1;
    }
    for (std::size_t i = 1; i < pieces_.size(); ++i)
        requiredPairs_ |= pairsOf(pieces_[i]);
}

bool RobotsPattern::matches(std::string_view target) const
{
    return target.starts_with(literalPrefix()) && matchesAfterPrefix(target);
}

bool RobotsPattern::matchesAfterPrefix(std::string_view target) const
{
    std::size_t position = literalPrefix().size();
    if (pieces_.size() == 1) return !anchoredAtEnd_ || position == target.size();
    // Between stars, the leftmost place of each piece leaves the most room for the rest.
    const std::size_t last = pieces_.size() - 1;
    for (std::size_t i = 1; i < last; ++i) {
        const std::size_t found = target.find(pieces_[i], position);
        if (found == std::string_view::npos) return false;
        position = found + pieces_[i].size();
    }
    const std::string& tail = pieces_[last];
    if (!anchoredAtEnd_) return target.find(tail, position) != std::string_view::npos;
    // The size test keeps the tail from overlapping text already matched: "/ab*b$" must not match
    // "/ab".
    return target.size() >= position + tail.size() && target.ends_with(tail);
}

} // namespace talvix
