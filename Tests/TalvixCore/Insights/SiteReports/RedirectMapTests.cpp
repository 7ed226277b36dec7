/*
 * Pins how a pasted list of old and new addresses becomes pairs, how one followed redirect chain
 * becomes a verdict, and how results are paced and exported. The parsing, counting, comparing,
 * classifying and CSV tests work on literal text and hand-built hops. The RedirectCheckTest tests
 * send real requests to a loopback server that SetUp starts, so their chains come from actual
 * responses. The pacer test replaces real time with a manual clock shared between the pacer and
 * the test, so slots open when the test advances it.
 */
#include <gtest/gtest.h>

#include <array>
#include <future>
#include <mutex>

#include "Support/FixtureServer.h"
#include "Support/ManualClock.h"
#include "Support/RedirectFixtureSite.h"
#include "TalvixCore/Insights/SiteReports/Pacer.h"
#include "TalvixCore/Insights/SiteReports/RedirectMap.h"
#include "TalvixCore/Web/HTTPClient/HTTPClient.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {
namespace {

using Verdict = RedirectMap::Verdict;

// Expected values pass through the same normalizer as parsed ones, so comparisons do not depend on
// spelling. The text must be a valid address, because value() throws when normalizing yields
// nothing.
URL address(const std::string& text)
{
    return URLNormalizer::normalize(text).value();
}

TEST(RedirectMapTest, ParsesEverySeparatorAndQuotedCells)
{
    // The first six lines cover space, comma, semicolon, tab, both quote characters and a new URL
    // given as a path, which is resolved against its old URL. The remaining lines are there to be
    // passed over, each for a different cause.
    const auto parsed = RedirectMap::parse("https://a.test/1 https://a.test/new-1\n"
                                           "https://a.test/2,https://a.test/new-2\r\n"
                                           "https://a.test/3;https://a.test/new-3\n"
                                           "\t https://a.test/4\thttps://a.test/new-4 \n"
                                           "\"https://a.test/5\",'https://a.test/new-5'\n"
                                           "https://a.test/6 /moved\n"
                                           "\n# a comment\n"
                                           "Old URL,New URL\n"
                                           "https://a.test/only-one\n"
                                           "a.test/no-scheme https://a.test/x\n"
                                           "https://a.test/1 https://a.test/second-wins-not\n");
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& pair : parsed.pairs)
        pairs.emplace_back(pair.from.string(), pair.to.string());
    EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{
                         {"https://a.test/1", "https://a.test/new-1"},
                         {"https://a.test/2", "https://a.test/new-2"},
                         {"https://a.test/3", "https://a.test/new-3"},
                         {"https://a.test/4", "https://a.test/new-4"},
                         {"https://a.test/5", "https://a.test/new-5"},
                         {"https://a.test/6", "https://a.test/moved"},
                     }));
    // The three are the column titles, which are no header this far down, the line with one URL
    // and the old URL without a scheme. Blank lines and comments are not counted, and neither is
    // the last line: it repeats /1, so the first target is kept and the line is merged rather than
    // skipped.
    EXPECT_EQ(parsed.skipped, 3);
    EXPECT_EQ(parsed.pairs.front().id(), "https://a.test/1");
}

TEST(RedirectMapTest, ReadsCellsAsCSVWithAHeaderRowAndCountsSkippedLinesByReason)
{
    using Skip = RedirectMap::Skip;
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        std::string name;
        std::string text;
        Pairs pairs;
        // Skipped lines by reason: only one URL, old URL without a scheme, old URL of another
        // scheme, new URL no address.
        std::array<std::int64_t, RedirectMap::skipKinds> skipped;
    };
    // The counts depend on position as well as content. "Old URL,New URL" costs nothing as the
    // first line that is neither blank nor a comment, but "old,new" after a pair adds one to the
    // second count. A first line that holds something like an address, such as
    // "a.test/1,a.test/2", is counted too, so a mistyped first pair does not vanish as a header.
    const std::vector<Case> cases = {
        {"a separator inside quotes belongs to the cell",
         "\"http://a.test/c-api,with-comma\",/c-api/\n",
         {{"http://a.test/c-api,with-comma", "http://a.test/c-api/"}},
         {0, 0, 0, 0}},
        {"a doubled quote is one quote",
         "\"https://a.test/say\"\"hi\"\"\";\"https://a.test/x; y\"\n",
         {{"https://a.test/say%22hi%22", "https://a.test/x;%20y"}},
         {0, 0, 0, 0}},
        {"text after the closing quote stays with the cell", "\"https://a.test/a\"b,/c\n",
         {{"https://a.test/ab", "https://a.test/c"}}, {0, 0, 0, 0}},
        {"column titles on the first line are a header", "Old URL,New URL\r\nhttps://a.test/1,/2\n",
         {{"https://a.test/1", "https://a.test/2"}}, {0, 0, 0, 0}},
        {"quoted titles after a comment", "# map\n\"source\";\"target\"\nhttps://a.test/1;/2\n",
         {{"https://a.test/1", "https://a.test/2"}}, {0, 0, 0, 0}},
        {"a first line with an address is no header", "a.test/1,a.test/2\nhttps://a.test/1,/2\n",
         {{"https://a.test/1", "https://a.test/2"}}, {0, 1, 0, 0}},
        {"titles further down are a skipped line", "https://a.test/1,/2\nold,new\n",
         {{"https://a.test/1", "https://a.test/2"}}, {0, 1, 0, 0}},
        {"relative old paths", "/c-api/,/c-api/x\n/b,/c\n/d,/e\n", {}, {0, 3, 0, 0}},
        {"every reason", "https://a.test/only\nmailto:a@a.test,/x\nhttps://a.test/1,http://\n/x,/y\n", {},
         {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = RedirectMap::parse(c.text);
        Pairs pairs;
        for (const auto& pair : parsed.pairs)
            pairs.emplace_back(pair.from.string(), pair.to.string());
        EXPECT_EQ(pairs, c.pairs);
        EXPECT_EQ(parsed.why.byReason, c.skipped);
        // The total must equal the four reasons added up, so a line can neither be skipped without
        // a reason nor be counted under two.
        EXPECT_EQ(parsed.skipped, c.skipped[0] + c.skipped[1] + c.skipped[2] + c.skipped[3]);
    }
}

// Every skipped line is counted and, up to the listed number, kept with its line number as an
// editor counts it; a repeated old address is merged into its first line and counted.
TEST(RedirectMapTest, SkippedLinesAreListedWithTheirNumbersAndRepeatsCounted)
{
    using Skip = RedirectMap::Skip;
    std::string map = "https://a.test/1,/new-1\r\n/a,/b\r\n\r\n/c,/d\nhttps://a.test/2,/new-2\n"
                      "https://a.test/1,/elsewhere\n";
    for (int page = 3; page <= 9; ++page)
        map += "https://a.test/" + std::to_string(page) + ",/new\n";
    map += "https://a.test/only\n/e,/f\nhttps://a.test/2,/new-2\n";
    const auto parsed = RedirectMap::parse(map);
    EXPECT_EQ(parsed.pairs.size(), 9u);
    EXPECT_EQ(parsed.skipped, 4);
    EXPECT_EQ(parsed.why.total, 4);
    EXPECT_EQ(parsed.why.first, (std::vector<RedirectMap::SkippedLine>{{2, Skip::oldIsPath, "/a,/b"},
                                                                       {4, Skip::oldIsPath, "/c,/d"},
                                                                       {14, Skip::oneAddress, "https://a.test/only"},
                                                                       {15, Skip::oldIsPath, "/e,/f"}}));
    EXPECT_EQ(parsed.merged, 2);
    EXPECT_EQ(parsed.pairs[0].to.string(), "https://a.test/new-1"); // the first line of an old address wins

    // A long map keeps the first lines only, and counts them all.
    std::string relative;
    for (int line = 1; line <= 25; ++line)
        relative += "/old-" + std::to_string(line) + ",/new\n";
    const auto many = RedirectMap::parse(relative);
    EXPECT_EQ(many.why.total, 25);
    EXPECT_EQ(many.why.byReason[static_cast<std::size_t>(Skip::oldIsPath)], 25);
    ASSERT_EQ(many.why.first.size(), RedirectMap::skippedLinesListed);
    // All 25 lines are skipped, starting with the first, so the last entry kept has a line number
    // equal to the limit. This also shows that the list holds the earliest lines and not the
    // latest.
    EXPECT_EQ(many.why.first.back().line, static_cast<std::int64_t>(RedirectMap::skippedLinesListed));
}

TEST(RedirectMapTest, TheRateIsLocalOnlyWhenEveryOldAddressIs)
{
    // Runs the whole path from text to rate: parse the pairs, ask whether they are all local, then
    // look up the rate. One remote old address is enough to bring 50 down to 10, and an empty map
    // gets 10 as well, so having no pairs does not count as being local.
    const auto rate = [](const std::string& text) {
        return RedirectMap::rateFor(RedirectMap::allLocal(RedirectMap::parse(text).pairs));
    };
    EXPECT_EQ(rate("http://127.0.0.1:8741/a,/b\nhttp://localhost/c,/d\n"), 50);
    EXPECT_EQ(rate("http://127.0.0.1:8741/a,/b\nhttps://a.example/c,/d\n"), 10);
    EXPECT_EQ(rate(""), 10);
}

TEST(RedirectMapTest, EveryLineBreakEndsALine)
{
    // The breaks in order are U+0085, U+2028, U+2029, a vertical tab followed by a form feed, and
    // a lone carriage return. The empty line between the tab and the feed is not counted as
    // skipped. The bytes are chosen to catch careless matching: U+2027 shares its first two bytes
    // with U+2028, and the é in the fifth address ends in the same byte as U+2029.
    const auto parsed =
        RedirectMap::parse("https://a.test/1 /x\xC2\x85https://a.test/2 /y\xE2\x80\xA8https://a.test/3 /z"
                           "\xE2\x80\xA9https://a.test/4 /w\x0B\x0Chttps://a.test/caf\xC3\xA9 /v\r"
                           "https://a.test/5 /u\xE2\x80\xA7 https://a.test/6 /t");
    std::vector<std::string> from;
    for (const auto& pair : parsed.pairs)
        from.push_back(pair.from.string());
    // There are five pairs plus /5, and no /6: without a break before it, that address is a third
    // cell on the line of /5, and cells after the second are ignored.
    EXPECT_EQ(from, (std::vector<std::string>{"https://a.test/1", "https://a.test/2", "https://a.test/3",
                                              "https://a.test/4", "https://a.test/caf%C3%A9", "https://a.test/5"}));
    EXPECT_EQ(parsed.pairs.back().to.string(), "https://a.test/u%E2%80%A7"); // U+2027 is no line break
    EXPECT_EQ(parsed.skipped, 0);
}

TEST(RedirectMapTest, CountingWithACacheCountsWhatParsingFinds)
{
    // Each text is an edit of the one before, as when someone types in a field. The second repeats
    // "not a pair", so a line cached once must still count twice, and it gives /1 a second target,
    // which must count as merged. The empty text checks that nothing is carried over from earlier
    // edits.
    const std::vector<std::string> edits = {
        "https://a.test/1 /x\nnot a pair\n\n# note\nhttps://a.test/2 /y\n",
        "https://a.test/1 /x\nnot a pair\nnot a pair\nhttps://a.test/2 /y\nhttps://a.test/1 /again\n",
        "https://a.test/2 /y\nhttps://a.test/1 /x2\n",
        "",
        "https://a.test/2 /y\r\nhttps://a.test/2 /z",
    };
    // One cache serves the whole loop on purpose: with a new one per text, stale entries could not
    // show up as wrong counts.
    RedirectMap::LineCache cache;
    for (const auto& text : edits) {
        const auto parsed = RedirectMap::parse(text);
        const auto counts = RedirectMap::count(text, cache);
        EXPECT_EQ(counts.pairs, static_cast<std::int64_t>(parsed.pairs.size())) << text;
        EXPECT_EQ(counts.skipped, parsed.skipped) << text;
        EXPECT_EQ(counts.why, parsed.why) << text;
        EXPECT_EQ(counts.merged, parsed.merged) << text;
        EXPECT_EQ(counts.allLocal, RedirectMap::allLocal(parsed.pairs)) << text;
        EXPECT_LE(cache.size(), 4u) << text; // only the latest text's distinct lines stay
    }
    // The last text has two lines for the same old address. Both stay cached, since entries stand
    // for distinct lines and not for pairs.
    EXPECT_EQ(cache.size(), 2u);
}

TEST(RedirectMapTest, SameAddressRule)
{
    // Host case, the default port of the scheme and the fragment make no difference. Scheme, other
    // ports, path case, a trailing slash and even an empty query do. Text that is no address still
    // equals itself.
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"https://a.test/x", "https://A.TEST/x", true},   {"https://a.test/x", "https://a.test:443/x", true},
        {"http://a.test/x", "http://a.test:80/x", true},  {"https://a.test/x", "https://a.test:8443/x", false},
        {"https://a.test/x", "https://a.test/x/", false}, {"https://a.test/x", "https://a.test/X", false},
        {"https://a.test/x?", "https://a.test/x", false}, {"https://a.test/x?a=1", "https://a.test/x?a=1#top", true},
        {"https://a.test/x", "http://a.test/x", false},   {"not an address", "not an address", true},
        {"not an address", "https://a.test/", false},
    };
    for (const auto& [a, b, same] : cases)
        EXPECT_EQ(RedirectMap::same(a, b), same) << a << " | " << b;
}

TEST(RedirectMapTest, ClassifiesChainsInRuleOrder)
{
    const auto expected = address("https://a.test/new");
    using Hops = std::vector<RedirectMap::Hop>;
    // Several rows fit more than one verdict, and the order of the rules decides. The looped flag
    // wins even over a chain that ends with 200 at the expected address. A chain whose last hop is
    // still a 301 is a loop without the flag. One temporary hop outranks the number of hops, so
    // 301, 302, 200 is temporary while 301, 308, 200 is a chain. A 404 at the expected address
    // without any redirect is notRedirected, not targetError.
    const std::vector<std::tuple<Hops, bool, Verdict>> cases = {
        {{}, false, Verdict::failed},
        {{{"https://a.test/old", 301}, {"https://a.test/new", 200}}, true, Verdict::loop},
        {{{"https://a.test/old", 301}}, false, Verdict::loop},
        {{{"https://a.test/new", 200}}, false, Verdict::correct},
        {{{"https://a.test/old", 200}}, false, Verdict::notRedirected},
        {{{"https://a.test/new", 404}}, false, Verdict::notRedirected},
        {{{"https://a.test/old", 301}, {"https://a.test/other", 200}}, false, Verdict::elsewhere},
        {{{"https://a.test/old", 301}, {"https://a.test/new", 500}}, false, Verdict::targetError},
        {{{"https://a.test/old", 307}, {"https://a.test/new", 200}}, false, Verdict::temporary},
        {{{"https://a.test/old", 301}, {"https://a.test/mid", 302}, {"https://a.test/new", 200}},
         false,
         Verdict::temporary},
        {{{"https://a.test/old", 301}, {"https://a.test/mid", 308}, {"https://a.test/new", 200}},
         false,
         Verdict::chain},
        {{{"https://a.test/old", 308}, {"https://a.test/new", 200}}, false, Verdict::correct},
    };
    for (const auto& [hops, looped, verdict] : cases) {
        EXPECT_EQ(RedirectMap::classify(hops, expected, looped), verdict) << hops.size() << " hops";
    }
    EXPECT_EQ(toString(Verdict::notRedirected), "Doesn\u2019t redirect");
    // Reading a verdict back needs the exact text: a different first letter gives nullopt and not
    // a near match.
    EXPECT_EQ(fromString<Verdict>("Redirects somewhere else"), Verdict::elsewhere);
    EXPECT_EQ(fromString<Verdict>("redirects somewhere else"), std::nullopt);
    EXPECT_TRUE(isOK(Verdict::correct));
    EXPECT_TRUE(isWarning(Verdict::chain) && isWarning(Verdict::temporary) && !isWarning(Verdict::loop));
}

RedirectMap::Result result(const std::string& from, const std::string& to, std::vector<RedirectMap::Hop> hops,
                           Verdict verdict, std::optional<std::string> error = std::nullopt)
{
    return {{address(from), URLNormalizer::normalize(to, address(from)).value()}, std::move(hops), verdict, error};
}

TEST(RedirectMapTest, CsvFollowsTheLinesOfTheTextAndQuotesEveryCell)
{
    const std::string header = "Old URL,Expected URL,Final URL,Final status,Redirects,Chain,Verdict,Error\n";
    EXPECT_EQ(RedirectMap::csv("https://a.test/1 /x", {}), header);

    const std::string text = "https://a.test/1 /one\nhttps://a.test/2,https://b.test/two\nhttps://a.test/3 /three\n";
    // Arrival order: the slow first pair came last; the third pair's old address is no longer in
    // the text it is exported with, so it counts as line 0 and keeps its place among line 0.
    const std::vector<RedirectMap::Result> results = {
        result("https://a.test/2", "https://b.test/two",
               {{"https://a.test/2", 301}, {"https://b.test/2\"q", 302}, {"https://b.test/two", 200}},
               Verdict::temporary),
        result("https://a.test/gone", "/x", {}, Verdict::failed, "Stopped, \"early\"\nfor now"),
        result("https://a.test/1", "/one", {{"https://a.test/1", 404}}, Verdict::notRedirected),
    };
    // /3 is in the text but has no result, so it gets no row. Redirects is one less than the hops,
    // here 3 hops and 2 redirects, and stays 0 when there are none. Quotes inside a cell are
    // doubled, and the line break in the error stays inside its quoted cell.
    EXPECT_EQ(
        RedirectMap::csv(text, results),
        header +
            "\"https://a.test/gone\",\"https://a.test/x\",\"\",\"\",\"0\",\"\",\"Couldn\u2019t be fetched\","
            "\"Stopped, \"\"early\"\"\nfor now\"\n"
            "\"https://a.test/1\",\"https://a.test/one\",\"https://a.test/1\",\"404\",\"0\",\"404 "
            "https://a.test/1\",\"Doesn\u2019t redirect\",\"\"\n"
            "\"https://a.test/2\",\"https://b.test/two\",\"https://b.test/two\",\"200\",\"2\",\"301 "
            "https://a.test/2 \u2192 302 https://b.test/2\"\"q \u2192 200 https://b.test/two\",\"Lands on the new URL "
            "with a temporary redirect\",\"\"\n");
}

// A small site with one route per verdict.
class RedirectCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::serveRedirectRoutes(server);
        server.start();
    }

    // Both paths become full addresses on the fixture's own server, so this is usable once SetUp
    // has run. The default stop token belongs to no source and therefore never asks for a stop.
    RedirectMap::Result check(const std::string& from, const std::string& to, std::stop_token stop = {})
    {
        const RedirectMap::Pair pair{address(server.url(from)), address(server.url(to))};
        return RedirectMap::check(pair, client, nullptr, stop);
    }

    test::FixtureServer server;
    // Declared after the server, so it is destroyed first, while the server object still exists.
    HTTPClient client{5, "Kelmar test"};
};

TEST_F(RedirectCheckTest, GivesEveryVerdictAgainstTheLoopbackSite)
{
    struct Case {
        const char* from;
        const char* to;
        Verdict verdict;
        std::size_t hops;
    };
    // /f appears twice: the same page is correct when the old address is itself the expected one,
    // and notRedirected otherwise. /j0 and /i0 mark the limit on length: ten hops that end at the
    // target are a chain, while /i0 has ten on record without arriving and counts as a loop.
    const std::vector<Case> cases = {
        {"/a", "/a-new", Verdict::correct, 2},
        {"/b", "/b-new", Verdict::chain, 3},
        {"/c", "/c-new", Verdict::temporary, 3},
        {"/d", "/d-new", Verdict::targetError, 2},
        {"/e", "/e-new", Verdict::elsewhere, 2},
        {"/f", "/f-new", Verdict::notRedirected, 1},
        {"/f", "/f", Verdict::correct, 1},
        {"/h", "/h-new", Verdict::loop, 1},
        {"/i0", "/i10", Verdict::loop, 10},
        {"/j0", "/j9", Verdict::chain, 10},
        {"/k", "/k-new", Verdict::loop, 1},
        {"/m", "/m-new", Verdict::elsewhere, 2},
        {"/missing", "/x", Verdict::notRedirected, 1},
    };
    for (const auto& c : cases) {
        const auto result = check(c.from, c.to);
        EXPECT_EQ(result.verdict, c.verdict) << c.from;
        EXPECT_EQ(result.hops.size(), c.hops) << c.from;
        // Even a loop or an error status leaves the error empty; that field is for checks that
        // could not be carried out.
        EXPECT_EQ(result.error, std::nullopt) << c.from;
    }
    const auto correct = check("/a", "/a-new");
    EXPECT_EQ(correct.hops, (std::vector<RedirectMap::Hop>{{server.url("/a"), 301}, {server.url("/a-new"), 200}}));
    EXPECT_EQ(correct.redirects(), 1);
    EXPECT_EQ(correct.finalURL(), server.url("/a-new"));
}

TEST_F(RedirectCheckTest, FailuresAndStopsBecomeFailedResults)
{
    // The stop is requested before the check starts, so /a, which otherwise gives correct, must
    // come back as failed with no hop recorded.
    std::stop_source stopped;
    stopped.request_stop();
    const auto halted = check("/a", "/a-new", stopped.get_token());
    EXPECT_EQ(halted.verdict, Verdict::failed);
    EXPECT_EQ(halted.error, "Stopped");
    EXPECT_TRUE(halted.hops.empty());

    // Starting the server gives a real loopback address, and stopping it leaves nothing listening
    // there. The address has to be taken in between. The message comes from the failed connection,
    // so the test asks just for some text.
    test::FixtureServer closed;
    closed.start();
    const auto gone = closed.url("/old");
    closed.stop();
    const auto failed = RedirectMap::check({address(gone), address(gone + "-new")}, client, nullptr);
    EXPECT_EQ(failed.verdict, Verdict::failed);
    ASSERT_TRUE(failed.error.has_value());
    EXPECT_FALSE(failed.error->empty());
    EXPECT_EQ(failed.finalURL(), std::nullopt);
    EXPECT_EQ(failed.redirects(), 0);
}

TEST_F(RedirectCheckTest, CheckAllHandsOverEveryResult)
{
    std::vector<RedirectMap::Pair> pairs;
    for (auto [from, to] : {std::pair{"/a", "/a-new"}, std::pair{"/b", "/b-new"}, std::pair{"/f", "/f-new"}}) {
        pairs.push_back({address(server.url(from)), address(server.url(to))});
    }
    // Zero connections must still check all three pairs, with the same verdicts as two.
    for (int connections : {0, 2}) {
        std::mutex mutex;
        std::map<std::string, Verdict> verdicts;
        RedirectMap::checkAll(pairs, "Kelmar test", 50, connections, [&](const RedirectMap::Result& result) {
            // The lock keeps the map intact if results arrive on several threads. The comparison
            // below reads it without one, which relies on checkAll returning after its last
            // callback.
            const std::lock_guard lock(mutex);
            verdicts[result.id()] = result.verdict;
        });
        EXPECT_EQ(verdicts, (std::map<std::string, Verdict>{{server.url("/a"), Verdict::correct},
                                                            {server.url("/b"), Verdict::chain},
                                                            {server.url("/f"), Verdict::notRedirected}}))
            << connections;
    }
    // Unlike a single check, which reports "Stopped" as a failed result, a run stopped beforehand
    // hands over nothing.
    std::stop_source stopped;
    stopped.request_stop();
    int handed = 0;
    RedirectMap::checkAll(
        pairs, "Kelmar test", 50, 2, [&](const RedirectMap::Result&) { ++handed; }, stopped.get_token());
    EXPECT_EQ(handed, 0);
}

TEST(PacerTest, CallersTakeSlotsOneGapApartOnTheMonotonicClock)
{
    auto clock = std::make_shared<test::ManualClock>();
    Pacer pacer(10, clock);
    EXPECT_DOUBLE_EQ(pacer.gap(), 0.1);
    // Nobody advances the clock yet, so this call would hang if the first slot were not free at
    // once.
    pacer.wait(); // the first slot is now
    std::vector<std::future<double>> waits;
    // The callers start one at a time, and the next waits until the clock reports the previous one
    // asleep. That fixes who holds which slot: the first gets 0.1 and the second 0.2. Started
    // together, they could take the slots in either order.
    for (int caller = 0; caller < 2; ++caller) {
        waits.push_back(std::async(std::launch::async, [&] {
            pacer.wait();
            return clock->elapsed();
        }));
        ASSERT_TRUE(clock->waitForSleepers(caller + 1));
    }
    // One gap frees one caller. Its future is read before the clock moves again, because the
    // caller reports the time at which it woke. The 20 ms are real time, in which the second
    // caller must stay asleep.
    clock->advanceSeconds(0.1);
    EXPECT_NEAR(waits[0].get(), 0.1, 1e-9);
    EXPECT_EQ(waits[1].wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    clock->advanceSeconds(0.1);
    EXPECT_NEAR(waits[1].get(), 0.2, 1e-9);

    // A rate of 0 means no pacing: the gap is 0 and both waits return although the clock stands
    // still.
    Pacer unpaced(0, clock);
    unpaced.wait();
    unpaced.wait();
    EXPECT_EQ(unpaced.gap(), 0);
}

} // namespace
} // namespace talvix
