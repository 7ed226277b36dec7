/*
 * Checks selecting and copying text with the mouse and the keys, from the bare arithmetic up to
 * whole widgets. The first two tests need no widget: they cover finding the word at a position and
 * ordering the ends of a span. The others show a StyledText or a RobotsPanel offscreen, drag or
 * double-click at pixel positions and compare the selected text, in places also the clipboard. The
 * positions depend on the widget's size, so each one is resized before it is shown and dragged
 * over.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTest>

#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/SitemapsAndRobots/RobotsPanel.h"
#include "TalvixApp/Screens/Support/HistoryFixtures.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Studio/TextSelection.h"

namespace talvix {
namespace {

class SelectableTextTest : public test::ScreensTest {
protected:
    // A drag with the left button held, from `from` to `to`.
    static void drag(QWidget& widget, QPoint from, QPoint to)
    {
        QTest::mousePress(&widget, Qt::LeftButton, {}, from);
        // The move names no button of its own but carries the left one as held, which is what
        // tells a drag from mere hovering. It is sent at once, so the selection has grown before
        // the release ends it.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), widget.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, to);
    }
    static QString copied() { return QGuiApplication::clipboard()->text(); }
};

TEST(TextSelectionTest, ADoubleClickTakesTheWordOrTheRunItFallsIn)
{
    const QString text = QStringLiteral("Disallow: /private-area/ now");
    // Letters, punctuation and spaces form separate runs, so "private-area" falls into three: 12
    // gives "private", 18 the hyphen, 19 "area". Positions outside the text are drawn to its
    // nearest end: 99 gives the last word, -4 the first.
    const std::vector<std::pair<int, QString>> cases{
        {0, "Disallow"}, {5, "Disallow"}, {8, ":"},    {9, " "},    {12, "private"},
        {18, "-"},       {19, "area"},    {27, "now"}, {99, "now"}, {-4, "Disallow"},
    };
    for (const auto& [position, word] : cases) {
        const auto [first, end] = TextSelection::wordAround(text, position);
        EXPECT_EQ(text.mid(first, end - first), word) << position;
    }
    // With no text there is no nearest character, so the answer is an empty range at 0 whatever
    // the position.
    EXPECT_EQ(TextSelection::wordAround(QString(), 3), (std::pair<int, int>{0, 0}));
}

TEST(TextSelectionTest, SpansOrderTheirEnds)
{
    // A drag to the left gives a span whose first end is the larger one. from() and to() put the
    // ends in order, and only equal ends make it empty.
    const TextSelection::Span backwards{9, 2};
    EXPECT_EQ(backwards.from(), 2);
    EXPECT_EQ(backwards.to(), 9);
    EXPECT_FALSE(backwards.empty());
    EXPECT_TRUE((TextSelection::Span{4, 4}).empty());
}

TEST_F(SelectableTextTest, ADragSelectsAndTheKeysCopy)
{
    StyledText text(12, Studio::ink);
    text.setMono(true);
    text.setSelectable(true);
    text.setText(QStringLiteral("https://shop.example/a"));
    text.resize(text.sizeHint());
    test::showOffscreen(text);
    EXPECT_EQ(text.focusPolicy(), Qt::ClickFocus);

    // From the left edge to past the end: the whole text.
    drag(text, QPoint(0, text.height() / 2), QPoint(text.width() - 1, text.height() / 2));
    EXPECT_EQ(text.selectedText(), "https://shop.example/a");
    QTest::keyClick(&text, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copied(), "https://shop.example/a");

    // Half way: about the first half of the characters, in a monospaced face.
    drag(text, QPoint(0, text.height() / 2), QPoint(text.width() / 2, text.height() / 2));
    EXPECT_TRUE(QStringLiteral("https://shop.example/a").startsWith(text.selectedText()));
    // The address has 22 characters of equal width, so the middle falls at about 11; one more or
    // less depends on which side of a character the pixel lies.
    EXPECT_NEAR(text.selectedText().size(), 11, 1);
    // Cleared first, so that the full selection below can only come from Ctrl+A.
    text.clearSelection();
    QTest::keyClick(&text, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(text.selectedText(), "https://shop.example/a");

    // A new text drops the selection; a text that cannot be selected takes none.
    text.setText(QStringLiteral("other"));
    EXPECT_EQ(text.selectedText(), "");
    StyledText plain(12, Studio::ink);
    plain.setText(QStringLiteral("plain"));
    plain.resize(plain.sizeHint());
    test::showOffscreen(plain);
    drag(plain, QPoint(0, plain.height() / 2), QPoint(plain.width() - 1, plain.height() / 2));
    EXPECT_EQ(plain.selectedText(), "");
}

TEST_F(SelectableTextTest, AShortenedLineIsSelectedAndCopiedWhole)
{
    StyledText text(12, Studio::ink);
    text.setMono(true);
    text.setSelectable(true);
    text.setElideMode(Qt::ElideMiddle);
    const QString address = QStringLiteral("https://shop.example/") + QString(200, QLatin1Char('a'));
    text.setText(address);
    text.resize(160, text.sizeHint().height());
    test::showOffscreen(text);
    // Without this the test would prove nothing: a line that fits is selected by character, as in
    // the test before.
    ASSERT_TRUE(text.shortened());
    // The drag covers only 30 pixels, yet the whole address of 221 characters is taken, including
    // the part the shortened line leaves out.
    drag(text, QPoint(10, text.height() / 2), QPoint(40, text.height() / 2));
    EXPECT_EQ(text.selectedText(), address);
    text.copySelection();
    EXPECT_EQ(copied(), address);
}

TEST_F(SelectableTextTest, WrappedLinesSelectAcrossLines)
{
    StyledText text(12, Studio::ink);
    text.setWrapping(true);
    text.setSelectable(true);
    text.setText(QStringLiteral("first line\nsecond line"));
    text.resize(400, text.heightForWidth(400));
    test::showOffscreen(text);
    // From just inside the top line to just inside the bottom one; the line break between them
    // belongs to the selection.
    drag(text, QPoint(0, 2), QPoint(399, text.height() - 2));
    EXPECT_EQ(text.selectedText(), "first line\nsecond line");
    QTest::mouseDClick(&text, Qt::LeftButton, {}, QPoint(2, text.height() - 2));
    EXPECT_EQ(text.selectedText(), "second");
}

TEST_F(SelectableTextTest, RobotsLinesSelectAcrossLinesWithoutTheirNumbersOrNotes)
{
    // Four lines, the third of them empty. The finding counts lines from 1, so its note belongs to
    // "Disallow", which is row 1 in the calls below.
    RobotsPanel panel("User-agent: *\nDisallow: /private\n\nSitemap: https://a.example/sitemap.xml",
                      {RobotsLintFinding{2, "warning", "A note under the line"}});
    panel.resize(640, panel.heightForWidth(640));
    test::showOffscreen(panel);
    EXPECT_EQ(panel.focusPolicy(), Qt::ClickFocus);

    // Inside the code line of a row, above any note under it.
    const auto rowMiddle = [&](int index) { return static_cast<int>(RobotsPanel::padding + panel.rowTop(index) + 9); };
    // From the start of "Disallow" (after its number) to the end of the sitemap line.
    drag(panel, QPoint(52, rowMiddle(1)), QPoint(639, rowMiddle(3)));
    EXPECT_EQ(panel.selectedText(), "Disallow: /private\n\nSitemap: https://a.example/sitemap.xml");
    QTest::keyClick(&panel, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copied(), panel.selectedText());

    // Dragging backwards over the first line from its end to the number column.
    drag(panel, QPoint(639, rowMiddle(0)), QPoint(0, rowMiddle(0)));
    EXPECT_EQ(panel.selectedText(), "User-agent: *");
    QTest::mouseDClick(&panel, Qt::LeftButton, {}, QPoint(60, rowMiddle(1)));
    EXPECT_EQ(panel.selectedText(), "Disallow");
    panel.selectAll();
    EXPECT_EQ(panel.selectedText(), "User-agent: *\nDisallow: /private\n\nSitemap: https://a.example/sitemap.xml");
    // Each pair is a row and a position in it, so this runs from "/private", after the ten
    // characters of "Disallow: ", across the empty line to the end of "Sitemap:". The picture thus
    // shows two partly selected lines.
    panel.select({1, 10}, {3, 8});
    test::captureBothAppearances(panel, "robots-selection");
    panel.clearSelection();
    EXPECT_EQ(panel.selectedText(), "");
}

} // namespace
} // namespace talvix
