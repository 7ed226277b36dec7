/*
 * Fixture that puts the dashboard on an offscreen window over a seeded model. A test calls
 * openCrawl first, because the other accessors reach through the shell it creates; the window is
 * built on first use, and the screen is looked up anew from the current route each time.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "OverviewCrawls.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Overview/OverviewView.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Shell/RoutedArea.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixApp/Shell/Support/ShellModel.h"

namespace talvix::test {

// The dashboard over stored crawls, opened through the model as a user opens a crawl, in the
// application's window content at 1440 × 900.
class OverviewTest : public ScreensTest {
protected:
    void TearDown() override
    {
        // The window was built on the model that the shell owns, so it goes first. Clearing both
        // lets a test call this between cases and open another crawl.
        root_.reset();
        shell_.reset();
        ScreensTest::TearDown();
    }

    // The model over the seeded crawls, with `id` opened (none: nothing opened).
    CrawlModel& openCrawl(const std::function<void(CrawlStore&)>& seed, const std::optional<std::string>& id)
    {
        shell_ = std::make_unique<ShellModel>(seed);
        if (id) {
            for (const auto& session : shell_->model().sessions())
                if (session.id == *id) shell_->model().open(session);
            // An ASSERT can't be used in a function that returns a value, so a timeout is recorded
            // and the test runs on.
            EXPECT_TRUE(waitUntil([&] { return shell_->model().report().has_value(); }));
            shell_->settle();
        }
        return shell_->model();
    }
    CrawlModel& model() { return shell_->model(); }

    // The window content showing the model's route.
    StudioRoot& window()
    {
        if (!root_) {
            root_ = std::make_unique<StudioRoot>(model());
            root_->resize(1440, 900);
            showOffscreen(*root_);
        }
        return *root_;
    }
    QWidget* screen() { return window().routedArea()->screen(); }
    OverviewView* overview()
    {
        // Null when the route shows another screen, so callers check it after navigating.
        auto* shown = dynamic_cast<OverviewView*>(screen());
        if (shown) shown->refresh();
        return shown;
    }

    static std::filesystem::path outputFolder()
    {
        const char* named = std::getenv("TALVIX_TEST_OUTPUT_DIR");
        // An unset or empty variable falls back to the folder compiled in under the same name.
        std::filesystem::path folder = named && *named ? named : TALVIX_TEST_OUTPUT_DIR;
        std::filesystem::create_directories(folder);
        return folder;
    }
    void capture(const std::string& name)
    {
        spin(std::chrono::milliseconds(150));
        const auto path = outputFolder() / name;
        // A failed save ends only this helper; the calling test continues.
        ASSERT_TRUE(window().grab().save(QString::fromStdString(path.string()), "PNG")) << path;
    }

    std::unique_ptr<ShellModel> shell_;
    std::unique_ptr<StudioRoot> root_;
};

} // namespace talvix::test
