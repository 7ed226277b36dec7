#pragma once

#include <cstdint>
#include <span>

// Glyph metrics of the measuring font, generated at build time from the font file (see
// Tools/TextWidthTableGenerator.cpp), so that measuring needs no font library at run time.
namespace talvix::TextWidthTable {

struct Advance {
    std::uint32_t codepoint;
    int width; // font units
};

struct Kerning {
    std::uint32_t first;
    std::uint32_t second;
    int adjustment; // font units, added between the two characters
};

int unitsPerEm();
// Sorted by codepoint.
std::span<const Advance> advances();
// Sorted by (first, second).
std::span<const Kerning> kerning();

} // namespace talvix::TextWidthTable
