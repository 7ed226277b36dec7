#include "TalvixApp/Shell/MainMenus.h"
#include "TalvixApp/Shell/MainWindow.h"
#include "TalvixApp/Shell/RoutedArea.h"
#include "TalvixApp/Shell/Sidebar.h"
#include "TalvixApp/Shell/SidebarProjects.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixApp/Shell/Support/ShellModel.h"

#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/LiveCrawlView.h"
#include "TalvixApp/Screens/OverviewView.h"
#include "TalvixCore/CrawlStore/CrawlStore.h"

#include <QAction>
#include <QDir>

#include <gtest/gtest.h>

namespace talvix {
namespace {

using namespace std::chrono_literals;
using Screen = Route::Screen;

QString outputFolder()
{
    const QByteArray fromEnvironment = qgetenv("TALVIX_TEST_OUTPUT_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(TALVIX_TEST_OUTPUT_DIR) : QString::fromLocal8Bit(fromEnvironment);
}

TEST(MainWindow, OpensOnTheNewestStoredCrawlAndIsPictured)
{
    test::ShellModel shell(test::seedSmallCrawls, true);
    CrawlModel& model = shell.model();
    MainWindow window(model);
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(test::waitUntil([&] { return model.session() && !model.opening(); }));
    shell.settle();

    EXPECT_EQ(window.windowTitle(), "Kelmar");
    EXPECT_EQ(window.minimumSize(), QSize(1120, 720));
    EXPECT_EQ(model.session()->id, test::newestShopCrawl);
    EXPECT_EQ(model.route(), Route(Screen::overview));
    EXPECT_NE(dynamic_cast<OverviewView*>(window.root()->routedArea()->screen()), nullptr);
    EXPECT_EQ(window.root()->sidebar()->width(), 252);
    EXPECT_EQ(window.root()->sidebar()->projects()->rows().size(), 2u);

    const QImage picture = window.grab().toImage();
    EXPECT_EQ(picture.size(), QSize(1280, 800));
    ASSERT_TRUE(QDir().mkpath(outputFolder()));
    const QString file = QDir(outputFolder()).filePath("main-window.png");
    EXPECT_TRUE(picture.save(file, "PNG"));
    EXPECT_GT(QFileInfo(file).size(), 0);
}

TEST(MainWindow, MenusFollowTheOpenCrawl)
{
    test::ShellModel shell(test::seedSmallCrawls);
    CrawlModel& model = shell.model();
    MainWindow window(model);
    const auto enabled = [&](ShellCommand command) { return window.menus()->action(command)->isEnabled(); };

    // No crawl open: only the commands that need none.
    EXPECT_TRUE(enabled(ShellCommand::newCrawl));
    EXPECT_TRUE(enabled(ShellCommand::essentials));
    EXPECT_FALSE(enabled(ShellCommand::overview));
    EXPECT_FALSE(enabled(ShellCommand::stop));

    model.open(model.sessions().front());
    shell.settle();
    EXPECT_TRUE(enabled(ShellCommand::images));
    EXPECT_FALSE(enabled(ShellCommand::pauseOrResume));
    window.menus()->action(ShellCommand::strategy)->trigger();
    EXPECT_EQ(model.route(), Route(Screen::strategy));

    model.setUrlInput("https://new.example/");
    model.start();
    shell.settle();
    ASSERT_TRUE(model.active());
    EXPECT_TRUE(enabled(ShellCommand::stop));
    EXPECT_FALSE(enabled(ShellCommand::images));
    window.menus()->action(ShellCommand::overview)->trigger();
    EXPECT_EQ(model.route(), Route(Screen::live));
    EXPECT_NE(dynamic_cast<LiveCrawlView*>(window.root()->routedArea()->screen()), nullptr);

    window.menus()->action(ShellCommand::advanced)->trigger();
    EXPECT_EQ(model.detail(), Detail::advanced);
    model.setProblem(StartProblem{StartProblem::Kind::unreachable, "new.example", "No response"});
    window.menus()->action(ShellCommand::newCrawl)->trigger();
    EXPECT_FALSE(model.problem());
    EXPECT_EQ(model.route(), Route(Screen::newCrawl));
}

} // namespace
} // namespace talvix
