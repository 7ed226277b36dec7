/*
 * Walks the text once, cutting it at line feeds and sorting each trimmed line by its first
 * characters.
 */
#include "TalvixCore/Screens/Updates/ReleaseNotesBlocks.h"

#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix {

std::vector<ReleaseNotesBlock> releaseNotesBlocks(std::string_view markdown)
{
    std::vector<ReleaseNotesBlock> blocks;
    std::size_t start = 0;
    // The last piece ends at size(), which moves `start` to size() + 1 and ends the loop; "a\n"
    // gives "a" and an empty piece that is dropped.
    while (start <= markdown.size()) {
        const std::size_t end = std::min(markdown.find('\n', start), markdown.size());
        std::string_view piece = markdown.substr(start, end - start);
        start = end + 1;
        if (piece.ends_with('\r')) piece.remove_suffix(1);
        if (piece.empty()) continue;
        const std::string_view line = text::trimSpacesAndTabs(piece);
        if (line.starts_with('#')) {
            // A line such as "##" has nothing after the run; substr(npos) would throw, so it
            // becomes a heading with empty text.
            const std::size_t text = line.find_first_not_of("# ");
            blocks.push_back({ReleaseNotesBlock::Kind::heading,
                              std::string(text == std::string_view::npos ? std::string_view() : line.substr(text))});
        } else if (line.starts_with("- ") || line.starts_with("* ")) {
            blocks.push_back({ReleaseNotesBlock::Kind::bullet, std::string(line.substr(2))});
        } else {
            blocks.push_back({ReleaseNotesBlock::Kind::paragraph, std::string(line)});
        }
    }
    return blocks;
}

} // namespace talvix
