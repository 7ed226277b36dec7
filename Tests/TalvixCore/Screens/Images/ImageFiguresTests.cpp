/*
 * Checks how an image audit is turned into the filters, tiles, chart tones, table cells and advice
 * of a screen. Most tests start from one hand-made audit whose five images sit on the edges of the
 * rules: one over the heavy limit, one exactly on it, one in a modern format, one broken and one
 * never fetched. Expected rows are positions in that list, so its order matters to nearly all the
 * tests below.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Images/ImageFigures.h"

namespace talvix {
namespace {

using T = FigureTone;
using Image = ImageAudit::Image;

// The totals are written by hand and not counted from the images, so a change to a row may need
// the matching total changed as well. The tests use positions 0 to 4 directly; add new images at
// the end.
ImageAudit audit()
{
    ImageAudit made;
    made.images = {
        {"https://a.test/hero.jpg", 200, 900'000, "image/jpeg", 3, 2, 0},
        {"https://a.test/edge.png", 200, 204'800, "image/png", 1, 0, 1},
        {"https://a.test/logo.webp", 200, 4'000, "image/webp", 1234, 0, 0},
        {"https://a.test/scan.tiff", 404, 1'200, "image/tiff", 1, 0, 0},
        {"https://a.test/never.gif", 0, 0, "not fetched", 0, 0, 3},
    };
    made.totalBytes = 1'110'000;
    made.heavy = 1;
    made.broken = 1;
    made.legacy = 3;
    made.missingAlt = 2;
    made.references = 1240;
    // The size groups hold four of the five images, as the one never fetched has no size. The PNG
    // of 204,800 bytes is in the third group although it is not heavy.
    made.sizes = {{"< 50 KB", 2}, {"50–200 KB", 0}, {"200 KB–1 MB", 2}, {"> 1 MB", 0}};
    return made;
}

TEST(ImageFiguresTest, FilterKeys)
{
    const auto made = audit();
    // A status of 0 is not broken, so only the 404 is listed. The TIFF counts as legacy by its
    // type, while the GIF that was never fetched does not, whatever its address ends in. An
    // unknown key shows everything, as "all" does.
    const std::vector<std::pair<std::string, std::vector<std::size_t>>> cases{
        {"all", {0, 1, 2, 3, 4}}, {"heavy", {0}},  {"legacy", {0, 1, 3}},
        {"alt", {0}},             {"broken", {3}}, {"unknown", {0, 1, 2, 3, 4}},
    };
    for (const auto& [show, expected] : cases)
        EXPECT_EQ(ImageFigures::rows(made, show), expected) << show;
    EXPECT_TRUE(ImageFigures::rows(ImageAudit(), "all").empty());
}

// Exactly 200 KB is not heavy; the first heavy image in the audit's order wins.
TEST(ImageFiguresTest, TheToursPreviewIsTheFirstHeavyImage)
{
    ImageAudit lighter = audit();
    // With the 900,000-byte image gone, the largest one left is exactly at the limit. The audit's
    // heavy total still says 1, yet no image is found: the sizes of the images decide.
    lighter.images.erase(lighter.images.begin());
    ImageAudit two = audit();
    two.images.insert(two.images.begin() + 1, Image{"https://a.test/second.jpg", 200, 300'000, "image/jpeg", 1, 0, 0});
    const std::vector<std::pair<ImageAudit, std::optional<std::string>>> cases{
        {audit(), "https://a.test/hero.jpg"},
        {two, "https://a.test/hero.jpg"},
        {lighter, std::nullopt},
        {ImageAudit(), std::nullopt},
    };
    for (std::size_t index = 0; index < cases.size(); ++index)
        EXPECT_EQ(ImageFigures::firstHeavy(cases[index].first), cases[index].second) << index;
}

TEST(ImageFiguresTest, TilesAndCountLine)
{
    const auto tiles = ImageFigures::tiles(audit(), test::englishLocale());
    ASSERT_EQ(tiles.size(), 5u);
    EXPECT_EQ(tiles[0], (ImageFigures::Tile{"Images", "5", "1,240 references on pages", std::nullopt, "all"}));
    EXPECT_EQ(tiles[1].tone, T::warning);
    EXPECT_EQ(tiles[2], (ImageFigures::Tile{"JPEG, PNG or GIF", "3", "WebP or AVIF are often smaller", std::nullopt,
                                            "legacy"}));
    EXPECT_EQ(tiles[3].tone, T::warning);
    EXPECT_EQ(tiles[4].tone, T::critical);
    // A tile is coloured only when it has something to report, so an empty audit leaves all the
    // tiles without a tone.
    const auto quiet = ImageFigures::tiles(ImageAudit(), test::englishLocale());
    for (const auto& tile : quiet)
        EXPECT_FALSE(tile.tone) << tile.label;
    EXPECT_EQ(ImageFigures::countLine(audit(), test::englishLocale()), "5 images \u00B7 1.1 MB");
    ImageAudit one;
    one.images.resize(1);
    EXPECT_EQ(ImageFigures::countLine(one, test::englishLocale()), "1 image \u00B7 0 bytes");
}

TEST(ImageFiguresTest, ChartTones)
{
    // The first five formats have a tone each; from the sixth on they share ink3, so a long list
    // of formats needs no further colours.
    const std::vector<T> expected{T::accent, T::ok, T::warning, T::info, T::critical, T::ink3, T::ink3};
    for (std::size_t position = 0; position < expected.size(); ++position)
        EXPECT_EQ(ImageFigures::formatTone(position), expected[position]) << position;
    EXPECT_EQ(ImageFigures::sizeTone(1), T::accent);
    EXPECT_EQ(ImageFigures::sizeTone(2), T::warning);
    EXPECT_EQ(ImageFigures::sizePeak(audit()), 2);
    // The peak of an empty audit is 1 and not 0, which keeps it usable as a divisor for bar
    // lengths.
    EXPECT_EQ(ImageFigures::sizePeak(ImageAudit()), 1);
}

TEST(ImageFiguresTest, TableCells)
{
    const auto made = audit();
    using C = ImageFigures::Cell;
    // Sizes are written in units of 1,000 bytes but the heavy limit is 200 × 1,024 = 204,800. An
    // image can therefore read "205 KB" and still not be heavy.
    EXPECT_EQ(ImageFigures::size(made.images[0], std::locale::classic()), (C{"900 KB", T::warning}));
    EXPECT_EQ(ImageFigures::size(made.images[1], std::locale::classic()), (C{"205 KB", T::ink}))
        << "exactly 204,800 bytes is not heavy";
    EXPECT_EQ(ImageFigures::size(made.images[4], std::locale::classic()), (C{"\u2014", T::ink}));
    EXPECT_EQ(ImageFigures::type(made.images[0]), (C{"jpeg", T::ink2}));
    EXPECT_EQ(ImageFigures::type(made.images[2]), (C{"webp", T::ok}));
    EXPECT_EQ(ImageFigures::type(made.images[4]), (C{"not fetched", T::ok}));
    // A missing alt attribute takes precedence over a decorative one, and "set" is left for images
    // with neither.
    EXPECT_EQ(ImageFigures::alt(made.images[0], test::englishLocale()), (C{"missing \u00D72", T::warning}));
    EXPECT_EQ(ImageFigures::alt(made.images[1], test::englishLocale()), (C{"decorative", T::ink3}));
    EXPECT_EQ(ImageFigures::alt(made.images[2], test::englishLocale()), (C{"set", T::ink3}));
    auto everywhere = made.images[0];
    everywhere.missingAlt = 1500;
    EXPECT_EQ(ImageFigures::alt(everywhere, test::englishLocale()), (C{"missing \u00D71,500", T::warning}));
    EXPECT_EQ(ImageFigures::status(made.images[4]), (C{"\u2014", T::ink2}));
    // The tone changes exactly at 400 and at 500, and 399 still counts as a redirect's warning.
    const std::vector<std::pair<int, T>> statuses{{399, T::warning}, {400, T::critical}, {500, T::serverError},
                                                  {200, T::ink2}};
    for (const auto& [code, tone] : statuses) {
        Image image;
        image.status = code;
        EXPECT_EQ(ImageFigures::status(image), (C{std::to_string(code), tone}));
    }
}

TEST(ImageFiguresTest, PreviewRowsAndAdvice)
{
    const auto made = audit();
    EXPECT_EQ(ImageFigures::usedOn(made.images[2], test::englishLocale()), "1,234 pages");
    EXPECT_EQ(ImageFigures::usedOn(made.images[1], test::englishLocale()), "1 page");
    EXPECT_EQ(ImageFigures::usedOn(made.images[4], test::englishLocale()), "0 pages");
    EXPECT_EQ(ImageFigures::dimensions(1200, 800, test::englishLocale()), "1,200 \u00D7 800 px");
    // The advice on size comes before the advice on format: this JPEG qualifies for both and gets
    // the first. A light WebP gets none.
    EXPECT_EQ(ImageFigures::advice(made.images[0]),
              "Large for the web. Resize to the size it's shown at and compress; WebP or AVIF usually cut the size "
              "by a third or more.");
    EXPECT_EQ(ImageFigures::advice(made.images[1]),
              "Consider WebP or AVIF, which are usually smaller at the same quality.")
        << "a PNG of exactly 204,800 bytes gets the format advice";
    EXPECT_EQ(ImageFigures::advice(made.images[2]), std::nullopt);
}

} // namespace
} // namespace talvix
