/*
 * Checks the small figures of the studio: tags, key-value rows, mini graphs, meters, stat tiles
 * and rolling digits. Most tests ask a value type such as Tag, KV, Meter or Stat for its size or
 * layout and compare that with numbers worked out from the same font metrics; the others show the
 * matching view and read its state or its pixels. Tests that need animation turn reduced motion
 * off first, after any part that relies on the jump.
 */
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>

#include "StudioTesting.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/MeterView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/RollingLabel.h"
#include "TalvixApp/Studio/RollingText.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixApp/Studio/TextFitting.h"

namespace talvix {
namespace {

class FigureTest : public test::StudioTest {};

TEST_F(FigureTest, TagDotAddsItsOwnWidthAndGapOnly)
{
    // Nothing is painted on this pixel; it is the device the fonts are measured for, and the
    // expected widths must use the same one.
    QImage device(1, 1, QImage::Format_ARGB32);
    const Tag plain{QStringLiteral("Warning"), std::nullopt, std::nullopt};
    const Tag dotted{QStringLiteral("Warning"), Studio::warning, std::nullopt};
    const double text = QFontMetricsF(Studio::font(11, QFont::Medium, &device), &device).horizontalAdvance(plain.text);
    // The text plus 14 in all for the space at its sides, rounded up to a whole width.
    EXPECT_EQ(plain.size(&device).width(), std::ceil(text + 14));
    // The dot and its gap add 6 + 5 = 11 before the rounding, so they are part of the sum that is
    // rounded up.
    EXPECT_EQ(dotted.size(&device).width(), std::ceil(text + 14 + 6 + 5));

    const auto background = [&device](const Tag& tag, Appearance appearance) {
        QImage image(tag.size(&device).toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        tag.paint(painter, QRectF(QPointF(0, 0), tag.size(&device)), appearance);
        // Read three pixels in from the right edge, beyond the lettering, to get the background
        // alone.
        return image.pixelColor(image.width() - 3, image.height() / 2);
    };
    // Neutral tags sit on the track colour; tinted ones on the tint at 14 %.
    QColor tint = Studio::ok.resolve(Appearance::light);
    const QColor tinted = background({QStringLiteral("Passed"), std::nullopt, Studio::ok}, Appearance::light);
    // A tint at 14 % over white: a channel of 155 would give 255 - 100 * 0.14 = 241. The margin of
    // 2 allows for rounding.
    EXPECT_NEAR(tinted.green(), 255 - (255 - tint.green()) * 0.14, 2);
    const QColor neutral = background(plain, Appearance::light);
    // 0x14 is 20, so 6 % of it over white gives 255 - 235 * 0.06 = 240.9.
    EXPECT_NEAR(neutral.red(), 255 - (255 - 0x14) * 0.06, 2);
}

TEST_F(FigureTest, KeyValueRowShortensTheValueInTheMiddle)
{
    QImage device(1, 1, QImage::Format_ARGB32);
    const KV row{QStringLiteral("User agent"), QStringLiteral("Alpha-0123456789-0123456789-0123456789-Omega"), true,
                 Studio::ink};
    // 180 is too narrow for the value, so both ends stay and an ellipsis replaces the middle; at
    // 2000 it comes back unchanged.
    const QString shown = row.shownValue(180, &device);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Al"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("ga"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_EQ(row.shownValue(2000, &device), row.value);
    const QFontMetricsF mono(Studio::monoFont(11.5, QFont::Medium, &device), &device);
    const QFontMetricsF text(Studio::font(12, QFont::Normal, &device), &device);
    // Key and value use different fonts on one baseline, so the height is the larger ascent plus
    // the larger descent, not the taller font's height, plus 10 and rounded up.
    EXPECT_EQ(row.height(&device),
              std::ceil(std::max(mono.ascent(), text.ascent()) + std::max(mono.descent(), text.descent()) + 10));
    // The hairline runs along the bottom edge.
    QImage image(200, static_cast<int>(row.height(&device)), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    row.paint(painter, QRectF(image.rect()), Appearance::light);
    // The painter must let go of the image before its pixels are read.
    painter.end();
    EXPECT_LT(image.pixelColor(100, image.height() - 1).red(), 255);
    // Two pixels above the bottom row the image is still white, so the line is thin and stays at
    // the edge.
    EXPECT_EQ(image.pixelColor(100, image.height() - 3).red(), 255);
}

// A count with its words is read whole: where it does not fit beside its key, the key takes a
// second line beside it, and the row grows for that line.
TEST_F(FigureTest, AKeyValueRowWrapsItsKeyRatherThanCutTheValue)
{
    QImage device(1, 1, QImage::Format_ARGB32);
    const KV row{QStringLiteral("Pages with question headings"), QStringLiteral("30 \u00B7 23 answered right below"), true,
                 Studio::ink};
    // 40 less than key and value need side by side, which forces the key to wrap.
    const double width = row.naturalWidth(&device) - 40;
    EXPECT_EQ(row.shownValue(width, &device), row.value);
    const QStringList lines = row.keyLines(width, &device);
    EXPECT_EQ(lines.size(), 2);
    // Joining the lines with one space gives back the key, so wrapping loses no word.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), row.key);
    EXPECT_GT(row.height(&device, width), row.height(&device));
    EXPECT_EQ(row.height(&device, row.naturalWidth(&device)), row.height(&device));
    KVView view(row);
    EXPECT_TRUE(view.hasHeightForWidth());
    // heightForWidth takes whole pixels, so the row is measured at the width rounded down as well.
    EXPECT_EQ(view.heightForWidth(static_cast<int>(width)), static_cast<int>(row.height(&view, std::floor(width))));
    // A new row in the same view is measured again, at a width it was asked before.
    const KV shortKey{QStringLiteral("Pages"), row.value, true, Studio::ink};
    view.setFigure(shortKey);
    // The short key needs one line, so a height remembered from the previous row at this width
    // would be too large.
    EXPECT_EQ(view.heightForWidth(static_cast<int>(width)), static_cast<int>(shortKey.height(&view)));
}

// Input values and the points they must give in a graph 46 wide and 16 high, with y growing
// downwards.
struct GraphCase {
    std::vector<double> values;
    std::vector<QPointF> expected;
};

class MiniGraphTest : public ::testing::TestWithParam<GraphCase> {};

TEST_P(MiniGraphTest, ScalesFromZeroToThePeak)
{
    // Zero lies at y = 15 and the peak at y = 1, so y = 15 - 14 * value / peak. With a peak of 10,
    // a value of 5 gives 8 and -5 gives 22, below the graph's own height. x is spread evenly:
    // three points fall at 0, 23 and 46.
    const auto points = MiniGraph::points(GetParam().values, 46, 16);
    // Must stop the test on a mismatch, since the loop indexes both lists with the same counter.
    ASSERT_EQ(points.size(), GetParam().expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x(), GetParam().expected[i].x(), 1e-9);
        EXPECT_NEAR(points[i].y(), GetParam().expected[i].y(), 1e-9);
    }
}

// Fewer than two values give no points, as there is no line to draw. All zeros have no peak to
// divide by and must still give a flat line at y = 15.
INSTANTIATE_TEST_SUITE_P(Cases, MiniGraphTest,
                         ::testing::Values(GraphCase{{}, {}}, GraphCase{{5}, {}},
                                           GraphCase{{0, 10}, {{0, 15}, {46, 1}}},
                                           GraphCase{{0, 0, 0}, {{0, 15}, {23, 15}, {46, 15}}},
                                           GraphCase{{10, 5, -5}, {{0, 1}, {23, 8}, {46, 22}}}));

struct MeterCase {
    double fraction;
    double minimum;
    double expected; // in a 200-point meter
};

class MeterWidthTest : public ::testing::TestWithParam<MeterCase> {};

TEST_P(MeterWidthTest, BarIsTheClampedFractionButAtLeastTheMinimum)
{
    const Meter meter{GetParam().fraction, Studio::ok, std::nullopt, GetParam().minimum};
    EXPECT_DOUBLE_EQ(meter.barWidth(200, GetParam().fraction), GetParam().expected);
}

// 1.4 is held to the full 200 and -0.2 to nothing, which the minimum raises to 3. Half gives 100,
// well above the minimum. NaN, as from 0 / 0, must also end at the minimum rather than spread into
// the width.
INSTANTIATE_TEST_SUITE_P(Cases, MeterWidthTest,
                         ::testing::Values(MeterCase{0, 3, 3}, MeterCase{1.4, 3, 200}, MeterCase{-0.2, 3, 3},
                                           MeterCase{0.5, 3, 100}, MeterCase{std::nan(""), 4, 4}));

TEST_F(FigureTest, MeterGrowsWhenFirstShownAndJumpsUnderReduceMotion)
{
    // Runs before reduced motion is turned off, so the meter stands at its value as soon as it is
    // shown.
    MeterView reduced({0.6, Studio::ok, Studio::track, 3});
    reduced.resize(200, 6);
    test::showOffscreen(reduced);
    EXPECT_DOUBLE_EQ(reduced.shownFraction(), 0.6);

    Theme::instance().setReduceMotion(false);
    MeterView growing({0.6, Studio::ok, Studio::track, 3});
    growing.resize(200, 6);
    // Until it is first shown the bar waits at zero, so the growth is seen from its start.
    EXPECT_DOUBLE_EQ(growing.shownFraction(), 0);
    test::showOffscreen(growing);
    EXPECT_LT(growing.shownFraction(), 0.6);
    // Exact equality on purpose: the animation has to end on the target itself, not merely close
    // to it.
    EXPECT_TRUE(test::waitFor([&] { return growing.shownFraction() == 0.6; }));
    growing.setMeter({0.2, Studio::ok, Studio::track, 3});
    // Read straight after the change: the bar shrinks from 0.6 and has not yet arrived.
    EXPECT_GT(growing.shownFraction(), 0.2);
    EXPECT_TRUE(test::waitFor([&] { return growing.shownFraction() == 0.2; }));
}

TEST_F(FigureTest, StatValueIsLightAboveTwentySixPointsAndShrinksToFit)
{
    QImage device(1, 1, QImage::Format_ARGB32);
    Stat stat{QStringLiteral("Pages"),
              QStringLiteral("1,204"),
              QStringLiteral("pages"),
              std::nullopt,
              28,
              std::vector<double>{1, 2, 3},
              Studio::ink,
              std::nullopt};
    const auto wide = stat.layout(400, &device);
    EXPECT_DOUBLE_EQ(wide.valueFontSize, 28);
    EXPECT_EQ(wide.graph.size(), QSizeF(46, 16));
    // The graph stands on the baseline of the value, not on the bottom of the tile.
    EXPECT_DOUBLE_EQ(wide.graph.bottom(), wide.valueBaseline);
    const auto narrow = stat.layout(90, &device);
    EXPECT_LT(narrow.valueFontSize, 28);
    // The value may shrink to 60 % of its size and no further: 28 * 0.6 = 16.8.
    EXPECT_GE(narrow.valueFontSize, 28 * 0.6);
    EXPECT_EQ(wide.valueWeight, QFont::Light);
    stat.size = 26;
    // Exactly 26 is still normal weight; light begins above it.
    EXPECT_EQ(stat.layout(400, &device).valueWeight, QFont::Normal);
    const Stat bare{QStringLiteral("Pages"),
                    QStringLiteral("1,204,331"),
                    std::nullopt,
                    std::nullopt,
                    28,
                    std::nullopt,
                    Studio::ink,
                    std::nullopt};
    // Far too narrow for nine characters even at 16.8, so this reaches the lower limit of the
    // shrinking.
    const auto tiny = bare.layout(40, &device);
    EXPECT_DOUBLE_EQ(tiny.valueFontSize, 28 * 0.6);
    // A number is never cut into another one: past its room it shows whole.
    EXPECT_EQ(tiny.shownValue, bare.value);
    // A word still gives way at its end.
    Stat word = bare;
    word.value = QStringLiteral("Not measured yet");
    EXPECT_TRUE(word.layout(40, &device).shownValue.endsWith(QChar(0x2026))) << word.layout(40, &device).shownValue.toStdString();
}

// A note is a sentence: it wraps onto the lines it needs and is never cut ("inferred from crawl
// signals, not confirm…").
TEST_F(FigureTest, StatNoteWrapsWhole)
{
    QImage device(1, 1, QImage::Format_ARGB32);
    Stat stat{QStringLiteral("Issues"),
              QStringLiteral("5"),
              std::nullopt,
              QStringLiteral("found on pages that link to each other in ways the crawler followed twice over"),
              22,
              std::nullopt,
              Studio::ink,
              std::nullopt};
    const QFontMetricsF metrics(Studio::font(11, QFont::Normal, &device), &device);
    const auto lines = TextFitting::sentence(*stat.note, metrics, 120).size();
    // Makes sure the sample really wraps; with fewer lines the height check below would prove
    // little.
    EXPECT_GT(lines, 2);
    // The first line takes the font's height and each further one a line spacing, so three lines
    // need height + 2 * lineSpacing.
    EXPECT_NEAR(stat.layout(120, &device).note.height(),
                metrics.height() + static_cast<double>(lines - 1) * metrics.lineSpacing(), 0.01);
    stat.note = QStringLiteral("short");
    EXPECT_NEAR(stat.layout(120, &device).note.height(), metrics.height(), 0.01);
}

// A tile whose width cuts its caption or its figure gives them whole under the pointer.
TEST_F(FigureTest, AShortenedTileShowsItsCaptionAndFigureWhole)
{
    StatView tile(Stat{QStringLiteral("Potentially indexable pages"), QStringLiteral("527"), QStringLiteral("pages"),
                       QStringLiteral("inferred from crawl signals, not confirmed"), 22, std::nullopt, Studio::ink,
                       std::nullopt});
    tile.resize(400, tile.heightForWidth(400));
    // At 400 nothing is cut, so there is nothing to add under the pointer.
    EXPECT_EQ(tile.hoverText(), QString());
    tile.resize(70, tile.heightForWidth(70));
    EXPECT_EQ(tile.hoverText(), QStringLiteral("Potentially indexable pages\n527 pages"));
    // A tooltip set by the caller wins over the generated text, even while the tile is still too
    // narrow.
    tile.setToolTip(QStringLiteral("Help of its own"));
    EXPECT_EQ(tile.hoverText(), QStringLiteral("Help of its own"));
}

TEST_F(FigureTest, DigitsRollOnlyWhenTheRolledNumberChanges)
{
    Theme::instance().setReduceMotion(false);
    StatView view({QStringLiteral("Crawled"), QStringLiteral("12"), std::nullopt, std::nullopt, 22, std::nullopt,
                   Studio::ink, 12});
    view.setStat({QStringLiteral("Crawled"), QStringLiteral("13"), std::nullopt, std::nullopt, 22, std::nullopt,
                  Studio::ink, 13});
    EXPECT_TRUE(view.rolling());
    EXPECT_TRUE(test::waitFor([&] { return !view.rolling(); }));

    StatView unrolled({QStringLiteral("Status"), QStringLiteral("Idle"), std::nullopt, std::nullopt, 22, std::nullopt,
                       Studio::ink, std::nullopt});
    // The text changes but there is no rolled number on either side, so the new word appears at
    // once.
    unrolled.setStat({QStringLiteral("Status"), QStringLiteral("Busy"), std::nullopt, std::nullopt, 22, std::nullopt,
                      Studio::ink, std::nullopt});
    EXPECT_FALSE(unrolled.rolling());

    RollingLabel label;
    label.setText(QStringLiteral("9 pages"), 9);
    // From one digit to two: the roll also has to start when the number of digits grows.
    label.setText(QStringLiteral("10 pages"), 10);
    EXPECT_TRUE(label.rolling());
    // A count that changes again before its roll is over shows its whole new digits at once, and
    // so does every change while it keeps ticking on that fast.
    for (int count = 11; count <= 13; ++count) {
        label.setText(QString::number(count) + QStringLiteral(" pages"), count);
        EXPECT_FALSE(label.rolling()) << count;
    }
    QElapsedTimer calm;
    calm.start();
    // Used for the waiting alone; its result does not matter. The pause has to be long enough for
    // the count to be taken as calm.
    test::waitFor([&] { return calm.elapsed() > 600; });
    label.setText(QStringLiteral("14 pages"), 14);
    EXPECT_TRUE(label.rolling()) << "a calm count rolls again";

    Theme::instance().setReduceMotion(true);
    // The number changes from 13 to 14, which would roll if motion were not reduced.
    view.setStat({QStringLiteral("Crawled"), QStringLiteral("14"), std::nullopt, std::nullopt, 22, std::nullopt,
                  Studio::ink, 14});
    EXPECT_FALSE(view.rolling());
}

// The tile keeps its layout between paints; a new figure of another width must not be drawn in
// the old one's place.
TEST_F(FigureTest, ATileRepaintedWithANewFigureLooksLikeAFreshTile)
{
    const Stat before{QStringLiteral("Pages"), QStringLiteral("9"), QStringLiteral("pages"), std::nullopt, 22,
                      std::nullopt, Studio::ink, std::nullopt};
    const Stat after{QStringLiteral("Pages"), QStringLiteral("1,234,567,890"), QStringLiteral("pages"),
                     QStringLiteral("a note long enough to take a second line"), 22, std::nullopt, Studio::ink,
                     std::nullopt};
    StatView reused(before);
    // Sized here and painted on the next line with the old figure, so that a layout exists which
    // the new figure must replace.
    reused.resize(120, reused.heightForWidth(120));
    (void)test::grabbed(reused);
    reused.setStat(after);
    reused.resize(120, reused.heightForWidth(120));
    StatView fresh(after);
    // Takes the size of the reused tile, because images of different sizes would never compare
    // equal.
    fresh.resize(reused.size());
    EXPECT_EQ(test::grabbed(reused), test::grabbed(fresh));
}

// A big rolling count under a card's title: mid-roll, nothing of the digits in flight shows above
// or below the digits' own cells.
TEST_F(FigureTest, ARollIsClippedToTheDigitsOwnCells)
{
    QImage device(10, 10, QImage::Format_ARGB32);
    const TabularText text{Studio::font(52, QFont::Light, nullptr), &device, true};
    const QFontMetricsF metrics(text.font, &device);
    // The rectangle is relative to the baseline: its top is negative, so baseline + top is the
    // upper edge of the digits.
    const QRectF digits = metrics.tightBoundingRect(QStringLiteral("0123456789"));
    const QRectF comma = metrics.tightBoundingRect(QStringLiteral(","));
    const double baseline = 100;
    // Both directions are tried, since digits in flight may overshoot above in one and below in
    // the other.
    for (const bool rising : {true, false}) {
        for (const double progress : {0.2, 0.5, 0.8}) {
            // Starts fully transparent, so every pixel with some alpha was painted by the roll.
            QImage picture(400, 160, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setPen(Qt::black);
            // From 1,199 to 1,204 the last three digits differ while the first digit and the comma
            // stay.
            paintRollingText(painter, text, QPointF(20, baseline), QStringLiteral("1,204"),
                             {QStringLiteral("1,199"), progress, rising});
            painter.end();
            int above = 0, below = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    if (qAlpha(picture.pixel(x, y)) == 0) continue;
                    if (y < baseline + digits.top() - 2) ++above;
                    // The comma hangs lower than the digits and is painted too, so the lower limit
                    // is whichever reaches further down. Two pixels are allowed for smoothed
                    // edges.
                    if (y > baseline + std::max(digits.bottom(), comma.bottom()) + 2) ++below;
                }
            }
            EXPECT_EQ(above, 0) << progress << (rising ? " rising" : " falling");
            EXPECT_EQ(below, 0) << progress << (rising ? " rising" : " falling");
        }
    }
}

} // namespace
} // namespace talvix
