/*
 * Checks the speed check without a network or a browser: the pure steps that judge a typed address
 * and the page's first answer, and the reduction of several timed loads to one outcome. Small
 * builders make pages and loads from a few numbers, and tables of cases run through the code under
 * test. The reduction tests follow the data's path: loads are sorted, one is chosen to represent
 * them, and its frames, reading and byte counts feed the advice input and then the result. The
 * tests share no state beyond these builders.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Analysis/Speed/SpeedCheckSteps.h"
#include "TalvixCore/Analysis/Speed/SpeedReduction.h"

#include "Support/EnglishLocale.h"

#include <cmath>

namespace talvix {
namespace {

// The parse result is dereferenced unchecked, so pass only literals that are known to parse.
URL url(std::string_view text)
{
    return *URL::parse(text);
}

// An empty type leaves the content-type header out altogether, which is a different case from a
// header without a usable value. Passing nullopt as ttfb stands for an answer whose server time is
// unknown.
SpeedFiles::Page page(std::string_view address, int status, std::string type, std::optional<double> ttfb = 0.2)
{
    SpeedFiles::Page page;
    page.url = url(address);
    page.result.url = page.url;
    page.result.status = status;
    if (!type.empty()) page.result.headers["content-type"] = type;
    page.result.ttfb = ttfb;
    return page;
}

TEST(SpeedCheckSteps, TypedAddress)
{
    // The curly apostrophe is part of the expected text, as the comparison is exact.
    const std::string full = "Enter a page\u2019s full address, such as https://a.test/.";
    const std::string other = "Enter a page on a.test. To check another website, open its project first.";
    // Accepted addresses come back normalised: a missing scheme becomes https while a typed http
    // stays, the host is lowercased, the fragment goes and an empty path becomes a slash. The www
    // host counts as a.test, but a host that merely begins with a.test does not.
    const struct {
        const char* typed;
        std::string expected; // the address, or the problem
    } cases[] = {
        {"  https://a.test/pricing \n", "https://a.test/pricing"},
        {"a.test/about", "https://a.test/about"},
        {"http://WWW.A.test/x#part", "http://www.a.test/x"},
        {"https://A.TEST", "https://a.test/"},
        {"https://b.test/", other},
        {"https://a.test.evil.test/", other},
        {"", full},
        {" \n\t", full},
        {"https://", full},
        {"mailto:someone@a.test", full},
    };
    for (const auto& c : cases) {
        const auto got = SpeedCheckSteps::address(c.typed, "a.test");
        // The answer holds either a URL or a problem text. Flattening both to a string lets one
        // expected column cover the two outcomes.
        const std::string text = std::holds_alternative<URL>(got) ? std::get<URL>(got).string() : std::get<std::string>(got);
        EXPECT_EQ(text, c.expected) << c.typed;
    }
}

TEST(SpeedCheckSteps, FirstAnswer)
{
    // The pairs pin the order of the checks and their edges. 399 passes and 400 fails, and a 503
    // PDF is reported by its status, not its type. A missing type is accepted, yet a lone
    // semicolon is refused as "a file". For ";; text/plain" the first non-empty piece is used with
    // its leading space, hence the two spaces in the message.
    const struct {
        SpeedFiles::Page page;
        std::optional<std::string> problem;
    } cases[] = {
        {page("https://a.test/", 200, "text/html; charset=utf-8"), std::nullopt},
        {page("https://www.a.test/", 399, ""), std::nullopt},
        {page("https://a.test/", 400, "text/html"), "The page answered HTTP 400, so there\u2019s nothing to time."},
        {page("https://a.test/", 503, "application/pdf"), "The page answered HTTP 503, so there\u2019s nothing to time."},
        {page("https://b.test/landing", 200, "text/html"),
         "This address redirects to another website: https://b.test/landing"},
        {page("https://a.test/f", 200, "application/pdf"), "This address isn\u2019t a web page. It\u2019s application/pdf."},
        {page("https://a.test/f", 200, "image/png; q=1"), "This address isn\u2019t a web page. It\u2019s image/png."},
        {page("https://a.test/f", 200, ";; text/plain"), "This address isn\u2019t a web page. It\u2019s  text/plain."},
        {page("https://a.test/f", 200, ";"), "This address isn\u2019t a web page. It\u2019s a file."},
        {page("https://a.test/f", 200, "application/xhtml+xml"), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpeedCheckSteps::pageProblem(c.page, "a.test"), c.problem)
            << c.page.url.string() << " " << c.page.result.contentType();
    }
}

TEST(SpeedCheckSteps, ReachableAddress)
{
    const LocalStandIn::Site site{"a.test", url("http://127.0.0.1:8080/")};
    EXPECT_EQ(SpeedCheckSteps::reachable(url("https://a.test/p?q=1"), std::nullopt).string(), "https://a.test/p?q=1");
    EXPECT_EQ(SpeedCheckSteps::reachable(url("https://a.test/p?q=1"), site).string(), "http://a.test/p?q=1");
    EXPECT_EQ(SpeedCheckSteps::reachable(url("https://b.test/"), site).string(), "https://b.test/");
}

// Timings are in seconds but the reading's main time is in milliseconds, hence the factor of 1000.
// The tag serves as a label, so a test can tell which load was picked.
SpeedLoad load(double main, std::string tag = {})
{
    SpeedLoad load;
    load.timings = SpeedTimings{0.1, main / 2, main, main, 0, 0, main * 2};
    load.reading.main = SpeedReading::Main{main * 1000, std::move(tag), "", "", false};
    return load;
}

TEST(SpeedReduction, SortsAndTakesTheMiddleLoad)
{
    // The representative is a real load, while the timings are medians, so the two can differ.
    // With loads of 3 and 1 the faster one represents them, yet the main time is (1 + 3) / 2 = 2.
    // Equal times need a stable sort, or "second" would not reliably be in the middle.
    const struct {
        const char* name;
        std::vector<SpeedLoad> loads;
        std::string representative;
        double main;
    } cases[] = {
        {"the middle of three", {load(3, "slow"), load(1, "fast"), load(2, "middle")}, "middle", 2},
        {"the faster of two", {load(3, "slow"), load(1, "fast")}, "fast", 2},
        {"the only one", {load(4, "only")}, "only", 4},
        {"equal times keep their order", {load(2, "first"), load(2, "second"), load(2, "third")}, "second", 2},
    };
    for (const auto& c : cases) {
        const auto reduced = SpeedReduction::of(c.loads);
        ASSERT_TRUE(reduced) << c.name;
        EXPECT_EQ(reduced->representative().reading.main->tag, c.representative) << c.name;
        EXPECT_DOUBLE_EQ(reduced->timings().main, c.main) << c.name;
        EXPECT_TRUE(std::is_sorted(reduced->loads().begin(), reduced->loads().end(),
                                   [](const auto& a, const auto& b) { return a.timings.main < b.timings.main; }))
            << c.name;
    }
    // Without loads there is no reduction, so callers have to test the result before using it.
    EXPECT_FALSE(SpeedReduction::of({}));
}

TEST(SpeedReduction, Filmstrip)
{
    // A single load is its own representative and its own median, so the film depends only on the
    // timings and pictures passed in.
    const auto frames = [](SpeedTimings timings, std::vector<SpeedFrame> pictures) {
        SpeedLoad only;
        only.timings = timings;
        only.frames = std::move(pictures);
        return SpeedReduction::of({only})->filmstrip();
    };
    // The end is the later of first and main, or 1.5 × main when the load ended later than main.
    const std::vector<SpeedFrame> pictures{{0.05, "a"}, {0.45, "b"}, {1.0, "c"}};
    const auto film = frames({0, 0.3, 0.8, 0, 0, 0, 2.0}, pictures); // end 1.2: steps of 0.2
    ASSERT_EQ(film.size(), 8u);
    // A frame shows the latest picture taken by its time. At 0.4 that is still "a", since "b"
    // comes at 0.45; at 1.0 "c" already counts because its time is equal.
    const std::vector<std::string> expected{"a", "a", "b", "b", "c", "c", "c", "c"};
    for (std::size_t i = 0; i < film.size(); ++i) {
        EXPECT_NEAR(film[i].at, 0.2 * static_cast<double>(i + 1), 1e-9) << i;
        EXPECT_EQ(film[i].jpeg, expected[i]) << i;
    }
    // Eight steps of 0.2 end at 1.6 here too, so different ends can share the same step.
    EXPECT_NEAR(frames({0, 0.3, 0.8, 0, 0, 0, 0.9}, pictures).back().at, 1.6, 1e-9); // end 0.9
    EXPECT_NEAR(frames({0, 1.0, 0.8, 0, 0, 0, std::nullopt}, pictures).back().at, 1.6, 1e-9); // end 1.0: first wins
    // Before the first picture the first one stands in; no pictures leave every frame empty.
    EXPECT_EQ(frames({0, 0.3, 0.8, 0, 0, 0, 2.0}, {{0.5, "late"}}).front().jpeg, "late");
    for (const auto& frame : frames({0, 0.3, 0.8, 0, 0, 0, 2.0}, {}))
        EXPECT_TRUE(frame.jpeg.empty());
}

TEST(SpeedReduction, ServerTime)
{
    // The lower known time wins, whichever request it came from.
    const struct {
        std::optional<double> first;
        std::optional<double> second;
        std::optional<double> server;
    } cases[] = {
        {0.3, 0.2, 0.2},
        {0.2, 0.3, 0.2},
        {0.3, std::nullopt, 0.3},
        // Unknown stays unknown: a missing first time does not read as an instant answer.
        {std::nullopt, 0.4, 0.4},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    // The -1 only marks an unknown time in the failure message; it never reaches the code under
    // test.
    for (const auto& c : cases)
        EXPECT_EQ(SpeedReduction::serverTime(c.first, c.second), c.server)
            << c.first.value_or(-1) << " " << c.second.value_or(-1);
}

TEST(SpeedReduction, AdviceInputAndResult)
{
    SpeedLoad fast = load(1.0);
    fast.reading.main = SpeedReading::Main{1000, "IMG", "https://a.test/hero.jpg", "", false};
    fast.reading.resources.resize(11);
    fast.hostBytes = {{"a.test", 9000}, {"cdn.test", 1000}};
    fast.offset = 0.25;
    fast.slowed = true;
    // The first answer lacks a server time, so the 0.4 expected below can only come from the
    // second.
    auto first = page("https://a.test/final", 200, "text/html", std::nullopt);
    first.redirects = {"https://a.test/start"};
    // The explicit length counts bytes: the accented letter takes two and the lone 0xFF one. That
    // last byte is not valid UTF-8, and the advice input has to carry U+FFFD in its place while
    // keeping the accented letter.
    first.result.data = std::string("caf\xC3\xA9 \xFF!", 8);
    const auto second = page("https://a.test/final", 200, "text/html", 0.4);
    // The slower load goes in first, so the fast one represents the pair only if sorting took
    // place. The reading, host bytes and offset checked below are the fast load's.
    const auto reduced = *SpeedReduction::of({load(3.0), fast});
    std::vector<SpeedFile> files{SpeedFile("https://a.test/final", "page"), SpeedFile("https://a.test/x.js", "script")};
    files[0].bytes = 300;
    files[1].bytes = 200;
    const LocalStandIn::Site site{"a.test", url("http://127.0.0.1:9999/")};

    const auto input = reduced.adviceInput(first, second, files, SpeedDevice::desktop, site);
    EXPECT_EQ(input.page, "http://a.test/final");
    EXPECT_EQ(input.device, SpeedDevice::desktop);
    EXPECT_EQ(input.timings, reduced.timings());
    EXPECT_EQ(input.reading, fast.reading);
    EXPECT_EQ(input.files, files);
    EXPECT_EQ(input.html, "caf\xC3\xA9 \xEF\xBF\xBD!");
    EXPECT_EQ(input.redirects, first.redirects);
    EXPECT_EQ(input.hostBytes, fast.hostBytes);
    EXPECT_EQ(input.offset, 0.25);
    EXPECT_EQ(input.server, 0.4);
    EXPECT_EQ(reduced.adviceInput(first, std::nullopt, files, SpeedDevice::desktop, std::nullopt).server, std::nullopt);

    const SpeedAdvice advice(input);
    const auto result = reduced.result(url("https://a.test/start"), SpeedDevice::desktop, Date::fromReferenceSeconds(5),
                                       files, advice);
    EXPECT_EQ(result.url, "https://a.test/start");
    EXPECT_EQ(result.loads, 2);
    EXPECT_EQ(result.mainContent, "https://a.test/hero.jpg");
    // The count comes from the reading, 11 resources plus one, and not from the two entries in the
    // file list.
    EXPECT_EQ(result.files, 12);
    EXPECT_EQ(result.bytes, 10000); // what the link carried
    EXPECT_TRUE(result.slowed);
    EXPECT_EQ(result.score, reduced.timings().score(SpeedDevice::desktop));
    EXPECT_EQ(result.frames.size(), 8u);
    EXPECT_EQ(result.suggestions, advice.suggestions);

    // When the load was not slowed, the bytes are the sum of the file list, 300 + 200 = 500, even
    // though the host bytes still add up to 10000.
    SpeedLoad local = fast;
    local.slowed = false;
    // With no address for the main element, its text names the main content instead.
    local.reading.main = SpeedReading::Main{1000, "H1", "", "Welcome", false};
    const auto unslowed = SpeedReduction::of({local})->result(url("https://a.test/"), SpeedDevice::mobile,
                                                              Date::fromReferenceSeconds(5), files, advice);
    EXPECT_EQ(unslowed.bytes, 500); // the re-checked files
    EXPECT_EQ(unslowed.mainContent, "Welcome");
    // Only the reading loses its main element. The timings keep their main time, so the load still
    // reduces and the name is simply empty.
    local.reading.main.reset();
    EXPECT_EQ(SpeedReduction::of({local})->result(url("https://a.test/"), SpeedDevice::mobile, {}, files, advice).mainContent,
              "");
}

} // namespace
} // namespace talvix
