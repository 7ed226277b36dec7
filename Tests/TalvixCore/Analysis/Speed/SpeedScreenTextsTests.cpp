/*
 * Pins the wording and display choices of the speed screen: which block shows, how a result is
 * summed up, how values, frame times and savings are rounded, and which frame carries a marker.
 * The functions under T are called directly with plain values. Locales and, for dates, the time
 * zone are passed in, so separators and clock style don't depend on the machine. Tests that need a
 * whole result start from one helper and change just the fields they are about, so its defaults
 * are part of several expected strings.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"

#include "Support/EnglishLocale.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix {
namespace {

namespace T = SpeedScreenTexts;
using test::englishLocale;

// The defaults decide the expected summary text: 3 loads read "Middle of 3 loads", and 12 files
// with 345,678 bytes read "12 files, 346 KB". Changing one here changes those lines.
SpeedResult result(std::string url, SpeedDevice device, std::string id = "A")
{
    SpeedResult r;
    r.id = std::move(id);
    r.url = std::move(url);
    r.device = device;
    r.loads = 3;
    r.files = 12;
    r.bytes = 345'678;
    r.slowed = true;
    // Has to be set for a finished load; when it is empty, summary() adds the note that something
    // was still loading.
    r.timings.loaded = 4;
    return r;
}

TEST(SpeedScreenTexts, StateBlockShownAndOthers)
{
    // The flags are ranked and the first one set wins, so progress hides a failure or a result
    // that is there at the same time.
    EXPECT_EQ(T::block(true, true, true), T::Block::progress);
    EXPECT_EQ(T::block(false, true, true), T::Block::failure);
    EXPECT_EQ(T::block(false, false, true), T::Block::result);
    EXPECT_EQ(T::block(false, false, false), T::Block::intro);

    const std::optional<SpeedResult> shown = result("https://a.test/p", SpeedDevice::mobile, "S");
    // The address compared is the one inside the optional, so shown() hands back the caller's own
    // object and the pointer lives only as long as that optional.
    EXPECT_EQ(T::shown(shown, "https://a.test/p", SpeedDevice::mobile), &*shown);
    EXPECT_EQ(T::shown(shown, "https://a.test/p ", SpeedDevice::mobile), nullptr); // exactly as typed
    EXPECT_EQ(T::shown(shown, "https://a.test/", SpeedDevice::mobile), nullptr);
    EXPECT_EQ(T::shown(shown, "https://a.test/p", SpeedDevice::desktop), nullptr);
    EXPECT_EQ(T::shown(std::nullopt, "https://a.test/p", SpeedDevice::mobile), nullptr);

    std::vector<SpeedResult> saved;
    for (int i = 0; i < 20; ++i)
        saved.push_back(result("https://a.test/" + std::to_string(i), SpeedDevice::mobile, std::to_string(i)));
    EXPECT_EQ(T::others(saved, nullptr).size(), 20u);
    const auto without = T::others(saved, &saved[3]);
    ASSERT_EQ(without.size(), 19u);
    // Leaving out index 3 moves the later results up one place in unchanged order, so position 3
    // now holds id "4".
    EXPECT_EQ(without[3]->id, "4");
    const std::vector<SpeedResult> one{saved[0]};
    EXPECT_TRUE(T::others(one, &one[0]).empty());
}

TEST(SpeedScreenTexts, ScoreBandsAndWords)
{
    // The scores sit on both sides of each border: 90 is the lowest ok score and 89 the highest
    // warning, 50 the lowest warning and 49 the highest critical.
    const struct {
        int score;
        T::Band band;
        const char* verdict;
    } cases[] = {{100, T::Band::ok, "Fast"},        {90, T::Band::ok, "Fast"},
                 {89, T::Band::warning, "Needs work"}, {50, T::Band::warning, "Needs work"},
                 {49, T::Band::critical, "Slow"},   {0, T::Band::critical, "Slow"}};
    for (const auto& c : cases) {
        EXPECT_EQ(T::band(c.score), c.band) << c.score;
        EXPECT_EQ(T::verdict(c.score), c.verdict) << c.score;
    }
    // The flag makes no difference for good and fair; it matters for poor alone, which turns from
    // "Slow" into "Poor".
    for (const bool busy : {false, true}) {
        EXPECT_EQ(T::levelWord(SpeedMetricLevel::good, busy), "Good");
        EXPECT_EQ(T::levelWord(SpeedMetricLevel::fair, busy), "Needs work");
    }
    EXPECT_EQ(T::levelWord(SpeedMetricLevel::poor, false), "Slow");
    EXPECT_EQ(T::levelWord(SpeedMetricLevel::poor, true), "Poor");
    EXPECT_EQ(T::markLabel(SpeedMetricLevel::poor), "Important");
    EXPECT_EQ(T::markLabel(SpeedMetricLevel::fair), "Worth fixing");
    EXPECT_EQ(T::placeholder("a.test"), "https://a.test/");
    EXPECT_EQ(T::placeholder(""), "https:///");
    EXPECT_EQ(T::progressNote(SpeedDevice::desktop), "On a typical desktop connection.");
    EXPECT_EQ(T::progressNote(SpeedDevice::mobile),
              "On a slowed-down phone connection. Slow pages can take a minute or two.");
}

TEST(SpeedScreenTexts, SummaryLine)
{
    // The parts come in a fixed order: loads, screen and connection, date, files and size, then
    // the still-loading note. A count of 0 loads reads "1 load", just as 1 does.
    const struct {
        const char* name;
        // Applied to a fresh default result, so a case states just its difference and cannot
        // affect the next one.
        std::function<void(SpeedResult&)> change;
        const char* line;
    } cases[] = {
        {"three loads over the phone link", [](SpeedResult&) {},
         "Middle of 3 loads \u00B7 phone screen, 1.6 Mbps, 150 ms delay \u00B7 DATE \u00B7 12 files, 346 KB"},
        {"one load, one file, no bytes",
         [](SpeedResult& r) {
             r.loads = 1;
             r.files = 1;
             r.bytes = 0;
         },
         "1 load \u00B7 phone screen, 1.6 Mbps, 150 ms delay \u00B7 DATE \u00B7 1 file, 0 bytes"},
        {"no loads", [](SpeedResult& r) { r.loads = 0; r.files = 0; },
         "1 load \u00B7 phone screen, 1.6 Mbps, 150 ms delay \u00B7 DATE \u00B7 0 files, 346 KB"},
        {"full speed on a desktop, grouped files",
         [](SpeedResult& r) {
             // Without slowing, "full speed" replaces the Mbps and delay figures. Sizes use
             // decimal units, so 2,500,000 bytes are 2.5 MB.
             r.device = SpeedDevice::desktop;
             r.slowed = false;
             r.files = 1234;
             r.bytes = 2'500'000;
         },
         "Middle of 3 loads \u00B7 desktop screen, full speed \u00B7 DATE \u00B7 1,234 files, 2.5 MB"},
        {"still loading", [](SpeedResult& r) { r.timings.loaded.reset(); },
         "Middle of 3 loads \u00B7 phone screen, 1.6 Mbps, 150 ms delay \u00B7 DATE \u00B7 12 files, 346 KB \u00B7 "
         "something was still loading after a minute"},
    };
    for (const auto& c : cases) {
        auto r = result("https://a.test/", SpeedDevice::mobile);
        c.change(r);
        // The date goes in as ready text, so these lines depend on no time zone; dateText() is
        // checked on its own below.
        EXPECT_EQ(T::summary(r, "DATE", englishLocale()), c.line) << c.name;
    }
    // 5 January 2025, 15:04 UTC.
    const Date date = Date::fromUnixSeconds(1736089440);
    // The locale picks the clock: 12 hours for en_US, with a narrow no-break space before PM that
    // an ordinary space would not match, and 24 hours for en_GB.
    EXPECT_EQ(T::dateText(date, "en_US", "UTC"), "Jan 5, 2025, 3:04\u202FPM");
    EXPECT_EQ(T::dateText(date, "en_GB", "UTC"), "5 Jan 2025, 15:04");
}

TEST(SpeedScreenTexts, MetricRows)
{
    const auto& en = englishLocale();
    // Busy time comes in seconds and shows as whole milliseconds: 1.2344 s is 1234.4 ms and reads
    // "1,234 ms", while 0.0005 s is half a millisecond and rounds up to 1.
    EXPECT_EQ(T::value(SpeedMetric::busy, 0.2, en), "200 ms");
    EXPECT_EQ(T::value(SpeedMetric::busy, 1.2344, en), "1,234 ms");
    EXPECT_EQ(T::value(SpeedMetric::busy, 0.0005, en), "1 ms");
    EXPECT_EQ(T::value(SpeedMetric::jumps, 0.1, en), "0.10");
    EXPECT_EQ(T::value(SpeedMetric::jumps, 0, en), "0.00");
    // Here one decimal is kept, and 1.25, exactly halfway, goes to the even digit 1.2, unlike the
    // half millisecond above.
    EXPECT_EQ(T::value(SpeedMetric::first, 1.25, en), "1.2 s");
    EXPECT_EQ(T::value(SpeedMetric::main, 12, en), "12.0 s");
    // The limit at the end of a note is written in the same format as the metric's value: 200 ms,
    // 0.10, 2.5 s.
    EXPECT_EQ(T::rowNote(SpeedMetric::busy, SpeedDevice::mobile, en),
              "Scripts kept the page from responding to taps \u00B7 good is 200 ms or less");
    EXPECT_EQ(T::rowNote(SpeedMetric::jumps, SpeedDevice::desktop, en),
              "How much the page moves while it loads \u00B7 good is 0.10 or less");
    EXPECT_EQ(T::rowNote(SpeedMetric::main, SpeedDevice::mobile, en),
              "The largest picture or block of text appears \u00B7 good is 2.5 s or less");
    // Matched by position, so the list needs one title per metric, in the order allCases() gives
    // them.
    const char* titles[] = {"First content", "Main content", "Fills in", "Busy time", "Page jumps"};
    int index = 0;
    for (const auto metric : allCases<SpeedMetric>())
        EXPECT_EQ(T::metricTitle(metric), titles[index++]);
    EXPECT_EQ(T::mainContentTip(""), "");
    EXPECT_EQ(T::mainContentTip("https://a.test/hero.jpg"), "Main content: https://a.test/hero.jpg");
}

TEST(SpeedScreenTexts, FrameTimeLabels)
{
    const struct {
        double at;
        const char* label;
    } cases[] = {{0.5, "0.5 s"},   {0.75, "0.75 s"}, {2, "2.0 s"},     {9.9, "9.9 s"}, {10.5, "10.5 s"},
                 {12.3, "12.30 s"}, {12, "12.0 s"},  {2.25, "2.25 s"}, {0.1 + 0.1 + 0.1, "0.3 s"}};
    for (const auto& c : cases)
        EXPECT_EQ(T::timeLabel(c.at, std::locale::classic()), c.label) << c.at;
    // Frames every 0.1 s, and every 0.75 s.
    std::vector<std::string> tenths, quarters;
    // The times are running sums, so the binary error of 0.1 piles up. The eighth sum lies just
    // under 0.8 and must still read "0.8 s".
    double a = 0, b = 0;
    for (int i = 0; i < 8; ++i) {
        tenths.push_back(T::timeLabel(a += 0.1, std::locale::classic()));
        quarters.push_back(T::timeLabel(b += 0.75, std::locale::classic()));
    }
    EXPECT_EQ(tenths, (std::vector<std::string>{"0.1 s", "0.2 s", "0.3 s", "0.4 s", "0.5 s", "0.6 s", "0.7 s", "0.8 s"}));
    EXPECT_EQ(quarters,
              (std::vector<std::string>{"0.75 s", "1.5 s", "2.25 s", "3.0 s", "3.75 s", "4.5 s", "5.25 s", "6.0 s"}));
}

TEST(SpeedScreenTexts, FilmstripMarkers)
{
    const auto frames = [](std::vector<double> times) {
        std::vector<SpeedFrame> list;
        for (const double at : times)
            list.push_back({at, "x"});
        return list;
    };
    // The frame at a time is the one at its figure, which shows tenths: 0.349 s reads "0.3 s".
    std::vector<double> tenths;
    for (int k = 1; k <= 8; ++k)
        tenths.push_back(0.1 * k);
    // Comparing raw times would pick the 0.4 s frame, as 0.349 is past 0.3. Rounded to 0.3 first,
    // it lands on index 2.
    EXPECT_EQ(T::spot(frames(tenths), 0.349), 2u);
    EXPECT_EQ(T::spot(frames(tenths), 0.3), 2u);
    EXPECT_EQ(T::spot(frames(tenths), 0.36), 3u);
    EXPECT_EQ(T::spot(frames({0.5, 1.0, 1.5}), 1.04), 1u);
    // 1.06 rounds to 1.1, which no frame has, so the next later one is taken, at 1.5 s.
    EXPECT_EQ(T::spot(frames({0.5, 1.0, 1.5}), 1.06), 2u);
    EXPECT_EQ(T::spot(frames({0.75, 1.5, 2.25}), 2.23), 2u); // "2.2 s": the 2.25 s frame is the first at it
    EXPECT_EQ(T::spot(frames({0.5, 1.0}), 1.2), std::nullopt); // later than the last frame
    EXPECT_EQ(T::spot({}, 0), std::nullopt);
    // A blank picture passes the marker on to the next frame that shows something.
    const struct {
        // Tells for each frame whether it shows something; an empty list leaves the choice to the
        // time alone.
        std::vector<bool> drawn;
        double at;
        std::optional<std::size_t> expected;
    } blanks[] = {
        {{false, true, true}, 0.5, 1u},  {{false, false, true}, 0.5, 2u}, {{true, false, true}, 1.0, 2u},
        {{false, false, false}, 0.5, 0u}, {{false, true, false}, 1.5, 2u}, {{}, 0.5, 0u},
        {{false, true, true}, 1.6, std::nullopt},
    };
    // If no frame from the marked one onwards is drawn, the marker stays where the time puts it:
    // {false, true, false} at 1.5 gives index 2. A time past the last frame gets none, whatever is
    // drawn.
    for (const auto& blank : blanks)
        EXPECT_EQ(T::spot(frames({0.5, 1.0, 1.5}), blank.at, blank.drawn), blank.expected) << blank.at;
    // The arguments are this frame's index, then the indexes for first and main content. If both
    // fall on one frame they share a label; an empty index matches no frame, not even 0.
    EXPECT_EQ(T::marker(2, 2, 2), "First and main content");
    EXPECT_EQ(T::marker(1, 1, 3), "First content");
    EXPECT_EQ(T::marker(3, 1, 3), "Main content");
    EXPECT_EQ(T::marker(2, 1, 3), std::nullopt);
    EXPECT_EQ(T::marker(0, std::nullopt, std::nullopt), std::nullopt);
}

TEST(SpeedScreenTexts, SuggestionsAndPassedChecks)
{
    const auto& en = englishLocale();
    EXPECT_EQ(T::suggestionCount(0, en), "");
    EXPECT_EQ(T::suggestionCount(1, en), "1 suggestion");
    EXPECT_EQ(T::suggestionCount(2, en), "2 suggestions");
    EXPECT_EQ(T::suggestionCount(1200, en), "1,200 suggestions");
    EXPECT_EQ(T::passedCount(1, en), "1 check");
    EXPECT_EQ(T::passedCount(2, en), "2 checks");

    SpeedSuggestion timed, untimed;
    timed.seconds = 0.4;
    // One suggestion with an estimate is enough for the savings note, wherever it stands in the
    // list.
    EXPECT_EQ(T::fixesNote({untimed, timed}),
              "Biggest savings first. Savings are estimates for this connection, and they overlap, so they don\u2019t "
              "add up.");
    EXPECT_EQ(T::fixesNote({untimed}), "Most important first.");
    EXPECT_EQ(T::fixesNote({}), "Nothing to suggest. Every check on this page passed.");

    // Savings round to a tenth of a second, but the unit follows the unrounded value: 0.96 is
    // below one second and reads "about 1000 ms", while 1.04 reads "about 1.0 s".
    const struct {
        double seconds;
        const char* text;
    } savings[] = {{0.34, "about 300 ms"}, {0.96, "about 1000 ms"}, {0.04, "about 0 ms"}, {1.04, "about 1.0 s"},
                   {0.05, "about 100 ms"}, {2.35, "about 2.4 s"}};
    for (const auto& c : savings)
        EXPECT_EQ(T::saving(c.seconds, std::locale::classic()), c.text) << c.seconds;
    EXPECT_EQ(T::toggleHint(true), "Hides the details");
    EXPECT_EQ(T::toggleHint(false), "Shows how to fix it");
}

// A stored suggestion's numbers take the window's separators where they are the advice's own;
// names and the fix's code stay as stored.
TEST(SpeedScreenTexts, StoredAdviceShowsTheWindowsNumbers)
{
    const auto french = numberLocale("\u202F", ",");
    SpeedSuggestion stored;
    stored.id = "large-pictures";
    stored.title = "12 pictures are larger than they\u2019re shown";
    stored.summary = "Saves about 1.5 MB";
    stored.seconds = 2.5;
    stored.why = "Under 1500 is comfortable.";
    // The number stands between backticks, so it is code to copy; separators inside it would break
    // the header.
    stored.how = "Send `Cache-Control: max-age=31536000` for them.";
    // The name contains 2024 and 1600, which must survive as parts of a path, while the numbers in
    // the detail are converted.
    stored.items = {{"/img/2024/hero-1600.jpg", "2400 px wide, shown at 1200 \u00B7 1.5 MB \u2192 about 300 KB"}};
    const auto shown = T::shownSuggestion(stored, french);
    EXPECT_EQ(shown.id, stored.id);
    EXPECT_EQ(shown.title, stored.title);
    EXPECT_EQ(shown.summary, "Saves about 1,5 MB");
    EXPECT_EQ(shown.seconds, stored.seconds);
    EXPECT_EQ(shown.why, "Under 1\u202F500 is comfortable.");
    EXPECT_EQ(shown.how, stored.how);
    ASSERT_EQ(shown.items.size(), 1u);
    EXPECT_EQ(shown.items[0].name, stored.items[0].name);
    EXPECT_EQ(shown.items[0].detail, "2\u202F400 px wide, shown at 1\u202F200 \u00B7 1,5 MB \u2192 about 300 KB");
    // The classic locale has no grouping and uses a decimal point, as the stored text does, so
    // nothing changes.
    EXPECT_EQ(T::shownSuggestion(stored, std::locale::classic()), stored);
    EXPECT_EQ(T::shownPassed("A manageable page: 1200 elements", englishLocale()), "A manageable page: 1,200 elements");
    // A number stored with a comma in it is left alone, even where the locale would group it
    // differently.
    EXPECT_EQ(T::shownPassed("A manageable page: 1,200 elements", french), "A manageable page: 1,200 elements");
}

TEST(SpeedScreenTexts, CodeSpans)
{
    using Spans = std::vector<T::Span>;
    // Backticks switch between plain text and code, starting with plain. Empty pieces are kept, so
    // "``" gives three spans, and an unclosed backtick makes the rest code.
    EXPECT_EQ(T::spans("a`b`c"), (Spans{{"a", false}, {"b", true}, {"c", false}}));
    EXPECT_EQ(T::spans("``"), (Spans{{"", false}, {"", true}, {"", false}}));
    EXPECT_EQ(T::spans("`code to the end"), (Spans{{"", false}, {"code to the end", true}}));
    EXPECT_EQ(T::spans("plain"), (Spans{{"plain", false}}));
    EXPECT_EQ(T::spans("Add `loading=\"lazy\"` and `decoding`."),
              (Spans{{"Add ", false}, {"loading=\"lazy\"", true}, {" and ", false}, {"decoding", true}, {".", false}}));
}

TEST(SpeedScreenTexts, MethodAndEarlierRows)
{
    auto r = result("https://a.test/", SpeedDevice::desktop);
    const auto slowed = T::method(r);
    ASSERT_EQ(slowed.size(), 4u);
    EXPECT_EQ(slowed[0], "How this is measured");
    EXPECT_EQ(slowed[1], "Kelmar opens the page 3 times on this computer with an empty cache, over a connection slowed "
                         "down to match a typical desktop, and reports the middle result. Then it requests the "
                         "page\u2019s files once more to see how they\u2019re sent.");
    EXPECT_EQ(slowed[3], "It uses the Chromium engine of Qt WebEngine. Other tools use other browsers and connections, "
                         "so their numbers will differ. Compare Kelmar\u2019s results with each other.");
    r.device = SpeedDevice::mobile;
    r.loads = 1; // the paragraph names the fixed three loads, not the result's count
    EXPECT_NE(T::method(r)[1].find("typical phone, and reports"), std::string::npos);
    EXPECT_NE(T::method(r)[1].find("opens the page 3 times"), std::string::npos);
    // Without slowing, the clause about the connection drops out and the sentence runs straight
    // from the cache to the result.
    r.slowed = false;
    EXPECT_NE(T::method(r)[1].find("empty cache, and reports the middle result."), std::string::npos);
    r.timings.main = 1.25;
    EXPECT_EQ(T::earlierMain(r, std::locale::classic()), "main content 1.2 s");
}

} // namespace
} // namespace talvix
