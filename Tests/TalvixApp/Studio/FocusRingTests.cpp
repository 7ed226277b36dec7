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
#include <QTest>

#include <functional>

namespace talvix {
namespace {

using test::outputFolder;

struct Control {
    const char* name;
    std::function<QWidget*()> make;
};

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
        EXPECT_NE(made->focusPolicy() & Qt::TabFocus, 0);

        made->setFocus(Qt::MouseFocusReason);
        EXPECT_FALSE(ring->showing());
        made->clearFocus();
        made->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(ring->showing());
        EXPECT_TRUE(ring->isVisible());
        EXPECT_TRUE(ring->geometry().contains(made->geometry().adjusted(16, 0, -16, 0).center()));

        // The ring is painted in the accent colour just outside the control's shape.
        const QImage picture = test::grabbed(holder);
        const QColor accent = Studio::red.accent.resolve(Appearance::light);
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
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_FALSE(FocusRing::of(first)->showing());
    EXPECT_TRUE(FocusRing::of(second)->showing());
}

TEST_F(FocusRingTest, IsPicturedInBothLooks)
{
    ASSERT_TRUE(QDir().mkpath(outputFolder()));
    for (const auto appearance : {Appearance::light, Appearance::dark}) {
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
        EXPECT_TRUE(test::grabbed(holder).save(file, "PNG"));
    }
}

} // namespace
} // namespace talvix
