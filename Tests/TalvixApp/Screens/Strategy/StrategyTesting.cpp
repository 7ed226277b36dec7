/*
 * Gives the strategy tests reads they can steer and a screen to run them on. `HeldReads` shares
 * one `State` with the reader functions it hands out: tests change its tables under the mutex, and
 * readers look there under the same mutex, sleeping on the condition while their crawl is held.
 * `SetUp` fills the tables and opens the garden crawl, `open` builds a view on those readers, and
 * `settle` runs the event loop until the reads have ended.
 */
#include "StrategyTesting.h"

#include <gtest/gtest.h>

#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::test {

// Replaces an earlier strategy of the same id; readers that already hold the old one keep it
// alive. A failure set for the id still wins, and without a `profile` the earlier one stays.
void HeldReads::give(const std::string& id, ContentStrategy strategy, std::optional<SiteProfile> profile)
{
    std::lock_guard lock(state_->mutex);
    state_->strategies[id] = std::make_shared<const ContentStrategy>(std::move(strategy));
    if (profile) state_->profiles[id] = std::move(*profile);
}

// Touches strategy reads only: profile reads do not look at `failures`.
void HeldReads::fail(const std::string& id, std::string message)
{
    std::lock_guard lock(state_->mutex);
    state_->failures[id] = std::move(message);
}

void HeldReads::hold(const std::string& id)
{
    std::lock_guard lock(state_->mutex);
    state_->held.insert(id);
}

void HeldReads::release(const std::string& id)
{
    {
        std::lock_guard lock(state_->mutex);
        state_->held.erase(id);
    }
    // Wakes all waiters because reads of different crawls share one condition; each checks its own
    // id again and goes back to sleep if still held.
    state_->released.notify_all();
}

void HeldReads::releaseAll()
{
    {
        std::lock_guard lock(state_->mutex);
        state_->held.clear();
    }
    state_->released.notify_all();
}

int HeldReads::started(const std::string& id) const
{
    std::lock_guard lock(state_->mutex);
    const auto found = state_->started.find(id);
    // Looks up without inserting, so an id never read counts as 0.
    return found == state_->started.end() ? 0 : found->second;
}

int HeldReads::profiles(const std::string& id) const
{
    std::lock_guard lock(state_->mutex);
    const auto found = state_->profileReads.find(id);
    return found == state_->profileReads.end() ? 0 : found->second;
}

StrategyReads HeldReads::reads() const
{
    // The functions copy the pointer, so the tables and the mutex live on while a reader does,
    // even after the `HeldReads` is gone.
    auto state = state_;
    return StrategyReads{
        [state](CrawlStore&, const std::string& id, const std::optional<std::string>&) {
            std::unique_lock lock(state->mutex);
            // Counted before the wait, so a test can tell that a held read has begun.
            ++state->started[id];
            // Waiting gives up the mutex, which is what lets the test thread get in to release the
            // crawl.
            state->released.wait(lock, [&] { return !state->held.contains(id); });
            // Looked up after the wait, so a failure set while the read was held still takes
            // effect, and before the strategies, so it overrides a given one.
            if (const auto failure = state->failures.find(id); failure != state->failures.end())
                throw TalvixError::database(failure->second);
            const auto found = state->strategies.find(id);
            if (found == state->strategies.end()) throw TalvixError::database("no strategy for " + id);
            return found->second;
        },
        [state](CrawlStore&, const std::string& id) {
            // Holding a crawl does not delay its profile. `brokenCrawl` is given none, so this
            // throws for it.
            std::lock_guard lock(state->mutex);
            ++state->profileReads[id];
            const auto found = state->profiles.find(id);
            if (found == state->profiles.end()) throw TalvixError::database("no profile for " + id);
            return found->second;
        },
    };
}

void seedStrategyCrawls(CrawlStore& store)
{
    // Same host as `ownCrawl` with a smaller time, which makes it the earlier crawl of the opened
    // site.
    store.saveSession(storedCrawl("garden-1", "https://garden.example/", 700'000'000));
    store.saveSession(storedCrawl(rivalCrawl, "https://rival.example/", 700'050'000));
    store.saveSession(storedCrawl(thirdCrawl, "https://third.example/", 700'060'000, CrawlState::stopped));
    store.saveSession(storedCrawl(brokenCrawl, "https://broken.example/", 700'070'000));
    store.saveSession(storedCrawl(ownCrawl, "https://garden.example/", 700'100'000));
}

void StrategyViewTest::SetUp()
{
    ScreensTest::SetUp();
    reads.give(ownCrawl, sampleStrategy("garden.example", 0), sampleProfile("garden.example", 0));
    reads.give(rivalCrawl, sampleStrategy("rival.example", 1), sampleProfile("rival.example", 1));
    reads.give(thirdCrawl, sampleStrategy("third.example", 1, 30), sampleProfile("third.example", 1));
    reads.fail(brokenCrawl, "database disk image is malformed");
    shell_ = std::make_unique<ShellModel>(seedStrategyCrawls);
    for (const auto& session : model().sessions())
        if (session.id == ownCrawl) model().open(session);
    // Opening may end after the call returns, so the tests begin only once the model has this
    // session.
    ASSERT_TRUE(waitUntil([&] { return model().session() && model().session()->id == ownCrawl; }));
    shell_->settle();
    model().setStrategyTab("overview");
    model().setStrategyOther(std::nullopt);
}

void StrategyViewTest::TearDown()
{
    // The order matters: a reader still held would keep its worker thread blocked, and the view
    // refers to the model that `shell_` owns, so it goes first.
    reads.releaseAll();
    view_.reset();
    shell_.reset();
    Theme::instance().setForcedAppearance(std::nullopt);
    ScreensTest::TearDown();
}

StrategyView& StrategyViewTest::open(bool competitors, bool wait)
{
    // Replaces the view of an earlier `open`, so references to that one must not be used
    // afterwards.
    view_ = std::make_unique<StrategyView>(model(), competitors, reads.reads());
    view_->resize(1280, 800);
    showOffscreen(*view_);
    if (wait) settle();
    return *view_;
}

void StrategyViewTest::settle()
{
    // A failure counts as an end too; otherwise a failed read would be waited for until the wait
    // gave up. The comparison is checked only for being under way, not for success.
    EXPECT_TRUE(waitUntil([&] {
        if (!view_->loaded().data && !view_->failure()) return false;
        if (view_->loadingOther()) return false;
        return view_->loaded().profile != nullptr || view_->failure();
    }));
    shell_->settle();
    QCoreApplication::processEvents();
}

void StrategyViewTest::compareWith(const std::optional<std::string>& id)
{
    model().setStrategyOther(id);
    settle();
    // A broken crawl never brings a second profile, so waiting for one would fail the test. The
    // same holds for `garden-1`, which has the host of the open crawl: tests set it on the model
    // directly.
    if (id && *id != brokenCrawl) {
        EXPECT_TRUE(waitUntil([&] { return view_->comparing() && view_->loaded().otherProfile != nullptr; }));
    }
}

void StrategyViewTest::capture(const std::string& name, bool column)
{
    // Lets the event loop run for a moment, so that pending layout and painting get into the
    // picture.
    spin(std::chrono::milliseconds(60));
    ASSERT_TRUE(savePicture(*view_, QString::fromStdString(name)));
    if (column && view_->tabView()) {
        auto* content = view_->tabView()->parentWidget();
        ASSERT_TRUE(savePicture(*content, QString::fromStdString(name + "-column")));
    }
}

} // namespace talvix::test
