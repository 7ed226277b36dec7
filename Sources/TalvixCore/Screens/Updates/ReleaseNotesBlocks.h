#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvix {

// One line of release notes with its kind, as the update window lays it out.
struct ReleaseNotesBlock {
    enum class Kind { heading, bullet, paragraph };

    Kind kind = Kind::paragraph;
    std::string text; // without the heading's "#" run or the bullet's marker

    bool operator==(const ReleaseNotesBlock&) const = default;
};

// The blocks of a notes text, one per line. Lines end at a line feed (a carriage return before it
// goes with it); empty lines are dropped, every line is trimmed of spaces and tabs (a line of
// spaces only stays, as an empty paragraph). A line starting with "#" is a heading without its
// leading run of "#" and spaces; one starting with "- " or "* " a bullet item without the marker;
// anything else a paragraph. No block at all means the release has no notes.
std::vector<ReleaseNotesBlock> releaseNotesBlocks(std::string_view markdown);

} // namespace talvix
