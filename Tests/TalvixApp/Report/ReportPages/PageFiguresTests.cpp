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
    font.setLetterSpacing(QFont::AbsoluteSpacing, -1);
    // The face's own "1" is narrower than its "8"; set tabular, whole numbers of one length line up.
    ASSERT_LT(PrintKit::lineWidth(QStringLiteral("111"), font), PrintKit::lineWidth(QStringLiteral("888"), font));
    EXPECT_DOUBLE_EQ(TabularLine(QStringLiteral("111"), font).width(), TabularLine(QStringLiteral("888"), font).width());
    EXPECT_DOUBLE_EQ(TabularLine(QStringLiteral("1,111"), font).width(), TabularLine(QStringLiteral("9,048"), font).width());
    EXPECT_DOUBLE_EQ(TabularLine(QStringLiteral("7"), font).width(), TabularLine::digitCell(font));
    EXPECT_DOUBLE_EQ(TabularLine(QString(), font).width(), 0);

    const TabularLine wide(QStringLiteral("12,345,678 pages"), font);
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
    EXPECT_DOUBLE_EQ(SplitBar({{"Working", 0, ReportInk::ok}}, numbers).height(600), 38);
    const SplitBar shown({{"Working", 3, ReportInk::ok}, {"Redirected", 0, ReportInk::sky}}, numbers);
    EXPECT_GT(shown.height(600), 38 + 16 + 20);
    // Labels squeezed into a narrow bar wrap, so the legend grows.
    const SplitBar many({{"Potentially indexable", 1, ReportInk::ok},
                         {"Canonical elsewhere", 1, ReportInk::mist},
                         {"Error or redirect", 1, ReportInk::warning}},
                        numbers);
    EXPECT_GT(many.height(200), many.height(666));
}

QColor pixel(const QImage& image, double x, double y) { return image.pixelColor(int(x), int(y)); }

TEST_F(PageFiguresTest, BrowserFrameKeepsTheHostClearOfTheDots)
{
    QImage shot(144, 90, QImage::Format_RGB32);
    shot.fill(QColor(255, 0, 0));
    const BrowserFrame frame(shot, QStringLiteral("a-very-long-host-name.example.test/") + QString(200, QLatin1Char('w')), 300);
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
