/*
 * Turns an image audit into the tiles, table cells and texts of an images screen. The tiles carry
 * filter keys, and rows answers such a key with the positions of the matching images. The cell
 * functions then take one image at a time and pair its text with a tone. Nothing is stored between
 * calls, and numbers follow the locale passed in, except the status code, which is written plain.
 */
#include "TalvixCore/Screens/Images/ImageFigures.h"

#include <algorithm>

#include "TalvixCore/Foundation/Formatting/FileSizeText.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Screens/Pages/PageCells.h"

namespace talvix::ImageFigures {

namespace {

// The keys must stay spelled as in tiles. "all" has no test of its own and, like an unknown key,
// falls through to admit every image.
bool admits(const ImageAudit::Image& image, const std::string& show)
{
    if (show == "heavy") return image.heavy();
    if (show == "legacy") return image.legacyFormat();
    if (show == "alt") return image.missingAlt > 0;
    if (show == "broken") return image.broken();
    return true;
}

} // namespace

// Returns indices into audit.images rather than copies, in the audit's order, so they hold only as
// long as that list is unchanged.
std::vector<std::size_t> rows(const ImageAudit& audit, const std::string& show)
{
    std::vector<std::size_t> kept;
    for (std::size_t index = 0; index < audit.images.size(); ++index)
        if (admits(audit.images[index], show)) kept.push_back(index);
    return kept;
}

std::vector<Tile> tiles(const ImageAudit& audit, const std::locale& locale)
{
    const auto count = static_cast<std::int64_t>(audit.images.size());
    // Gives a tile its tone only when there is something to flag; a count of zero leaves it
    // without one.
    const auto when = [](bool condition, FigureTone tone) {
        return condition ? std::optional<FigureTone>(tone) : std::nullopt;
    };
    // The last string of each tile is the key that admits tests. The missing alt figure counts
    // references while its rows are images, so one image with three such references adds a single
    // row.
    return {
        {"Images", grouped(count, locale), grouped(audit.references, locale) + " references on pages", std::nullopt,
         "all"},
        {"Over 200 KB", grouped(audit.heavy, locale), "worth compressing or resizing",
         when(audit.heavy >= 1, FigureTone::warning), "heavy"},
        {"JPEG, PNG or GIF", grouped(audit.legacy, locale), "WebP or AVIF are often smaller", std::nullopt, "legacy"},
        {"Missing alt", grouped(audit.missingAlt, locale), "references without alt",
         when(audit.missingAlt > 0, FigureTone::warning), "alt"},
        {"Broken", grouped(audit.broken, locale), "return an error", when(audit.broken >= 1, FigureTone::critical),
         "broken"},
    };
}

std::string countLine(const ImageAudit& audit, const std::locale& locale)
{
    return counted(static_cast<std::int64_t>(audit.images.size()), "image", locale) + " \u00B7 " +
           fileSizeText(audit.totalBytes, locale);
}

FigureTone formatTone(std::size_t position)
{
    static constexpr FigureTone tones[] = {FigureTone::accent, FigureTone::ok, FigureTone::warning, FigureTone::info,
                                           FigureTone::critical};
    // Positions past the five listed tones share ink3, so a sixth format and later ones look
    // alike.
    return position < std::size(tones) ? tones[position] : FigureTone::ink3;
}

FigureTone sizeTone(std::size_t band)
{
    return band < 2 ? FigureTone::accent : FigureTone::warning;
}

std::int64_t sizePeak(const ImageAudit& audit)
{
    // Starting at 1 keeps the result above zero even with no bands or only empty ones, so it can
    // serve as a divisor for bar lengths.
    std::int64_t peak = 1;
    for (const auto& band : audit.sizes)
        peak = std::max(peak, band.count);
    return peak;
}

std::string sizeText(std::int64_t bytes, const std::locale& locale)
{
    // Zero or less is shown as a dash rather than as a size.
    return bytes < 1 ? "\u2014" : fileSizeText(bytes, locale);
}

Cell size(const ImageAudit::Image& image, const std::locale& locale)
{
    return {sizeText(image.bytes, locale), image.heavy() ? FigureTone::warning : FigureTone::ink};
}

Cell type(const ImageAudit::Image& image)
{
    std::string shown = image.type;
    // Searching on from the place of the last removal is enough, since the text after it has moved
    // up to there: "image/webp" becomes "webp".
    for (auto at = shown.find("image/"); at != std::string::npos; at = shown.find("image/", at))
        shown.erase(at, 6);
    return {shown, image.legacyFormat() ? FigureTone::ink2 : FigureTone::ok};
}

Cell alt(const ImageAudit::Image& image, const std::locale& locale)
{
    // Missing alt takes precedence: an image with two references lacking it and one decorative use
    // reads "missing ×2".
    if (image.missingAlt >= 1) return {"missing \u00D7" + grouped(image.missingAlt, locale), FigureTone::warning};
    return {image.decorative >= 1 ? "decorative" : "set", FigureTone::ink3};
}

Cell status(const ImageAudit::Image& image)
{
    // A status below 1 shows a dash, but the tone is still chosen from the raw number.
    return {image.status < 1 ? "\u2014" : std::to_string(image.status), PageCells::statusTone(image.status)};
}

std::string usedOn(const ImageAudit::Image& image, const std::locale& locale)
{
    return counted(image.pages, "page", locale);
}

std::string dimensions(int width, int height, const std::locale& locale)
{
    return grouped(width, locale) + " \u00D7 " + grouped(height, locale) + " px";
}

std::optional<std::string> firstHeavy(const ImageAudit& audit)
{
    // The first in the audit's order, which is the heaviest only if the audit lists images by
    // size.
    for (const auto& image : audit.images)
        if (image.heavy()) return image.url;
    return std::nullopt;
}

std::optional<std::string> advice(const ImageAudit::Image& image)
{
    // Weight is tested first, so a heavy image in a legacy format gets only the resizing advice,
    // which already names the newer formats.
    if (image.heavy())
        return "Large for the web. Resize to the size it's shown at and compress; WebP or AVIF usually cut the size by "
               "a third or more.";
    if (image.legacyFormat()) return "Consider WebP or AVIF, which are usually smaller at the same quality.";
    return std::nullopt;
}

} // namespace talvix::ImageFigures
