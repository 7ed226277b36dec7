/*
 * Exercises `ScreenLoad`, which runs store work for a screen and delivers the answer to a
 * callback, with attention to which answers must not arrive. Most tests follow one pattern: a
 * `StoreGate` holds the store, requests are made, something changes, then the gate opens and
 * `harness.settle()` lets everything finish. `Counter` shows how many jobs really began, while
 * `answers` and `failures` show what reached the screen, and the difference between them is what
 * was dropped.
 */
#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Model/Support/ModelHarness.h"
#include "TalvixApp/Model/Support/StoreGate.h"

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace talvix {
namespace {

using test::ModelHarness;

// Store work that says which request it answers and counts how many jobs started.
struct Counter {
    // Shared, because each job carries its own copy of the pointer: all count into one number, and
    // a job that outlives the fixture still has a valid one. Atomic, because jobs and test may be
    // on different threads.
    std::shared_ptr<std::atomic<int>> started = std::make_shared<std::atomic<int>>(0);
    auto job(int value)
    {
        return [started = started, value](CrawlStore& store) {
            // Counted before the store is touched, so a job stuck at the gate already counts as
            // started.
            ++*started;
            store.sessions(); // waits while a gate holds the store
            return value;
        };
    }
};

class ScreenLoadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model = &harness.build();
        screen = std::make_unique<QObject>();
    }
    ModelHarness harness;
    CrawlModel* model = nullptr;
    // Held by pointer so that a test can destroy the screen while a request is open.
    std::unique_ptr<QObject> screen;
    Counter counter;
    std::vector<int> answers;
    std::vector<std::string> failures;

    template <typename Job> void ask(ScreenLoad& load, const std::string& key, Job job)
    {
        ASSERT_TRUE(load.request(key, std::move(job), [this](Outcome<int> outcome) {
            if (outcome.ok())
                answers.push_back(outcome.value());
            else
                failures.push_back(outcome.error());
        }));
    }
};

TEST_F(ScreenLoadsTest, AnAnswerAndAFailureArriveOnTheGuiThread)
{
    ScreenLoad load(*model, screen.get(), "test");
    ask(load, "a", counter.job(1));
    // No event loop has run since the request, so the answer can't have been delivered yet.
    EXPECT_FALSE(load.answered());
    harness.settle();
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_TRUE(load.answered());
    EXPECT_TRUE(load.asked("a"));
    EXPECT_FALSE(load.asked("b"));

    // The `-> int` is needed: a body that only throws would be deduced to return void and wouldn't
    // fit `Outcome<int>`. The exception's text arrives as the outcome's error.
    ask(load, "b", [](CrawlStore&) -> int { throw TalvixError::database("disk I/O error"); });
    harness.settle();
    EXPECT_EQ(failures, std::vector<std::string>{"disk I/O error"});
}

TEST_F(ScreenLoadsTest, OnlyTheNewestRequestIsAnsweredAndOnlyTheNewestWaiting)
{
    ScreenLoad load(*model, screen.get(), "test");
    {
        test::StoreGate gate(*model->store());
        ask(load, "first", counter.job(1));
        ask(load, "second", counter.job(2));
        ask(load, "third", counter.job(3));
        // Time for a second job to start, if the load wrongly let it.
        test::spin(std::chrono::milliseconds(50));
        EXPECT_EQ(*counter.started, 1); // one of a kind at a time
        gate.open();
        harness.settle();
    }
    // The first ran but was superseded; the second never ran.
    EXPECT_EQ(*counter.started, 2);
    EXPECT_EQ(answers, std::vector<int>{3});
    EXPECT_EQ(load.key(), "third");
    EXPECT_EQ(model->pendingWork(), 0);
}

TEST_F(ScreenLoadsTest, AForgottenRequestIsNeverAnswered)
{
    ScreenLoad load(*model, screen.get(), "test");
    {
        test::StoreGate gate(*model->store());
        ask(load, "running", counter.job(1));
        ask(load, "waiting", counter.job(2));
        test::spin(std::chrono::milliseconds(50));
        // Drops both kinds at once: the running job still ends but its answer is discarded, and
        // the waiting one never starts.
        load.forget();
        EXPECT_FALSE(load.asked("waiting"));
        gate.open();
        harness.settle();
    }
    EXPECT_EQ(*counter.started, 1);
    EXPECT_TRUE(answers.empty());
    // Forgetting doesn't close the load, and a new request is answered as usual.
    ask(load, "next", counter.job(3));
    harness.settle();
    EXPECT_EQ(answers, std::vector<int>{3});
}

TEST_F(ScreenLoadsTest, KindsRunSideBySideAndShareTheirTurnAcrossScreens)
{
    QObject other;
    ScreenLoad first(*model, screen.get(), "pages");
    ScreenLoad second(*model, &other, "pages");
    ScreenLoad third(*model, &other, "history");
    {
        test::StoreGate gate(*model->store());
        ask(first, "a", counter.job(1));
        ask(second, "a", counter.job(2));
        ask(third, "a", counter.job(3));
        test::spin(std::chrono::milliseconds(50));
        // One job for "pages" and one for "history". The second "pages" request waits its turn
        // although it comes from another load and screen.
        EXPECT_EQ(*counter.started, 2);
        gate.open();
        harness.settle();
    }
    EXPECT_EQ(*counter.started, 3);
    // Kinds run side by side, so the order of their answers isn't fixed.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<int>{1, 2, 3}));
}

TEST_F(ScreenLoadsTest, NothingReachesAScreenThatIsGone)
{
    ScreenLoad load(*model, screen.get(), "test");
    {
        test::StoreGate gate(*model->store());
        ask(load, "a", counter.job(1));
        // Only the context object goes. The load itself lives on, so it must notice by itself that
        // nobody is left to answer.
        screen.reset();
        gate.open();
        harness.settle();
    }
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(load.answered());
}

TEST_F(ScreenLoadsTest, AnswersForTheOpenCrawlFollowIt)
{
    const auto a = test::storedSession(*model->store(), "https://a.example/", CrawlState::completed);
    const auto b = test::storedSession(*model->store(), "https://b.example/", CrawlState::completed);
    model->open(a);
    harness.settle();
    ScreenLoad ofTheCrawl(*model, screen.get(), "crawl");
    // With `anyCrawl` the request isn't tied to the crawl that is open, so its answer survives the
    // switch below.
    ScreenLoad ofAny(*model, screen.get(), "any", ScreenLoad::Scope::anyCrawl);
    {
        test::StoreGate gate(*model->store());
        ask(ofTheCrawl, "k", counter.job(1));
        ask(ofAny, "k", counter.job(2));
        // The switch happens while both jobs are still open, and the first load must disown its
        // request at once, before any answer arrives.
        model->open(b);
        EXPECT_FALSE(ofTheCrawl.asked("k")); // asked under another crawl
        EXPECT_TRUE(ofAny.asked("k"));
        gate.open();
        harness.settle();
    }
    EXPECT_EQ(answers, std::vector<int>{2});
}

TEST(ScreenLoadsWithoutAStore, NothingIsAsked)
{
    ModelHarness harness;
    auto preview = CrawlModel::preview(harness.environment);
    QObject screen;
    ScreenLoad load(*preview, &screen, "test");
    // A refused request returns false and drops the callback uncalled. It doesn't answer with an
    // error.
    EXPECT_FALSE(load.request(
        "k", [](CrawlStore&) { return 1; }, [](Outcome<int>) { FAIL(); }));
    EXPECT_EQ(preview->pendingWork(), 0);
}

} // namespace
} // namespace talvix
