#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "ScreensTesting.h"
#include "Support/TempDir.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Shell/RoutedArea.h"
#include "TalvixApp/Shell/StudioRoot.h"

namespace talvix::test {

class NoRenderer final : public PageRenderer {
public:
    std::string render(const std::string&, const std::string&, double, std::stop_token) override
    {
        throw std::runtime_error("rendering is off in this crawl");
    }
};

// The whole window over the real engine and a database in a temporary folder, for crawls of
// the loopback fixture site watched through the screens.
class WindowTest : public ScreensTest {
protected:
    // What the model is built with beyond the defaults (reduced motion, no renderer).
    virtual void configure(ModelServices&) {}

    void SetUp() override
    {
        ScreensTest::SetUp();
        environment_.appDataLocation = QString::fromStdString((folder_.path() / "share" / "Kelmar").string());
        environment_.configLocation = QString::fromStdString((folder_.path() / "config").string());
        environment_.sandbox = QString::fromStdString((folder_.path() / "data").string());
        ModelServices services;
        services.reduceMotion = true;
        services.makeRenderer = [] { return std::make_shared<NoRenderer>(); };
        configure(services);
        model_ = std::make_unique<CrawlModel>(environment_, std::move(services));
        ASSERT_TRUE(waitUntil([&] { return model_->pendingWork() == 0; }));
    }
    void TearDown() override
    {
        root_.reset();
        model_.reset();
        ScreensTest::TearDown();
    }

    QWidget* screen() const { return root_->routedArea()->screen(); }
    template <typename Screen> Screen* shown() const { return dynamic_cast<Screen*>(screen()); }

    TempDir folder_;
    ModelEnvironment environment_;
    std::unique_ptr<CrawlModel> model_;
    std::unique_ptr<StudioRoot> root_;
};

} // namespace talvix::test
