#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Formatting/FigureTone.h"
#include "TalvixCore/Insights/SiteReports/ImageAudit.h"

namespace talvix {

// The images screen: its filters, tiles, charts, table cells and the preview's rows and advice.
namespace ImageFigures {

// The images `show` admits ("heavy", "legacy", "alt", "broken"; anything else every image), in
// the audit's order, as positions in `audit.images`.
std::vector<std::size_t> rows(const ImageAudit& audit, const std::string& show);

struct Tile {
    std::string label;
    std::string value;
    std::string note;
    std::optional<FigureTone> tone;
    std::string key;
    bool operator==(const Tile&) const = default;
};
// Images, Over 200 KB, JPEG/PNG/GIF, Missing alt, Broken.
std::vector<Tile> tiles(const ImageAudit& audit, const std::locale& locale);
// "1,234 images · 48 MB".
std::string countLine(const ImageAudit& audit, const std::locale& locale);
// The ring's slice colours by position: accent, ok, warning, info, critical, then ink3.
FigureTone formatTone(std::size_t position);
// The size bars: the two bands below 200 KB in the accent, the others in the warning tone.
FigureTone sizeTone(std::size_t band);
// The bars' full width: the largest band, at least 1.
std::int64_t sizePeak(const ImageAudit& audit);

struct Cell {
    std::string text;
    FigureTone tone = FigureTone::ink;
    bool operator==(const Cell&) const = default;
};
Cell size(const ImageAudit::Image& image, const std::locale& locale);
Cell type(const ImageAudit::Image& image);
// "missing ×1,200" (grouped as `locale` groups digits), "decorative" or "set".
Cell alt(const ImageAudit::Image& image, const std::locale& locale);
Cell status(const ImageAudit::Image& image);
// "—" below 1 byte.
std::string sizeText(std::int64_t bytes, const std::locale& locale);
// "3 pages", "1 page".
std::string usedOn(const ImageAudit::Image& image, const std::locale& locale);
// "1,200 × 800 px".
std::string dimensions(int width, int height, const std::locale& locale);
// The image the tour previews: the first of the audit over 200 KB; none when none is.
std::optional<std::string> firstHeavy(const ImageAudit& audit);
// The advice under the preview: the size first, then the format; none for the others.
std::optional<std::string> advice(const ImageAudit::Image& image);

} // namespace ImageFigures

} // namespace talvix
