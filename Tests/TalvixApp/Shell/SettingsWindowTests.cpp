#include "TalvixApp/Shell/SettingsWindow.h"
#include "TalvixApp/Shell/Support/ShellModel.h"

#include "TalvixApp/Model/Support/EventLoop.h"

#include <QGuiApplication>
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
        QPointer<SettingsWindow> window = new SettingsWindow(shell.model(), &opener);
        window->present(&opener);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(window->windowTitle(), "Kelmar Settings");
        EXPECT_TRUE(available.contains(window->frameGeometry()));
        EXPECT_LE((window->geometry().center() - available.center()).manhattanLength(), 4);
        close.press(*window);
        EXPECT_TRUE(test::waitUntil([&] { return window.isNull() || !window->isVisible(); }));
        delete window.data();
    }
}

} // namespace
} // namespace talvix
