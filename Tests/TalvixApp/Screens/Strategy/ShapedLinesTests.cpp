/*
 * Holds the kept-line painter and its measuring helpers to what plain Qt text drawing and font
 * metrics give. The first test paints each case into two images, one through `paintLine` and one
 * through `drawText`, and compares them pixel for pixel. The second compares elided text and
 * widths with `QFontMetricsF`, and the third overfills the store to read its bound. The store is
 * reached through free functions rather than an object made here, so no test assumes that it
 * starts out empty.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "TalvixApp/Screens/Strategy/ShapedLines.h"
#include "TalvixApp/Screens/Strategy/StrategyParts.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/TextFitting.h"

namespace talvix {
namespace {

// One row of the table. `name` only labels a failure, and `alignment` holds just the horizontal
// part: vertical centring is added on the `drawText` side, so `paintLine` must centre by itself to
// match.
struct LineCase {
    const char* name;
    QString text;
    bool mono;
    double size;
    QRectF rect;
    Qt::Alignment alignment;
    Qt::TextElideMode elide;
};

// The kept lines must land on the pixels `drawText` gives, whatever the alignment, elision,
// fractional placement or a rectangle too low for the line.
TEST(ShapedLines, PaintExactlyAsDrawTextDoes)
{
    const QString path = QStringLiteral("/garden/tools/pruning-shears-for-roses-and-small-branches/");
    const std::vector<LineCase> cases{
        {"left", "Pruning shears", false, 12.5, {4.5, 3.25, 300, 26}, Qt::AlignLeft, Qt::ElideRight},
        {"right mono", "12,345 w", true, 11, {100.3, 0, 62, 26}, Qt::AlignRight, Qt::ElideRight},
        {"centred", "new", false, 10, {20, 5.5, 40, 15}, Qt::AlignHCenter, Qt::ElideRight},
        {"elided in the middle", path, true, 11.5, {8, 2, 180, 26}, Qt::AlignLeft, Qt::ElideMiddle},
        {"elided at the end", path, false, 11, {8, 2, 120.7, 26}, Qt::AlignRight, Qt::ElideRight},
        {"too low for the line", "Cut off", false, 14, {10, 10, 200, 8}, Qt::AlignLeft, Qt::ElideRight},
        {"line breaks", "two\nlines\r\u2028here", false, 12, {0, 0, 300, 26}, Qt::AlignLeft, Qt::ElideRight},
        {"trailing spaces", "spaced   ", true, 11, {0, 0, 100, 26}, Qt::AlignRight, Qt::ElideRight},
        {"empty", "", false, 12, {0, 0, 100, 26}, Qt::AlignRight, Qt::ElideRight},
    };
    for (const auto& line : cases) {
        SCOPED_TRACE(line.name);
        // Each call starts from a fresh white image, so nothing painted by the other route can
        // leak into the comparison.
        const auto drawn = [&](bool kept) {
            QImage image(320, 40, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            const QFont font = line.mono ? Studio::monoFont(line.size, QFont::Normal, &image)
                                         : Studio::font(line.size, QFont::Medium, &image);
            // Twice, so that the second paint comes from the kept line.
            for (int pass = 0; pass < 2; ++pass) {
                if (kept) {
                    strategyparts::paintLine(painter, line.rect, line.text, font, Qt::black, line.alignment, line.elide);
                } else {
                    painter.setFont(font);
                    painter.setPen(Qt::black);
                    // `drawText` does not elide, so the text is shortened first, with metrics
                    // taken for this image. `TextSingleLine` turns line breaks into spaces, which
                    // is what the "line breaks" case compares.
                    painter.drawText(line.rect, line.alignment | Qt::AlignVCenter | Qt::TextSingleLine,
                                     TextFitting::elided(line.text, line.elide, QFontMetricsF(font, &image),
                                                         line.rect.width()));
                }
            }
            return image;
        };
        EXPECT_EQ(drawn(true), drawn(false));
    }
    // Without this the comparisons could all pass while nothing had been kept.
    EXPECT_GT(strategyparts::shapedlines::kept(), 0);
}

TEST(ShapedLines, WidthAndElisionAgreeWithTheFontMetrics)
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const QFont font = Studio::monoFont(11.5, QFont::Normal, &image);
    const QFontMetricsF metrics(font, &image);
    const QString path = QStringLiteral("/a/rather/long/address/of/a/page/in/the/garden/");
    // The rooms run from nothing at all up to 1000, so both ends of the elision are compared as
    // well as the cuts between.
    for (const double room : {0.0, 40.0, 90.5, 200.0, 1000.0}) {
        SCOPED_TRACE(room);
        const QString elided = strategyparts::shapedlines::elided(painter, path, font, Qt::ElideMiddle, room);
        EXPECT_EQ(elided, TextFitting::elided(path, Qt::ElideMiddle, metrics, room));
        // Measures the text already elided, as it would be painted, not the full path.
        EXPECT_DOUBLE_EQ(strategyparts::shapedlines::width(painter, elided, font), metrics.horizontalAdvance(elided));
    }
}

// Past its bound the store lets one line go for each new one, rather than all of them at once.
TEST(ShapedLines, TheStoreStaysFullPastItsBound)
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const QFont font = Studio::monoFont(11, QFont::Normal, &image);
    for (int i = 0; i < 9000; ++i)
        (void)strategyparts::shapedlines::width(painter, QStringLiteral("/page/%1/").arg(i), font);
    EXPECT_EQ(strategyparts::shapedlines::kept(), 8192);
}

} // namespace
} // namespace talvix
