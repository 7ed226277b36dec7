// Build-time generator of the text-width table: reads a TrueType font and writes a C++ source with
// the advance width of every character the font maps and the kerning of every character pair, so
// that the core measures titles and descriptions without a font library at run time.
//
// Usage: TextWidthTableGenerator <font.ttf> <output.cpp>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Advance {
    std::uint32_t codepoint;
    int width;
};

struct Kerning {
    std::uint32_t first;
    std::uint32_t second;
    int adjustment;
};

struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct FontCloser {
    void operator()(hb_font_t* font) const { hb_font_destroy(font); }
};
struct BufferCloser {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryCloser>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;
using Font = std::unique_ptr<hb_font_t, FontCloser>;
using Buffer = std::unique_ptr<hb_buffer_t, BufferCloser>;

// Control characters never show as glyphs on one laid-out line, whatever the font maps them to.
bool isControl(std::uint32_t codepoint)
{
    return codepoint < 0x20 || (codepoint >= 0x7F && codepoint < 0xA0);
}

// Kerning is only looked for among the scripts the font kerns (Latin, Greek, Cyrillic and the
// punctuation around them); every pair outside stays unkerned, which is what the font does too.
bool mayKern(std::uint32_t codepoint)
{
    return codepoint < 0x0530 || (codepoint >= 0x1E00 && codepoint < 0x2070) ||
           (codepoint >= 0x20A0 && codepoint < 0x20D0) || (codepoint >= 0x2100 && codepoint < 0x2200);
}

class Shaper {
public:
    explicit Shaper(FT_Face face) : font_(hb_ft_font_create_referenced(face)), buffer_(hb_buffer_create())
    {
        // The font's own metrics tables at a scale of one unit per font unit: no hinting, no rounding.
        hb_ot_font_set_funcs(font_.get());
        hb_font_set_scale(font_.get(), static_cast<int>(face->units_per_EM), static_cast<int>(face->units_per_EM));
        // Kerning on, ligatures off: a line of text keeps one glyph per character.
        features_.resize(3);
        hb_feature_from_string("kern", -1, &features_[0]);
        hb_feature_from_string("-liga", -1, &features_[1]);
        hb_feature_from_string("-clig", -1, &features_[2]);
    }

    int width(const std::vector<std::uint32_t>& codepoints)
    {
        hb_buffer_reset(buffer_.get());
        hb_buffer_add_utf32(buffer_.get(), codepoints.data(), static_cast<int>(codepoints.size()), 0,
                            static_cast<int>(codepoints.size()));
        hb_buffer_guess_segment_properties(buffer_.get());
        hb_shape(font_.get(), buffer_.get(), features_.data(), static_cast<unsigned>(features_.size()));
        unsigned count = 0;
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_.get(), &count);
        int total = 0;
        for (unsigned i = 0; i < count; ++i)
            total += positions[i].x_advance;
        return total;
    }

private:
    Font font_;
    Buffer buffer_;
    std::vector<hb_feature_t> features_;
};

std::vector<Advance> readAdvances(FT_Face face)
{
    std::vector<Advance> advances;
    FT_UInt glyph = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0; code = FT_Get_Next_Char(face, code, &glyph)) {
        const auto codepoint = static_cast<std::uint32_t>(code);
        if (isControl(codepoint)) continue;
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) continue;
        advances.push_back({codepoint, static_cast<int>(face->glyph->advance.x)});
    }
    std::sort(advances.begin(), advances.end(),
              [](const Advance& a, const Advance& b) { return a.codepoint < b.codepoint; });
    return advances;
}

std::vector<Kerning> readKerning(FT_Face face, const std::vector<Advance>& advances)
{
    std::vector<Advance> candidates;
    std::copy_if(advances.begin(), advances.end(), std::back_inserter(candidates),
                 [](const Advance& advance) { return mayKern(advance.codepoint); });
    Shaper shaper(face);
    std::vector<int> single;
    single.reserve(candidates.size());
    for (const auto& candidate : candidates)
        single.push_back(shaper.width({candidate.codepoint}));

    std::vector<Kerning> kerning;
    std::vector<std::uint32_t> pair(2);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        for (std::size_t j = 0; j < candidates.size(); ++j) {
            pair[0] = candidates[i].codepoint;
            pair[1] = candidates[j].codepoint;
            const int adjustment = shaper.width(pair) - single[i] - single[j];
            if (adjustment != 0) kerning.push_back({pair[0], pair[1], adjustment});
        }
    }
    return kerning;
}

bool write(const std::string& path, const std::string& fontPath, int unitsPerEm, const std::vector<Advance>& advances,
           const std::vector<Kerning>& kerning)
{
    std::ofstream out(path, std::ios::trunc);
    out << "// Generated at build time by TextWidthTableGenerator from " << fontPath << ". Do not edit.\n"
        << "#include \"TalvixCore/Analysis/Analyzer/TextWidthTable.h\"\n\n"
        << "namespace talvix::TextWidthTable {\n\n"
        << "namespace {\n"
        << "constexpr Advance advanceRows[] = {\n";
    for (const auto& advance : advances)
        out << "    {" << advance.codepoint << "u, " << advance.width << "},\n";
    out << "};\n\n"
        << "constexpr Kerning kerningRows[] = {\n";
    for (const auto& row : kerning)
        out << "    {" << row.first << "u, " << row.second << "u, " << row.adjustment << "},\n";
    if (kerning.empty()) out << "    {0u, 0u, 0},\n";
    out << "};\n"
        << "} // namespace\n\n"
        << "int unitsPerEm() { return " << unitsPerEm << "; }\n"
        << "std::span<const Advance> advances() { return advanceRows; }\n"
        << "std::span<const Kerning> kerning() { return std::span<const Kerning>(kerningRows, " << kerning.size()
        << "); }\n\n"
        << "} // namespace talvix::TextWidthTable\n";
    out.close();
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <font.ttf> <output.cpp>\n";
        return 2;
    }
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        std::cerr << "FreeType could not start\n";
        return 1;
    }
    const Library library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), argv[1], 0, &rawFace) != 0) {
        std::cerr << "cannot read the font " << argv[1] << "\n";
        return 1;
    }
    const Face face(rawFace);
    const auto advances = readAdvances(face.get());
    const auto kerning = readKerning(face.get(), advances);
    if (advances.empty()) {
        std::cerr << "the font " << argv[1] << " maps no characters\n";
        return 1;
    }
    if (!write(argv[2], argv[1], static_cast<int>(face->units_per_EM), advances, kerning)) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
