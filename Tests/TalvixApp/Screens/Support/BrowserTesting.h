#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QWidget>

#include "BrowserCrawls.h"
#include "ScreensTesting.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Shell/RoutedArea.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixApp/Shell/Support/ShellModel.h"

namespace talvix::test {

// The pages, issues and images screens over stored crawls, opened through the model as a user
// opens a crawl.
class BrowserTest : public ScreensTest {
protected:
    void TearDown() override
    {
        root_.reset();
        screens_.clear();
        shell_.reset();
        ScreensTest::TearDown();
    }

    // The model over the seeded crawls with `id` opened (none: nothing opened).
    CrawlModel& openCrawl(const std::function<void(CrawlStore&)>& seed,
                          const std::optional<std::string>& id = BrowserCrawls::shop)
    {
        shell_ = std::make_unique<ShellModel>(seed);
        if (id) {
            for (const auto& session : shell_->model().sessions())
                if (session.id == *id) shell_->model().open(session);
            EXPECT_TRUE(waitUntil([&] { return shell_->model().report().has_value(); }));
            shell_->settle();
        }
        return shell_->model();
    }
    CrawlModel& model() { return shell_->model(); }
    void settle() { shell_->settle(); }

    // A screen shown off screen at `width` × `height`, kept until the test ends.
    template <typename Screen, typename... Arguments> Screen& show(int width, int height, Arguments&&... arguments)
    {
        auto screen = std::make_unique<Screen>(model(), std::forward<Arguments>(arguments)...);
        Screen& shown = *screen;
        shown.resize(width, height);
        showOffscreen(shown);
        screens_.push_back(std::move(screen));
        return shown;
    }

    // The application's window content at 1440 × 900, showing the model's route.
    StudioRoot& window()
    {
        if (!root_) {
            root_ = std::make_unique<StudioRoot>(model());
            root_->resize(1440, 900);
            showOffscreen(*root_);
        }
        return *root_;
    }
    template <typename Screen> Screen* routed() { return dynamic_cast<Screen*>(window().routedArea()->screen()); }

    static std::filesystem::path outputFolder()
    {
        const char* named = std::getenv("TALVIX_TEST_OUTPUT_DIR");
        std::filesystem::path folder = named && *named ? named : TALVIX_TEST_OUTPUT_DIR;
        std::filesystem::create_directories(folder);
        return folder;
    }
    // `widget` in both looks, as <name>-light.png and <name>-dark.png.
    void captureBothLooks(QWidget& widget, const std::string& name)
    {
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            Theme::instance().setForcedAppearance(appearance);
            spin(std::chrono::milliseconds(150));
            const auto path = outputFolder() / (name + (appearance == Appearance::light ? "-light.png" : "-dark.png"));
            ASSERT_TRUE(widget.grab().save(QString::fromStdString(path.string()), "PNG")) << path;
        }
        Theme::instance().setForcedAppearance(Appearance::light);
    }

    std::unique_ptr<ShellModel> shell_;
    std::vector<std::unique_ptr<QWidget>> screens_;
    std::unique_ptr<StudioRoot> root_;
};

} // namespace talvix::test
