#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "StrategySamples.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Strategy/StrategyReads.h"
#include "TalvixApp/Screens/Strategy/StrategyView.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Shell/Support/ShellModel.h"

namespace talvix::test {

// Readers of the sample strategies by crawl id that a test can hold open, make fail, and count.
// They run on the store's worker threads.
class HeldReads {
public:
    HeldReads() : state_(std::make_shared<State>()) {}
    ~HeldReads() { releaseAll(); }

    void give(const std::string& id, ContentStrategy strategy, std::optional<SiteProfile> profile = std::nullopt);
    void fail(const std::string& id, std::string message);
    // Reads of `id` wait until `release(id)`.
    void hold(const std::string& id);
    void release(const std::string& id);
    void releaseAll();
    // Strategy reads of `id` begun so far, and profile reads.
    int started(const std::string& id) const;
    int profiles(const std::string& id) const;

    StrategyReads reads() const;

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable released;
        std::map<std::string, std::shared_ptr<const ContentStrategy>> strategies;
        std::map<std::string, SiteProfile> profiles;
        std::map<std::string, std::string> failures;
        std::set<std::string> held;
        std::map<std::string, int> started;
        std::map<std::string, int> profileReads;
    };
    std::shared_ptr<State> state_;
};

// The crawls of the strategy tests: the garden shop (opened) with its previous crawl, a rival, a
// third site and a site whose crawl cannot be read.
inline const std::string ownCrawl = "garden-2";
inline const std::string rivalCrawl = "rival-1";
inline const std::string thirdCrawl = "third-1";
inline const std::string brokenCrawl = "broken-1";
void seedStrategyCrawls(CrawlStore& store);

// The strategy screen over the sample crawls, at 1280 × 800 on the offscreen platform.
class StrategyViewTest : public ScreensTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The screen of the open crawl, its strategy read to the end unless a read is held.
    StrategyView& open(bool competitors = false, bool wait = true);
    // Waits until the open crawl's strategy and, when one is chosen, the comparison have come.
    void settle();
    void compareWith(const std::optional<std::string>& id);
    // Writes a picture of the screen (and of the whole tab column when `column`).
    void capture(const std::string& name, bool column = false);

    CrawlModel& model() { return shell_->model(); }

    HeldReads reads;
    std::unique_ptr<ShellModel> shell_;
    std::unique_ptr<StrategyView> view_;
};

} // namespace talvix::test
