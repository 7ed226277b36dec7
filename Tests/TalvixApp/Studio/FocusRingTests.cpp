/*
 * Checks that the ring marking keyboard focus appears around each kind of control, and that a
 * parent does not cut it off. Controls are built from a table, put into a shown and activated
 * window and given focus with a chosen reason; the ring is then looked up with FocusRing::of and
 * checked by state, geometry and pixels. A window has to be active before focus is set, so the
 * tests wait for that first. The last test saves pictures in the light and dark looks.
 */
#include "TalvixApp/Studio/FocusRing.h"

#include "TalvixApp/Screens/Common/SwitchToggle.h"
#include "TalvixApp/Screens/Common/TextLink.h"
#include "TalvixApp/Screens/NewCrawl/OptionRow.h"
#include "TalvixApp/Shell/NewCrawlButton.h"
#include "TalvixApp/Shell/SidebarNavEntry.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StudioButton.h"

#include "StudioTesting.h"

#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QTest>

#include <functional>

namespace talvix {
namespace {

using test::outputFolder;

// make builds a new control without a parent at each call; whoever calls it has to give it an
// owner.
struct Control {
    const char* name;
    std::function<QWidget*()> make;
};

// The table holds functions, not widgets, because it is set up before main and a QWidget cannot be
// created until the QApplication exists.
const Control controls[] = {
    {"button", [] { return new StudioButton(QStringLiteral("Pause"), StudioButton::Kind::normal); }},
    {"primary button", [] { return new StudioButton(QStringLiteral("Start crawl"), StudioButton::Kind::primary); }},
    {"segmented",
     [] {
         return new Segmented({{QStringLiteral("basic"), QStringLiteral("Essentials"), std::nullopt},
                               {QStringLiteral("advanced"), QStringLiteral("Advanced"), std::nullopt}},
                              QStringLiteral("basic"), true);
     }},
    {"switch", [] { return new SwitchToggle; }},
    {"option", [] { return new OptionRow(QStringLiteral("Render JavaScript"), QStringLiteral("Slower")); }},
    {"link", [] { return new TextLink(QStringLiteral("More settings"), Icon::Name::forward, 12); }},
    {"sidebar entry",
     [] {
         return new SidebarNavEntry({"Issues", Route::Screen::issues, Icon::Name::issues, 7});
     }},
    {"new crawl", [] { return new NewCrawlButton; }},
};

// A window holding `control` with room around it, shown and given the keyboard.
class Holder : public QWidget {
public:
    // Adding the control to the layout makes it a child of this window, so it is deleted together
    // with it and must be created with new.
    explicit Holder(QWidget* control)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 16, 16, 16);
        row->addWidget(control);
        resize(320, 90);
        show();
        activateWindow();
    }
};

class FocusRingTest : public test::StudioTest {};

TEST_F(FocusRingTest, OnlyKeyboardFocusShowsTheRingAroundTheControl)
{
    for (const auto& control : controls) {
        SCOPED_TRACE(control.name);
        QWidget* made = control.make();
        Holder holder(made);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&holder));
        FocusRing* ring = FocusRing::of(made);
        ASSERT_NE(ring, nullptr);
        // Without Tab among its focus policies a control could never be reached by the keyboard,
        // and its ring would never be seen.
        EXPECT_NE(made->focusPolicy() & Qt::TabFocus, 0);

        made->setFocus(Qt::MouseFocusReason);
        EXPECT_FALSE(ring->showing());
        // Setting focus on a widget that already has it sends no new focus event, so the Tab
        // reason would go unnoticed without this.
        made->clearFocus();
        made->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(ring->showing());
        EXPECT_TRUE(ring->isVisible());
        EXPECT_TRUE(ring->geometry().contains(made->geometry().adjusted(16, 0, -16, 0).center()));

        // The ring is painted in the accent colour just outside the control's shape.
        const QImage picture = test::grabbed(holder);
        const QColor accent = Studio::red.accent.resolve(Appearance::light);
        // Counts pixels along one row near the ring's top. Each channel may differ by less than
        // 40, since a thin curved line blends with what is behind it, and a few matches are enough
        // as its corners leave the row.
        int accentPixels = 0;
        for (int x = ring->geometry().left(); x <= ring->geometry().right(); ++x) {
            const QColor at = picture.pixelColor(x, ring->geometry().top() + 2); // the ring's top edge
            if (std::abs(at.red() - accent.red()) < 40 && std::abs(at.green() - accent.green()) < 40 &&
                std::abs(at.blue() - accent.blue()) < 40)
                ++accentPixels;
        }
        EXPECT_GT(accentPixels, 4);

        made->clearFocus();
        EXPECT_FALSE(ring->showing());
        EXPECT_FALSE(ring->isVisible());
    }
}

// A control in a row no taller than itself ("Restore defaults", a segmented filter): the ring is
// drawn in the panel around the row, whole, and moves with the row.
TEST_F(FocusRingTest, ARowAsTightAsTheControlDoesNotClipTheRing)
{
    QWidget panel;
    auto* column = new QVBoxLayout(&panel);
    column->setContentsMargins(16, 16, 16, 16);
    auto* row = new QWidget(&panel);
    auto* line = new QHBoxLayout(row);
    // No margins, so the row is exactly as high as the button and a ring drawn inside it would be
    // cut.
    line->setContentsMargins(0, 0, 0, 0);
    auto* button = new StudioButton(QStringLiteral("Restore defaults"), StudioButton::Kind::normal);
    line->addWidget(button);
    line->addStretch(1);
    column->addWidget(row);
    column->addStretch(1);
    panel.resize(360, 120);
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    button->clearFocus(); // the window gave it focus as it opened
    button->setFocus(Qt::TabFocusReason);
    FocusRing* ring = FocusRing::of(button);
    ASSERT_TRUE(ring->showing());
    QWidget* shownIn = ring->parentWidget();
    ASSERT_NE(shownIn, nullptr);
    // The ring and the button need not share a parent, so both are mapped to the panel before they
    // are compared.
    const QRect drawn(ring->mapTo(&panel, QPoint()), ring->size());
    const QRect face(button->mapTo(&panel, QPoint()), button->size());
    EXPECT_TRUE(drawn.contains(face.adjusted(-4, -4, 4, 4))) << "the ring reaches round the button";
    // Qt clips a child to its parent's rectangle, so the ring is whole only if that rectangle
    // contains all of it.
    EXPECT_TRUE(QRect(shownIn->mapTo(&panel, QPoint()), shownIn->size()).contains(drawn)) << "clipped by its parent";
    // The row moves down: the ring goes with it.
    const QPoint offset = ring->mapTo(&panel, QPoint()) - button->mapTo(&panel, QPoint());
    column->insertSpacing(0, 20);
    // Applies the new layout now instead of at a later event; the events processed next let the
    // ring follow.
    column->activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(ring->mapTo(&panel, QPoint()) - button->mapTo(&panel, QPoint()), offset);
    // The margin of 16 and the spacing of 20 put the button at about 36, which proves that it
    // moved; an equal offset alone would also hold if nothing had.
    EXPECT_GT(button->mapTo(&panel, QPoint()).y(), 30);
}

TEST_F(FocusRingTest, TabMovesTheRingFromControlToControl)
{
    auto* first = new StudioButton(QStringLiteral("Pause"), StudioButton::Kind::normal);
    QWidget holder;
    auto* row = new QHBoxLayout(&holder);
    row->setContentsMargins(16, 16, 16, 16);
    row->addWidget(first);
    auto* second = new StudioButton(QStringLiteral("Stop"), StudioButton::Kind::danger);
    row->addWidget(second);
    holder.show();
    holder.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&holder));
    first->setFocus(Qt::TabFocusReason);
    // Sends a real Tab key, so Qt picks the next control and supplies the focus reason itself.
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_FALSE(FocusRing::of(first)->showing());
    EXPECT_TRUE(FocusRing::of(second)->showing());
}

TEST_F(FocusRingTest, IsPicturedInBothLooks)
{
    ASSERT_TRUE(QDir().mkpath(outputFolder()));
    for (const auto appearance : {Appearance::light, Appearance::dark}) {
        // Set before the widgets are created, so they are built and painted in this look from the
        // start.
        Theme::instance().setForcedAppearance(appearance);
        QWidget holder;
        holder.setAutoFillBackground(true);
        holder.setPalette(Theme::widgetPalette(appearance));
        auto* row = new QHBoxLayout(&holder);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(14);
        auto* focused = new StudioButton(QStringLiteral("Start crawl \u23CE"), StudioButton::Kind::primary);
        row->addWidget(new StudioButton(QStringLiteral("Pause"), StudioButton::Kind::normal));
        row->addWidget(focused);
        row->addWidget(new SwitchToggle);
        holder.resize(420, 70);
        holder.show();
        holder.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&holder));
        focused->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QString file =
            QDir(outputFolder())
                .filePath(
                    QStringLiteral("focused-control-%1.png").arg(appearance == Appearance::dark ? "dark" : "light"));
        // Checks that the picture could be written, not what it shows; the look is left for a
        // person to judge.
        EXPECT_TRUE(test::grabbed(holder).save(file, "PNG"));
    }
}

} // namespace
} // namespace talvix
