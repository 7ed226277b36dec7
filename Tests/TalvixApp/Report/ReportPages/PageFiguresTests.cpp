/*
 * Checks how printed report figures measure and paint: digits set in equal cells, a split bar with
 * its wrapped legend, and a browser frame round a screenshot. Sizes are asked of the figure
 * objects directly, while the frame is also painted on a small canvas and read back by pixel.
 * Fonts are registered before each test, because the widths compared here come from measured text.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "Support/EnglishLocale.h"
#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/ReportPages/PageFigures.h"
#include "TalvixApp/Report/TabularLine.h"
#include "TalvixApp/Studio/Fonts.h"

namespace talvix {
namespace {

class PageFiguresTest : public ::testing::Test {
protected:
    void SetUp() override { Studio::registerFonts(); }
};

TEST_F(PageFiguresTest, DigitsTakeEqualCells)
{
    QFont font = PrintKit::face(32, QFont::Bold);
    // Tightened spacing must not upset the cells: the widths below stay equal with a pixel taken
    // off after each letter.
    font.setLetterSpacing(QFont::AbsoluteSpacing, -1);
    // The face's own "1" is narrower than its "8"; set tabular, whole numbers of one length line up.
    ASSERT_LT(PrintKit::lineWidth(QStringLiteral("111"), font), PrintKit::lineWidth(QStringLiteral("888"), font));
    EXPECT_DOUBLE_EQ(TabularLine(QStringLiteral("111"), font).width(), TabularLine(QStringLiteral("888"), font).width());
    EXPECT_DOUBLE_EQ(TabularLine(QStringLiteral("1,111"), font).width(), TabularLine(QStringLiteral("9,048"), font).width());
    EXPECT_DOUBLE_EQ(TabularLine(QStringLiteral("7"), font).width(), TabularLine::digitCell(font));
    EXPECT_DOUBLE_EQ(TabularLine(QString(), font).width(), 0);

    const TabularLine wide(QStringLiteral("12,345,678 pages"), font);
    // The second argument is the smallest share of the font size that fitted may use. Four fifths
    // of the width is reachable above that floor of 0.6, so the text stays whole; at 0.3 the size
    // stops at 32 * 0.6 = 19.2 and the rest is cut with an ellipsis.
    const auto shrunk = wide.fitted(wide.width() * 0.8, 0.6);
    EXPECT_LT(shrunk.font().pointSizeF(), 32);
    EXPECT_EQ(shrunk.text(), wide.text()) << "shrinking alone made it fit";
    const auto cut = wide.fitted(wide.width() * 0.3, 0.6);
    EXPECT_DOUBLE_EQ(cut.font().pointSizeF(), 32 * 0.6);
    EXPECT_TRUE(cut.text().endsWith(QStringLiteral("…")));
    EXPECT_LE(cut.width(), wide.width() * 0.3);
}

TEST_F(PageFiguresTest, SplitBarLegendOnlyForVisibleSlices)
{
    using ReportText::Slice;
    const auto numbers = test::englishLocale();
    EXPECT_DOUBLE_EQ(SplitBar({}, numbers).height(600), 38);
    // A slice of zero counts as absent, so the height stays that of the bare bar, 38, with no
    // legend under it.
    EXPECT_DOUBLE_EQ(SplitBar({{"Working", 0, ReportInk::ok}}, numbers).height(600), 38);
    const SplitBar shown({{"Working", 3, ReportInk::ok}, {"Redirected", 0, ReportInk::sky}}, numbers);
    // One slice above zero is enough for a legend, which brings the height above 38 + 16 + 20 =
    // 74.
    EXPECT_GT(shown.height(600), 38 + 16 + 20);
    // Labels squeezed into a narrow bar wrap, so the legend grows.
    const SplitBar many({{"Potentially indexable", 1, ReportInk::ok},
                         {"Canonical elsewhere", 1, ReportInk::mist},
                         {"Error or redirect", 1, ReportInk::warning}},
                        numbers);
    EXPECT_GT(many.height(200), many.height(666));
}

// Six kinds of file with counts in the thousands: squeezed, the labels wrap between words, never
// inside one ("Styleshe / ts"), and entries that do not fit go on to a second row.
TEST_F(PageFiguresTest, SplitBarLegendNeverBreaksAWord)
{
    const auto numbers = test::englishLocale();
    const SplitBar files({{"Images", 48213, ReportInk::ok},
                          {"Scripts", 12044, ReportInk::sky},
                          {"Stylesheets", 9301, ReportInk::ocean},
                          {"Fonts", 4410, ReportInk::mist},
                          {"PDFs", 1669, ReportInk::warning},
                          {"Other", 89413, ReportInk::ink3}},
                         numbers);
    const QFont label = PrintKit::face(12.5);
    for (const double width : {480.0, 360.0, 240.0}) {
        SCOPED_TRACE(width);
        const auto boxes = files.legendBoxes(width);
        // Boxes keep the order of the slices, so index 2 is Stylesheets; the assert also stops the
        // test before a short list is indexed.
        ASSERT_EQ(boxes.size(), 6u);
        EXPECT_GE(boxes[2].width(), PrintKit::lineWidth(QStringLiteral("Stylesheets"), label));
        for (const QRectF& box : boxes) EXPECT_LE(box.right(), width + 0.01);
        // Legend boxes are measured from the legend's own top, so the bar's 38 and the gap of 16
        // are added back before comparing with the height.
        EXPECT_GE(files.height(width), 38 + 16 + boxes.back().bottom());
    }
    EXPECT_GT(files.legendBoxes(240).back().top(), 0) << "a narrow bar takes a second row";
}

QColor pixel(const QImage& image, double x, double y) { return image.pixelColor(int(x), int(y)); }

TEST_F(PageFiguresTest, BrowserFrameKeepsTheHostClearOfTheDots)
{
    QImage shot(144, 90, QImage::Format_RGB32);
    shot.fill(QColor(255, 0, 0));
    const BrowserFrame frame(shot, QStringLiteral("a-very-long-host-name.example.test/") + QString(200, QLatin1Char('w')), 300);
    // The shot is scaled to the frame's width in its own proportions: 300 * 90 / 144 = 187.5 under
    // a bar of 30 makes 217.5. A null image leaves just the bar.
    EXPECT_DOUBLE_EQ(frame.height(), 30 + 300 * 90.0 / 144);
    EXPECT_DOUBLE_EQ(BrowserFrame(QImage(), QStringLiteral("site.test"), 300).height(), 30);

    QImage canvas(320, 240, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        frame.paint(painter, QPointF(10, 10));
    }
    // Between the last dot (ends at 12 + 39) and the host's inset (12 + 60) the bar stays plain.
    for (double x = 10 + 12 + 41; x < 10 + 12 + 59; x += 1)
        for (double y = 12; y < 38; y += 1) EXPECT_EQ(pixel(canvas, x, y), QColor(242, 245, 245)) << x << "," << y;
    EXPECT_EQ(pixel(canvas, 10 + 12 + 4.5, 10 + 15), QColor(198, 210, 209));
    EXPECT_EQ(pixel(canvas, 160, 10 + 30 + 40), QColor(255, 0, 0)) << "the screenshot fills the frame below its bar";
}

} // namespace
} // namespace talvix
