/*
 * Shows the settings window for real and works it by keyboard: where it opens, which keys close
 * it, and how a chosen logo reaches the stored branding. Key presses go in after the window is
 * active. Logo conversion runs on past the call that starts it, so the tests wait for its outcome,
 * or hold it back to close the window in the middle.
 */
#include "TalvixApp/Shell/SettingsWindow.h"
#include "TalvixApp/Shell/Support/ShellModel.h"

#include "Support/ImageFixtures.h"
#include "TalvixApp/Model/BrandingPreference.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Common/BrandingEditor.h"
#include "TalvixApp/Screens/Settings/GeneralSettings.h"
#include "TalvixApp/Screens/Settings/SettingsView.h"
#include "TalvixApp/Screens/Support/LogoWellTesting.h"
#include "TalvixApp/Screens/Toolkit/ToolkitTesting.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "Support/TempDir.h"

#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace talvix {
namespace {

TEST(SettingsWindow, OpensCentredOnTheOpenersScreenAndClosesOnEscapeAndCtrlW)
{
    test::ShellModel shell;
    QWidget opener;
    opener.resize(300, 200);
    opener.show();
    const QRect available = opener.screen()->availableGeometry();
    struct Close {
        const char* name;
        std::function<void(QWidget&)> press;
    };
    const Close closes[] = {
        {"Escape", [](QWidget& window) { QTest::keyClick(&window, Qt::Key_Escape); }},
        {"Ctrl+W", [](QWidget& window) { QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier); }},
    };
    for (const auto& close : closes) {
        SCOPED_TRACE(close.name);
        // The QPointer turns null if the window deletes itself on closing. Both ways of closing
        // are accepted below, and deleting a null pointer does nothing.
        QPointer<SettingsWindow> window = new SettingsWindow(shell.model(), &opener);
        window->present(&opener);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(window->windowTitle(), "Kelmar Settings");
        EXPECT_TRUE(available.contains(window->frameGeometry()));
        // A few pixels are allowed, since halving odd sizes and the window frame can shift the
        // centre.
        EXPECT_LE((window->geometry().center() - available.center()).manhattanLength(), 4);
        close.press(*window);
        EXPECT_TRUE(test::waitUntil([&] { return window.isNull() || !window->isVisible(); }));
        delete window.data();
    }
}

// Settings are kept as they are changed, so a logo still being read when the window closes is
// stored too: the window hides at once and is done with once the logo is in.
TEST(SettingsWindow, ALogoBeingReadWhenItClosesIsStored)
{
    test::ShellModel shell;
    QPointer<SettingsWindow> window = new SettingsWindow(shell.model());
    // With this attribute the pointer turning null is the sign that the window is done, which the
    // test tells apart from its merely being hidden.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->present(nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    LogoWell* well = window->view()->general()->branding()->logoWell();
    // Holds the conversion until finish is called, so that Escape is certain to come while the
    // logo is still being read.
    test::HeldConversions held;
    well->setConversion(held.conversion());
    well->take(QByteArray::fromStdString(test::pngPicture(800, 400, false)));
    QTest::keyClick(window, Qt::Key_Escape);
    // The window must outlive its closing here, as the logo has yet to be stored.
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    held.finish();
    EXPECT_TRUE(test::waitUntil([&] { return window.isNull(); }));
    const auto stored = BrandingPreference::current(shell.model().defaults());
    ASSERT_TRUE(stored.logoPNG);
    // The 800 by 400 picture is scaled to 512 on its longer side, and the ratio of 2 to 1 gives
    // 256 for the other.
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(*stored.logoPNG)).size(), QSize(512, 256));
}

// Back from the file chooser the focus is on "Choose Image…", where Space pressed it; Return
// there is the window's, as it is from the fields, and opens no second chooser.
TEST(SettingsWindow, ReturnAfterChoosingALogoOpensNoSecondChooser)
{
    test::ShellModel shell;
    SettingsWindow window(shell.model());
    window.present(nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    LogoWell* well = window.view()->general()->branding()->logoWell();
    test::TempDir folder;
    // Stands in for the file dialog: it gives the prepared path as its answer and records each
    // time it is asked.
    test::ChooserInPlace chooser;
    chooser.chooser->answer = QString::fromStdString(folder.write("logo.png", test::pngPicture(800, 400, false)).string());
    well->chooseButton()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(well->chooseButton(), Qt::Key_Space);
    ASSERT_TRUE(test::waitUntil([&] { return !well->converting(); }));
    // Return is sent to the button itself, which has the focus, so a button that took Return as a
    // press would ask the chooser again.
    QTest::keyClick(well->chooseButton(), Qt::Key_Return);
    // The one request is the one Space made.
    EXPECT_EQ(chooser.chooser->asked.size(), 1u);
    EXPECT_TRUE(BrandingPreference::current(shell.model().defaults()).logoPNG.has_value());
}

} // namespace
} // namespace talvix
