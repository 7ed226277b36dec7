/*
 * Drives shared widgets and a row model much as a user would and checks what they then show.
 * Widgets are given a size or shown offscreen before they are asked, because cutting, wrapping and
 * visibility depend on it. A tiny model of fruit takes the place of a real table, so that the
 * mapping from chosen items to rows can be followed with three items. The route, export and queue
 * tests start from data instead: they fill a site graph or run an export through the shell's
 * model, then read what the view makes of it. Where a change arrives through the event loop or
 * from another thread, the test waits for it before looking.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/ChosenRows.h"
#include "TalvixApp/Screens/Common/ExportProgressCard.h"
#include "TalvixApp/Screens/Common/PaintedTable.h"
#include "TalvixApp/Screens/Common/ProgressBar.h"
#include "TalvixApp/Screens/Common/RouteView.h"
#include "TalvixApp/Screens/Common/SearchField.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/TextBox.h"
#include "TalvixApp/Screens/Common/TextField.h"
#include "TalvixApp/Screens/LiveCrawl/QueueCard.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;

class CommonViewsTest : public test::ScreensTest {};

struct Fruit {
    std::string name;
    int grams = 0;
};

// The least a ChosenRows model needs: cell() gives what is painted, which the base also hands out
// as the display text, and itemData() answers for other roles. The using line makes setChosen
// public here, so that a test can call it directly.
class FruitRows : public ChosenRows<Fruit> {
public:
    // The flag on "Grams" marks a column of numbers: its heading is expected at the right, while
    // "Fruit", without the flag, stays at the left.
    FruitRows() : ChosenRows({{"Fruit"}, {"Grams", true}}, nullptr) {}
    using ChosenRows::setChosen;

    PaintedCell cell(int row, int column) const override
    {
        PaintedCell cell;
        // at() gives null for a row outside the chosen ones or when there is no list, and the cell
        // then stays empty.
        if (const Fruit* fruit = at(row))
            cell.text = column == 0 ? QString::fromStdString(fruit->name) : QString::number(fruit->grams);
        return cell;
    }

private:
    QVariant itemData(const Fruit& fruit, int column, int role) const override
    {
        // Only the first column answers, and only for the user role; the invalid QVariant
        // elsewhere means "no data". The weight is given under the name column so that it can't be
        // confused with that column's own text.
        return column == 0 && role == Qt::UserRole ? QVariant(fruit.grams) : QVariant();
    }
};

// A text shown cut gives itself whole under the pointer; one shown whole, or with help of its
// own, adds nothing.
TEST_F(CommonViewsTest, ACutTextGivesItselfWholeUnderThePointer)
{
    const QString title = QStringLiteral("Importing Modules \u2014 Python 3.11.2 documentation");
    StyledText text(12, Studio::ink);
    text.setText(title);
    // At its own size hint the text fits, so there is nothing to add; the 120 pixels below are too
    // narrow for this title and cut it.
    text.resize(text.sizeHint());
    EXPECT_EQ(text.hoverText(), QString());
    text.resize(120, text.height());
    EXPECT_EQ(text.hoverText(), title);
    text.setToolTip(QStringLiteral("Its own help"));
    EXPECT_EQ(text.hoverText(), QStringLiteral("Its own help"));

    // A table cell: a cut title gives its whole text; a number, drawn whole, and a fitting text none.
    PaintedCell cell;
    cell.text = title;
    cell.font = Studio::font(11.5);
    // Just wide enough for the title: its advance, the inset on both sides, and one pixel to spare
    // so that rounding can't cut it.
    const double wide = QFontMetricsF(cell.font).horizontalAdvance(title) + 2 * PaintedCellDelegate::inset + 1;
    EXPECT_EQ(PaintedCellDelegate::cutText(cell, wide), QString());
    EXPECT_EQ(PaintedCellDelegate::cutText(cell, 90), title);
    // The second text shares the cell's width, so the width that fitted the title alone is now too
    // small. Both parts come back joined as they stand, the second bringing its own leading
    // spaces.
    cell.second = QStringLiteral("  Social and communities");
    EXPECT_EQ(PaintedCellDelegate::cutText(cell, wide), title + cell.second);
    PaintedCell number;
    number.text = QStringLiteral("862 bytes");
    number.font = Studio::monoFont(11.5);
    // A cell marked whole never counts as cut, so even 20 pixels give no hover text.
    number.whole = true;
    EXPECT_EQ(PaintedCellDelegate::cutText(number, 20), QString());
}

TEST_F(CommonViewsTest, TheSearchFieldClearsItself)
{
    SearchField field(QStringLiteral("Find pages\u2026"), 200);
    // Shown first, because isVisible() is false for any child of a window that isn't shown, and
    // the checks on the clear button would then mean nothing.
    test::showOffscreen(field);
    EXPECT_EQ(field.size(), QSize(200, 28));
    EXPECT_EQ(field.edit().placeholderText(), "Find pages\u2026");
    EXPECT_FALSE(field.clearButton().isVisible());
    QSignalSpy edits(&field, &SearchField::textChanged);
    QTest::keyClicks(&field.edit(), "b");
    EXPECT_TRUE(field.clearButton().isVisible());
    EXPECT_EQ(field.clearButton().accessibleName(), "Clear search");
    QTest::keyClick(&field.edit(), Qt::Key_Return); // nothing of its own
    EXPECT_EQ(field.text(), "b");
    field.clearButton().click();
    EXPECT_EQ(field.text(), "");
    EXPECT_FALSE(field.clearButton().isVisible());
    // One signal for the typed "b" and one for the clearing, which carries the empty text. Return
    // adds none, or the count would be three.
    ASSERT_EQ(edits.count(), 2);
    EXPECT_EQ(edits.last().first().toString(), "");
}

// Editors carry a style sheet, which stops the application's palette from reaching them: what
// was typed in the light look must still read after a switch to the dark one, and back.
TEST_F(CommonViewsTest, EditorsTakeTheInkOfTheLookTheyAreIn)
{
    QWidget window;
    TextBox box(TextBox::Style{Studio::redSurface.bg}, 80, &window);
    TextField field(QStringLiteral("Find"), 12, false, &window);
    test::showOffscreen(window);
    const std::vector<std::pair<const char*, QWidget*>> editors{{"box", box.editor()}, {"field", field.edit()}};
    for (auto appearance : {Appearance::dark, Appearance::light}) {
        // The theme is one shared instance, so the forced look outlasts each round. Dark comes
        // first, which makes the second round a real switch back to light.
        Theme::instance().setForcedAppearance(appearance);
        // Lets the event loop run, so that the editors can take up the new look before their
        // palettes are read.
        test::spin(20ms);
        for (const auto& [name, editor] : editors)
            EXPECT_EQ(editor->palette().color(QPalette::Text), Studio::ink.resolve(appearance))
                << name << (appearance == Appearance::dark ? " in the dark look" : " in the light look");
    }
}

// A long name typed into a field reads from its start once the field is left, whether by the
// keyboard or a click elsewhere; a menu opened over it leaves the cursor where it was.
TEST_F(CommonViewsTest, ALeftFieldShowsTheStartOfItsText)
{
    QWidget window;
    auto* column = Boxes::column(&window, 0);
    auto* field = new TextField(QStringLiteral("Your agency or your name"), 12.5, false, &window);
    auto* next = new TextField({}, 12.5, false, &window);
    column->addWidget(field);
    column->addWidget(next);
    window.resize(160, 80);
    test::showOffscreen(window);
    const QString name = QStringLiteral("Nordwestdeutsche Agentur fuer Suchmaschinenoptimierung und Webanalyse");
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::MouseFocusReason, Qt::PopupFocusReason}) {
        field->edit()->setFocus();
        // Typing anew puts the cursor back at the end, where the assertion below wants it; after
        // the round before, it may stand at 0.
        field->edit()->clear();
        QTest::keyClicks(field->edit(), name);
        ASSERT_EQ(field->edit()->cursorPosition(), name.size());
        // The event is made by hand and sent straight to the editor, so that each reason can be
        // tried without a real click or an open menu.
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(field->edit(), &out);
        EXPECT_EQ(field->edit()->cursorPosition(), reason == Qt::PopupFocusReason ? name.size() : 0) << reason;
    }
}

TEST_F(CommonViewsTest, ChosenRowsShowTheChosenItemsInTheChosenOrder)
{
    const std::vector<Fruit> fruit{{"apple", 150}, {"fig", 40}, {"pear", 180}};
    FruitRows rows;
    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    // The numbers are positions in the list and their order is the order of the rows: {2, 0} puts
    // pear in row 0 and apple in row 1, and leaves fig out. One call resets the model once.
    rows.setChosen(&fruit, {2, 0});
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.columnCount(), 2);
    EXPECT_EQ(rows.at(0)->name, "pear");
    EXPECT_EQ(rows.at(1)->name, "apple");
    EXPECT_EQ(rows.at(2), nullptr);
    EXPECT_EQ(rows.at(-1), nullptr);
    // The answer is a row, not a position in the list: apple is item 0 of the list but stands in
    // row 1. An item that isn't chosen gives -1, even though the list holds it.
    EXPECT_EQ(rows.rowWhere([](const Fruit& item) { return item.name == "apple"; }), 1);
    EXPECT_EQ(rows.rowWhere([](const Fruit& item) { return item.name == "fig"; }), -1) << "not chosen";
    EXPECT_EQ(rows.data(rows.index(0, 1)).toString(), "180") << "the painted cell's text";
    // Any role but the painted one goes to itemData(), which has the weight under column 0 and
    // nothing under column 1.
    EXPECT_EQ(rows.data(rows.index(0, 0), Qt::UserRole).toInt(), 180);
    EXPECT_FALSE(rows.data(rows.index(0, 1), Qt::UserRole).isValid());

    EXPECT_EQ(rows.headerData(1, Qt::Horizontal).toString(), "Grams");
    EXPECT_EQ(rows.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(rows.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    // There are two headings, so section 2 is past the end, and rows have no headings at all.
    EXPECT_FALSE(rows.headerData(2, Qt::Horizontal).isValid());
    EXPECT_FALSE(rows.headerData(0, Qt::Vertical).isValid());

    rows.setChosen(nullptr, {0, 1});
    EXPECT_EQ(rows.rowCount(), 0) << "without a list nothing shows, whatever was chosen";
    EXPECT_EQ(rows.at(0), nullptr);
}

TEST_F(CommonViewsTest, TheRouteFromTheStartingPage)
{
    test::ShellModel shell;
    SiteGraph graph("https://shop.example/");
    // Each page names the page it was found on, and the start page names none. The route to b is
    // read back along these links: b from a, a from the start.
    graph.add("https://shop.example/", std::nullopt, false);
    graph.add("https://shop.example/a/", std::string_view("https://shop.example/"), false);
    graph.add("https://shop.example/a/b", std::string_view("https://shop.example/a/"), false);
    shell.model().scene().replace(graph);
    RouteView route(shell.model(), "https://shop.example/a/b");
    test::showOffscreen(route);
    EXPECT_EQ(route.steps(), (std::vector<std::string>{"start", "a", "b"}));
    // An address the graph doesn't hold has no route, so the view has no steps rather than a lone
    // last one.
    RouteView unknown(shell.model(), "https://shop.example/logo.png");
    EXPECT_TRUE(unknown.steps().empty());
    EXPECT_GT(route.heightForWidth(60), route.heightForWidth(400)); // the steps wrap
}

TEST_F(CommonViewsTest, TheExportCardFollowsTheRun)
{
    test::ShellModel shell;
    auto& model = shell.model();
    QWidget area;
    area.resize(900, 600);
    ExportProgressCard card(model, &area);
    test::showOffscreen(area);
    EXPECT_FALSE(card.presented());

    std::atomic<int> step{0};
    // The export runs on another thread and holds still while step is 0, so the card can first be
    // checked as it is before any progress: spinning, without a bar, and with the file's name, not
    // its whole path, as the detail.
    model.runExport("Exporting site map", "/tmp/cards/a-very-long-name-of-a-site-map-picture.png",
                    [&step](const ExportProgress& progress) {
                        while (step == 0)
                            std::this_thread::yield();
                        progress("Encoding", 0.4);
                        step = 2;
                        while (step == 2)
                            std::this_thread::yield();
                    });
    EXPECT_TRUE(card.presented());
    EXPECT_EQ(card.titleText(), "Exporting site map");
    EXPECT_EQ(card.detailText(), "a-very-long-name-of-a-site-map-picture.png");
    EXPECT_TRUE(card.spinning());
    EXPECT_FALSE(card.bar()->isVisibleTo(&card));
    EXPECT_FALSE(card.revealButton()->isVisibleTo(&card));
    step = 1;
    // The first report brings a fraction, so the bar takes the spinner's place and the stage's
    // name replaces the file's.
    ASSERT_TRUE(test::waitUntil([&] { return card.detailText() == "Encoding"; }));
    EXPECT_FALSE(card.spinning());
    EXPECT_TRUE(card.bar()->isVisibleTo(&card));
    step = 3;
    ASSERT_TRUE(test::waitUntil([&] { return card.titleText() == "Exported"; }));
    EXPECT_TRUE(card.revealButton()->isVisibleTo(&card));
    EXPECT_EQ(card.revealButton()->face().title, "Show in Folder");
    EXPECT_TRUE(card.dismissButton()->isVisibleTo(&card));
    EXPECT_EQ(card.dismissButton()->toolTip(), "Dismiss");
    EXPECT_NEAR(card.geometry().center().x(), area.width() / 2, 1); // centred over the bottom edge
    // Below 560 in an area 600 high.
    EXPECT_GT(card.geometry().bottom(), area.height() - 40);
    static_cast<QAbstractButton*>(card.dismissButton())->click();
    // Dismissing clears the activity in the model, not just the card, so nothing is left to
    // present.
    EXPECT_EQ(model.exportActivity(), std::nullopt);
    EXPECT_FALSE(card.presented());
}

TEST_F(CommonViewsTest, TheQueueCountsTheLiveTree)
{
    SiteGraph graph("https://shop.example/");
    graph.add("https://shop.example/", std::nullopt, false);
    graph.update(0, "done", 200, 0.1, 0, true);
    graph.add("https://shop.example/blog/a", std::nullopt, true);
    graph.add("https://shop.example/blog/b", std::string_view("https://shop.example/"), false);
    graph.add("https://shop.example/docs/c", std::string_view("https://shop.example/blog/b"), false);
    graph.update(2, "done", 200, 0.1, 0, true);
    // Of the four pages only blog/a came by the sitemap; the other three count as links, the start
    // page among them although no page led to it. The sections come from the first folder of the
    // path, so both blog pages share "/blog/". The start page adds neither a section nor a depth
    // 0.
    const auto summary = QueueCard::summarise(graph);
    EXPECT_EQ(summary.viaLinks, 3);
    EXPECT_EQ(summary.viaSitemap, 1);
    ASSERT_EQ(summary.depths.size(), 2u);
    EXPECT_EQ(summary.depths[0].label, "depth 1");
    EXPECT_EQ(summary.depths[1].label, "depth 2");
    ASSERT_EQ(summary.sections.size(), 2u);
    EXPECT_EQ(summary.sections[0].label, "/blog/");
    EXPECT_EQ(summary.sections[1].label, "/docs/");
}

} // namespace
} // namespace talvix
