/*
 * Checks the block that shows JSON: what it displays against what it copies, how long its copied
 * label stays, how it is cut for print and how tall it grows. The last test takes the highlighter
 * alone and compares the colours of its runs with the palette.
 */
#include <QAbstractButton>
#include <QClipboard>
#include <QImage>
#include <QPainter>

#include "StudioTesting.h"
#include "TalvixApp/Studio/CodeBlock.h"
#include "TalvixApp/Studio/JSONHighlight.h"

namespace talvix {
namespace {

class CodeBlockTest : public test::StudioTest {};

TEST_F(CodeBlockTest, CopyTakesTheOriginalTextNotTheCollapsedDisplay)
{
    // The display closes up the braces and the clipboard must not, so this text tells a copy of
    // the source from a copy of what is shown.
    const QString code = QStringLiteral(R"({"pattern":"{ }","list":[ ]})");
    CodeBlock block(code);
    EXPECT_TRUE(block.shownText().contains(QStringLiteral(R"("{}")")));
    block.copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), code);
}

TEST_F(CodeBlockTest, CopiedLabelReturnsAfterTheFirstPressTimesOut)
{
    CodeBlock block(QStringLiteral("[1]"));
    block.setCopiedDuration(std::chrono::milliseconds(60));
    EXPECT_FALSE(block.copied());
    block.copy();
    EXPECT_TRUE(block.copied());
    // The longer time would count only for a timer started now. If the second copy restarted the
    // timer, the label would stay for 5 seconds instead of the first 60 ms.
    block.setCopiedDuration(std::chrono::milliseconds(5000));
    block.copy(); // copies again and keeps the label; the first reset still ends it
    EXPECT_TRUE(block.copied());
    EXPECT_TRUE(test::waitFor([&] { return !block.copied(); }));
}

TEST_F(CodeBlockTest, PrintFormKeepsTheFirstLinesAndSaysHowManyWereDropped)
{
    const QString code = QStringLiteral(R"({"a":1,"b":2,"c":3})"); // five pretty lines
    CodeBlock::Options options;
    options.scrolls = false;
    // Two of the five lines are kept, so the note has to count 5 - 2 = 3.
    options.printLines = 2;
    CodeBlock block(code, options);
    EXPECT_EQ(block.shownText(), QStringLiteral("{\n  \"a\": 1,\n  … 3 more lines"));
    // A limit equal to the number of lines drops nothing, and then no note is added.
    options.printLines = 5;
    EXPECT_EQ(CodeBlock(code, options).shownText(), QString::fromStdString(JSONFormat::pretty(code.toStdString())));

    QImage page(400, 300, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    const double height = CodeBlock::paintPrint(painter, QPointF(10, 10), 300, code, options);
    painter.end();
    // The height measured beforehand must equal the height painted, so that a caller can reserve
    // the room; the page is passed in so that both use the same device.
    EXPECT_DOUBLE_EQ(height, CodeBlock::printHeight(300, code, options, &page));
    // The panel is dark whatever the page around it.
    EXPECT_LT(page.pixelColor(160, 10 + static_cast<int>(height) - 6).lightness(), 40);
    // The panel starts at 10 and ends at 10 + height: 4 points further down the page must be
    // untouched.
    EXPECT_EQ(page.pixelColor(160, 10 + static_cast<int>(height) + 4), QColor(Qt::white));
}

TEST_F(CodeBlockTest, ScrollingBodyStopsAtItsLargestHeight)
{
    QString longCode = QStringLiteral("[");
    // 200 numbers with commas and a closing 0 make 201 items, far more lines than the default
    // height can show.
    for (int i = 0; i < 200; ++i)
        longCode += QStringLiteral("%1,").arg(i);
    longCode += QStringLiteral("0]");
    CodeBlock tall(longCode);
    CodeBlock::Options unbounded;
    // No value lifts the limit, so the body asks for the height of all its lines.
    unbounded.maxHeight = std::nullopt;
    CodeBlock full(longCode, unbounded);
    EXPECT_LE(tall.sizeHint().height(), 360 + 40);
    EXPECT_GT(full.sizeHint().height(), 2000);
}

TEST(JSONHighlightTest, RunsCarryThePaletteColours)
{
    const auto highlighted = JSONFormat::highlight(R"({"@type":"Thing","n":-2})");
    EXPECT_EQ(highlighted.text, QStringLiteral(R"({"@type":"Thing","n":-2})"));
    // The runs are the brace, "@type", the colon, "Thing", the comma, "n", the colon, -2 and the
    // brace. The words therefore sit at the odd indexes, and the minus sign belongs to its number.
    ASSERT_EQ(highlighted.formats.size(), 9);
    const auto& palette = JSONFormat::palette();
    // A name that starts with @ takes the keyword colour, while the plain "n" in run 5 takes the
    // key colour.
    EXPECT_EQ(highlighted.formats[1].format.foreground().color(), palette.keyword);
    EXPECT_EQ(highlighted.formats[3].format.foreground().color(), palette.string);
    EXPECT_EQ(highlighted.formats[5].format.foreground().color(), palette.key);
    EXPECT_EQ(highlighted.formats[7].format.foreground().color(), palette.number);
    EXPECT_EQ(palette.key, QColor::fromRgbF(0.55f, 0.76f, 1.0f));
}

} // namespace
} // namespace talvix
