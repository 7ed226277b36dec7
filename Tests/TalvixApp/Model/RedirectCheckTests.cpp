/*
 * Runs redirect checks against a loopback server and looks at the verdicts, the order of results,
 * stopping, and the separation of one run from the next. Slow routes keep their requests open
 * until `released` is set, which lets a test freeze a run at a known point. The atomics `held` and
 * `released` are shared between the server's handlers and the test thread. Results come in through
 * the event loop, so the tests wait with `waitUntil` or `spin` and never block it.
 */
#include "TalvixApp/Model/RedirectCheck.h"

#include "TalvixApp/Model/Support/EventLoop.h"

#include "Support/FixtureServer.h"
#include "Support/RedirectFixtureSite.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

namespace talvix {
namespace {

using namespace std::chrono_literals;
using Verdict = RedirectMap::Verdict;

std::vector<RedirectMap::Pair> pairsOf(const std::string& text)
{
    return RedirectMap::parse(text).pairs;
}

TEST(RedirectCheckRate, PublicOldAddressesBringTheRunDownToTen)
{
    // Loopback names and addresses, with or without a port, and `.test` hosts leave the rate at
    // 50. One public old address is enough to slow the whole run, as the third text shows with one
    // local and one public line.
    const std::vector<std::pair<const char*, double>> cases = {
        {"http://localhost/a /b\nhttp://127.0.0.1:8080/a /b\nhttps://shop.test/a /b\nhttp://[::1]/a /b", 50},
        {"http://app.localhost/a https://public.example/b", 50}, // only old addresses count
        {"http://localhost/a /b\nhttps://example.com/a /b", 10},
        {"https://example.com/a /b", 10},
    };
    for (const auto& [text, rate] : cases)
        EXPECT_EQ(RedirectCheck::rateFor(pairsOf(text)), rate) << text;
}

// The loopback site with one route per verdict, and slow routes that hold their answer until
// released, for the order of arrivals and for stops.
class RedirectCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::serveRedirectRoutes(server);
        // A handler gives up after 400 waits of 5 ms, about two seconds, so a test that fails
        // before releasing doesn't hang the server. A test must therefore reach its release within
        // that time, or the slow pair finishes early.
        server.server().Get(R"(/slow/(\d+))", [this](const httplib::Request&, httplib::Response& response) {
            // Counts requests that have arrived and is never lowered, so it also tells how many
            // pairs were started in total.
            ++held;
            for (int wait = 0; wait < 400 && !released; ++wait)
                std::this_thread::sleep_for(5ms);
            response.status = 404;
        });
        server.start();
    }
    // Lets handlers that are still waiting return at their next 5 ms look instead of running out
    // their two seconds.
    void TearDown() override { released = true; }

    // The old address is made absolute with the server's port, while the target stays a bare path,
    // as users may write it.
    std::string line(const std::string& from, const std::string& to) { return server.url(from) + " " + to + "\n"; }

    std::map<std::string, Verdict> verdicts(const RedirectCheck& check)
    {
        // Keyed by old address, so a comparison doesn't depend on the order of arrival. Order has
        // to be checked on `results()` itself.
        std::map<std::string, Verdict> found;
        for (const auto& result : check.results())
            found[result.pair.from.string()] = result.verdict;
        return found;
    }

    test::FixtureServer server;
    std::atomic<int> held = 0;
    std::atomic<bool> released = false;
};

TEST_F(RedirectCheckTest, ChecksEveryPairAndExportsInLineOrder)
{
    RedirectCheck check;
    // The slow pair comes first in the text and finishes last.
    check.setText(line("/slow/1", "/x") + line("/a", "/a-new") + line("/b", "/b-new") + line("/c", "/c-new") +
                  line("/d", "/d-new") + line("/e", "/e-new") + line("/f", "/f-new") + line("/h", "/h-new") +
                  line("/a", "/ignored") + "# a comment\nnot a pair\n");
    check.start("Kelmar test");
    EXPECT_TRUE(check.running());
    // Eight pairs are left of eleven lines: the second "/a" is a duplicate, and the comment and
    // the line that is no pair don't count.
    EXPECT_EQ(check.total(), 8);
    // The seven quick pairs must finish while the first one is held, which shows that a slow pair
    // doesn't block those behind it.
    ASSERT_TRUE(test::waitUntil([&] { return check.results().size() == 7; }));
    released = true;
    ASSERT_TRUE(test::waitUntil([&] { return !check.running(); }));
    EXPECT_EQ(verdicts(check), (std::map<std::string, Verdict>{
                                   {server.url("/slow/1"), Verdict::notRedirected},
                                   {server.url("/a"), Verdict::correct},
                                   {server.url("/b"), Verdict::chain},
                                   {server.url("/c"), Verdict::temporary},
                                   {server.url("/d"), Verdict::targetError},
                                   {server.url("/e"), Verdict::elsewhere},
                                   {server.url("/f"), Verdict::notRedirected},
                                   {server.url("/h"), Verdict::loop},
                               }));
    // The results list keeps the order of arrival, so the first line of the text is at its end,
    // while the export below puts it first again.
    EXPECT_EQ(check.results().back().pair.from.string(), server.url("/slow/1"));
    const auto csv = check.csv();
    // Cuts out the text between the first and second line break, which is the row after the
    // header.
    const auto firstLine = csv.substr(csv.find('\n') + 1, csv.find('\n', csv.find('\n') + 1) - csv.find('\n') - 1);
    // The 2 added to the length is for the quotes around the address.
    EXPECT_EQ(firstLine.substr(0, server.url("/slow/1").size() + 2), "\"" + server.url("/slow/1") + "\"");
    // One header and eight rows, each ended by a line break.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 9);
}

TEST_F(RedirectCheckTest, AStopIdlesAtOnceAndOnlyThePairsInFlightStillReport)
{
    RedirectCheck check;
    std::string text;
    for (int index = 0; index < 10; ++index)
        text += line("/slow/" + std::to_string(index), "/x");
    check.setText(text);
    check.start("Kelmar test");
    // Waits until every connection is busy, so the remaining pairs of the ten are known not to
    // have started when the stop comes.
    ASSERT_TRUE(test::waitUntil([&] { return held == RedirectCheck::connections; }));
    check.stop();
    // The run counts as stopped before the open requests have reported, so `running()` alone
    // doesn't say that the results are complete.
    EXPECT_FALSE(check.running());
    ASSERT_TRUE(test::waitUntil([&] { return check.results().size() == RedirectCheck::connections; }));
    // Gives a result too many the time to show up before the count is checked again.
    test::spin(100ms);
    EXPECT_EQ(check.results().size(), std::size_t(RedirectCheck::connections));
    for (const auto& result : check.results()) {
        EXPECT_EQ(result.verdict, Verdict::failed);
        EXPECT_EQ(result.error, "Stopped");
    }
    EXPECT_EQ(check.total(), 10);
    EXPECT_FALSE(check.running());
    EXPECT_EQ(held, RedirectCheck::connections); // no further pair was started
}

TEST_F(RedirectCheckTest, ALaterRunNeverTakesAnEarlierRunsResultsOrEnd)
{
    RedirectCheck check;
    check.setText(line("/slow/1", "/x") + line("/slow/2", "/x"));
    check.start("Kelmar test");
    ASSERT_TRUE(test::waitUntil([&] { return held == 2; }));
    const auto first = check.run();

    // A text without pairs starts nothing and leaves the run alone.
    check.setText("# nothing\n");
    check.start("Kelmar test");
    EXPECT_EQ(check.run(), first);
    EXPECT_TRUE(check.running());

    check.setText(line("/a", "/a-new") + line("/slow/3", "/x"));
    check.start("Kelmar test");
    // Exactly one higher, so the start without pairs in between used up no run number.
    EXPECT_EQ(check.run(), first + 1);
    EXPECT_EQ(check.total(), 2);
    // The first run's two pairs end "Stopped" and the first run ends, but neither reaches the new
    // run: its list holds only its own quick pair, and it is still running on its slow one.
    ASSERT_TRUE(test::waitUntil([&] { return check.results().size() == 1 && held == 3; }));
    test::spin(150ms);
    ASSERT_EQ(check.results().size(), 1u);
    EXPECT_EQ(check.results().front().pair.from.string(), server.url("/a"));
    EXPECT_TRUE(check.running());
    released = true;
    ASSERT_TRUE(test::waitUntil([&] { return !check.running(); }));
    EXPECT_EQ(verdicts(check), (std::map<std::string, Verdict>{{server.url("/a"), Verdict::correct},
                                                               {server.url("/slow/3"), Verdict::notRedirected}}));
}

} // namespace
} // namespace talvix
