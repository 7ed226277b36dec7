#pragma once

#include <map>
#include <string_view>
#include <vector>

namespace talvix {

// One path of an icon: SVG path data on the 24 × 24 grid (y down), filled or stroked.
struct IconPart {
    std::string_view d;
    bool filled = false;
};

// The icon artwork, by key. Line icons are drawn entirely by 1.5-unit strokes; glyphs are each
// one filled shape whose holes use the even-odd rule. Built once on first use; read only.
const std::map<std::string_view, std::vector<IconPart>>& lineIconArt();
const std::map<std::string_view, std::vector<IconPart>>& glyphIconArt();

} // namespace talvix
