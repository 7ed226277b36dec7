/*
 * Tests how the app meets the desktop: the window icon and the theme that follow the appearance
 * preference, bringing the main window back, the tray menu and the version line. Preferences drive
 * the first two, and changes reach the icon through the event loop but the theme at once. Theme,
 * the icon watcher and QApplication are shared by the whole process, so some tests put back what
 * they changed.
 */
#include "TalvixApp/Model/AppVersion.h"
#include "TalvixApp/Shell/AppearanceChoice.h"
#include "TalvixApp/Shell/DockIconAppearance.h"
#include "TalvixApp/Shell/KelmarTrayMenu.h"
#include "TalvixApp/Shell/TrayItem.h"
#include "TalvixApp/Shell/WindowActivation.h"

#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Studio/Theme.h"

#include <QApplication>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace talvix {
namespace {

using namespace std::chrono_literals;

TEST(DockIconAppearance, ChosenAppearanceWinsOverTheDesktops)
{
    struct Case {
        QString preference;
        Appearance desktop;
        QString icon;
    };
    // Values other than "dark" and "light" follow the desktop: "sepia" on a dark desktop gives the
    // dark icon.
    const std::vector<Case> cases{
        {"dark", Appearance::light, "Kelmar-dark"},  {"light", Appearance::dark, "Kelmar"},
        {"system", Appearance::dark, "Kelmar-dark"}, {"system", Appearance::light, "Kelmar"},
        {"sepia", Appearance::dark, "Kelmar-dark"},  {"", Appearance::light, "Kelmar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preference.toStdString());
        EXPECT_EQ(DockIconAppearance::baseName(c.preference, c.desktop), c.icon);
    }
}

TEST(DockIconAppearance, FollowsThePreferenceAndLoadsAnIconOnlyWhenItChanges)
{
    auto& watcher = DockIconAppearance::shared();
    Preferences preferences;
    preferences.set("appearance", QString("light"));
    watcher.follow(preferences);
    // Whatever the start applied, once the loop has run the light icon is shown.
    test::spin(50ms);
    // The name shown is the base name with "-red" added, so it differs from what baseName returns.
    EXPECT_EQ(watcher.displayedName(), QString("Kelmar-red"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());

    // Created after the light icon has settled, so the count covers later changes alone. A
    // preference that has nothing to do with appearance must not load the icon again.
    QSignalSpy applied(&watcher, &DockIconAppearance::iconApplied);
    preferences.set("mapLabels", false);
    test::spin(50ms);
    EXPECT_EQ(applied.size(), 0);

    preferences.set("appearance", QString("dark"));
    ASSERT_TRUE(test::waitUntil([&] { return applied.size() == 1; }, 2s));
    EXPECT_EQ(applied.first().first().toString(), "Kelmar-dark-red");
    EXPECT_EQ(watcher.displayedName(), QString("Kelmar-dark-red"));
}

TEST(AppearanceChoice, DarkOrLightForcesTheLookAnythingElseFollowsTheDesktop)
{
    Preferences preferences;
    {
        AppearanceChoice choice(preferences);
        EXPECT_EQ(Theme::instance().forcedAppearance(), std::nullopt);
        const std::vector<std::pair<QString, std::optional<Appearance>>> cases{
            {"dark", Appearance::dark}, {"light", Appearance::light}, {"system", std::nullopt},
            {"Dark", std::nullopt},     {"dark", Appearance::dark},   {"", std::nullopt},
        };
        // The rows run in order on one object. "Dark" must clear the dark look before it, because
        // case matters, and "dark" is set once more so that the last row has something to clear
        // too.
        for (const auto& [value, forced] : cases) {
            preferences.set("appearance", value);
            EXPECT_EQ(Theme::instance().forcedAppearance(), forced) << value.toStdString();
        }
        // Leaves the theme forced to light as the object dies. The change to dark that follows
        // must then have no effect.
        preferences.set("appearance", QString("light"));
    }
    // Once gone it no longer follows.
    preferences.set("appearance", QString("dark"));
    EXPECT_EQ(Theme::instance().forcedAppearance(), Appearance::light);
    // The theme outlives this test, so the forced look is taken off for the tests that come next.
    Theme::instance().setForcedAppearance(std::nullopt);
}

TEST(WindowActivation, BringsBackTheMainWindowAndOnlyIt)
{
    EXPECT_EQ(bringMainWindowForward(), nullptr);

    QWidget settings;
    settings.setWindowTitle("Kelmar Settings");
    settings.show();
    // The settings window is visible but isn't the main one, so it must not be picked.
    EXPECT_EQ(bringMainWindowForward(), nullptr);

    QWidget main;
    main.setWindowTitle("Kelmar");
    main.show();
    main.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(bringMainWindowForward(), &main);
    EXPECT_FALSE(main.isMinimized());

    main.close();
    // The object still exists but is closed, and a closed window isn't brought back.
    EXPECT_EQ(bringMainWindowForward(), nullptr);
}

TEST(TrayItem, WithoutATrayClosingTheLastWindowQuits)
{
    // The offscreen platform has no tray, like a desktop without one.
    QApplication::setQuitOnLastWindowClosed(false);
    // Quitting on the last window was switched off just above, so finding it on afterwards shows
    // that TrayItem did it. Otherwise the app would run on with no window and no way back.
    TrayItem tray;
    EXPECT_FALSE(tray.shown());
    EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
    const auto actions = tray.menu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "Open Kelmar");
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), "Quit Kelmar");
    EXPECT_EQ(actions[2]->shortcut(), QKeySequence("Ctrl+Q"));
    QSignalSpy open(&tray, &TrayItem::openRequested);
    actions[0]->trigger();
    EXPECT_EQ(open.size(), 1);
}

TEST(AppVersion, OneLineOfReleaseBuildAndCommit)
{
    // Without a release number the build number is left out as well.
    EXPECT_EQ(AppVersion::fullText(std::nullopt, QString("57"), std::nullopt), "development build");
    EXPECT_EQ(AppVersion::fullText(QString("2.1"), std::nullopt, std::nullopt), "2.1");
    EXPECT_EQ(AppVersion::fullText(QString("2.1"), QString("57"), std::nullopt), "2.1 (build 57)");
    EXPECT_EQ(AppVersion::fullText(QString("2.1"), QString("57"), QString("abc123")), "2.1 (build 57, abc123)");
    EXPECT_EQ(AppVersion::fullText(QString("2.1"), std::nullopt, QString("abc123")), "2.1 (abc123)");
}

} // namespace
} // namespace talvix
