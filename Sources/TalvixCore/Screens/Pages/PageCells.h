#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TalvixCore/Foundation/Formatting/FigureTone.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"

namespace talvix {

struct PageRow;

// The texts and tones of the page tables' cells and of the quick look's figures. Missing values
// are drawn, never refused: "—" in a fainter tone; a size of 0 reads "0 bytes".
namespace PageCells {

struct Cell {
    std::string text;
    FigureTone tone = FigureTone::ink;
    bool operator==(const Cell&) const = default;
};

// 500 and above server error, 400–499 critical, 300–399 warning, anything lower (0 too) ink2.
FigureTone statusTone(std::int64_t status);
// On seconds: 1.6 and above server error, from 0.8 warning, below ink.
FigureTone responseTone(double seconds);

Cell status(const PageRow& page);
Cell title(const PageRow& page);
Cell depth(const PageRow& page, const std::locale& locale);
Cell response(const PageRow& page, const std::locale& locale);
// Two runs: the time to first byte and " / " faint, then the response time in its tone.
std::pair<Cell, Cell> timing(const PageRow& page, const std::locale& locale);
Cell count(std::int64_t value, const std::locale& locale);
Cell size(std::int64_t bytes, const std::locale& locale);
Cell score(const PageRow& page);
Cell weight(const PageRow& page, const std::locale& locale);
Cell issues(const PageRow& page, const std::locale& locale);
Cell mediaType(const PageRow& page);

// The quick look: the status tag's tint (none below 300), "depth N" (a negative depth counts as
// 0), whether it shows a picture (a file served as an image, as the Images screen previews it),
// its key figures (six of a page; four of a file: response, size, type and the pages referencing it,
// after an image's dimensions once its picture is in) and the heading of its issue list.
std::optional<FigureTone> statusTint(std::int64_t status);
std::string depthTag(const PageRow& page, const std::locale& locale);
struct Figure {
    std::string key;
    std::string value;
    bool operator==(const Figure&) const = default;
};
bool showsPicture(const PageRow& page);
// The width and height of a picture in pixels.
using PixelSize = std::pair<int, int>;
// `usingPages`, once read, is the count of the pages listed as referencing the file, in any way
// (a link, an image, a script, a style sheet), as the files tab's "Referenced by" column counts
// them: "Referenced by" gives it instead of the row's own figure, which another tab counts
// otherwise (its links alone). The Images screen's "Used on" counts the pages that show an image.
std::vector<Figure> keyFigures(const PageRow& page, const std::locale& locale,
                               std::optional<PixelSize> picture = std::nullopt,
                               std::optional<std::int64_t> usingPages = std::nullopt);
// "Issues on this page · 3 · 5 notices" ("on this file" for a file): the page's issues
// (`CrawlFigures::isIssue`) among the loaded findings, as its row and the inspector count them,
// and its notices apart.
std::string issuesHeading(const PageRow& page, const std::vector<SEOIssue>& loaded, const std::locale& locale);

// The pages a file's panel lists under its count: the first `room` of those read, by
// path, and the rest of `total` counted ("and 3 more pages"); no count when all are listed.
struct UsingPages {
    std::vector<std::string> paths;
    std::optional<std::string> more;
    bool operator==(const UsingPages&) const = default;
};
constexpr std::size_t usingPagesRoom = 8;
UsingPages usingPages(const std::vector<std::string>& urls, std::int64_t total, const std::locale& locale,
                      std::size_t room = usingPagesRoom);

} // namespace PageCells

} // namespace talvix
