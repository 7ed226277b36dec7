/*
 * Measures a text by adding character advances and pair adjustments in font units, then scaling
 * the sum to the requested size. Listed characters take their advance from a sorted table, the
 * others get one from their Unicode properties. A dense array filled on first use answers the low
 * code points without a search.
 */
#include "TalvixCore/Analysis/Analyzer/SEOText.h"

#include <algorithm>
#include <array>
#include <optional>

#include <unicode/uchar.h>

#include "TalvixCore/Analysis/Analyzer/TextWidthTable.h"
#include "TalvixCore/Analysis/Analyzer/UnicodeText.h"

namespace talvix::SEOText {

namespace {

// Fast path for the characters of almost every title: a dense copy of the table's first block.
constexpr char32_t denseLimit = 0x250;

// The binary search needs the rows sorted by code point. An absent character gives nullopt, which
// keeps it apart from a listed width of 0.
std::optional<int> tableAdvance(char32_t codepoint)
{
    const auto rows = TextWidthTable::advances();
    const auto found =
        std::lower_bound(rows.begin(), rows.end(), codepoint,
                         [](const TextWidthTable::Advance& row, char32_t value) { return row.codepoint < value; });
    if (found == rows.end() || found->codepoint != codepoint) return std::nullopt;
    return found->width;
}

int fallbackAdvance(char32_t codepoint)
{
    const auto category = u_charType(static_cast<UChar32>(codepoint));
    if (category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK || category == U_FORMAT_CHAR ||
        category == U_CONTROL_CHAR || category == U_LINE_SEPARATOR || category == U_PARAGRAPH_SEPARATOR)
        return 0;
    const auto width = u_getIntPropertyValue(static_cast<UChar32>(codepoint), UCHAR_EAST_ASIAN_WIDTH);
    if (width == U_EA_WIDE || width == U_EA_FULLWIDTH) return TextWidthTable::unitsPerEm();
    // Asks tableAdvance and not advance: this function runs while the dense array of advance is
    // being built, and calling back would re-enter that initialization. Half an em serves when the
    // table has no zero.
    static const int digitZero = tableAdvance(U'0').value_or(TextWidthTable::unitsPerEm() / 2);
    return digitZero;
}

int advance(char32_t codepoint)
{
    static const auto dense = [] {
        std::array<int, denseLimit> table{};
        for (char32_t c = 0; c < denseLimit; ++c)
            table[c] = tableAdvance(c).value_or(fallbackAdvance(c));
        return table;
    }();
    if (codepoint < denseLimit) return dense[codepoint];
    return tableAdvance(codepoint).value_or(fallbackAdvance(codepoint));
}

// Rows must be sorted by first, then second character. The order of the pair matters, and an
// unlisted pair adds 0.
int kerning(char32_t first, char32_t second)
{
    const auto rows = TextWidthTable::kerning();
    const auto found = std::lower_bound(rows.begin(), rows.end(), std::pair(first, second),
                                        [](const TextWidthTable::Kerning& row, std::pair<char32_t, char32_t> pair) {
                                            return std::pair<char32_t, char32_t>(row.first, row.second) < pair;
                                        });
    if (found == rows.end() || found->first != first || found->second != second) return 0;
    return found->adjustment;
}

} // namespace

double pixelWidth(std::string_view text, double size)
{
    if (text.empty()) return 0;
    // Whole units are summed and scaled once at the end, so no rounding builds up per character.
    // With 1000 units to the em, 1500 units at size 20 would give 30.
    long long units = 0;
    std::optional<char32_t> previous;
    UnicodeText::forEachCodepoint(text, [&](char32_t codepoint, std::size_t, std::size_t) {
        units += advance(codepoint);
        if (previous) units += kerning(*previous, codepoint);
        previous = codepoint;
    });
    return static_cast<double>(units) * size / TextWidthTable::unitsPerEm();
}

} // namespace talvix::SEOText
