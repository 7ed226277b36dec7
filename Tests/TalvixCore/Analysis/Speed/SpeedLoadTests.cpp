/*
 * Checks how a raw capture of a page load becomes timings and frames, how loads are reduced to one
 * strip with its figures, and how requests and reports travel as single lines of text. The
 * builders below make one plausible collector answer and a capture around it; a test changes a few
 * fields and passes the result to SpeedLoad::read. Page times are milliseconds from the page's
 * origin, while results are seconds from the begin moment, so the expected numbers include the gap
 * between the two. A change to the JSON takes effect only once it is dumped into the capture
 * again.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Analysis/Speed/SpeedLabMessage.h"
#include "TalvixCore/Analysis/Speed/SpeedLoad.h"
#include "TalvixCore/Analysis/Speed/SpeedReduction.h"
#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {
namespace {

// A collector answer with the page's time origin at 1,000 s after 1970.
json::Json collected()
{
    // The origin is in milliseconds, so 1,000,000 is the 1,000 s named above. The one block of 130
    // ms gives the busy time of 0.08 s expected below, 50 ms less than its length.
    return json::Json{
        {"origin", 1'000'000},
        {"answer", 150},
        {"loaded", 2000},
        {"first", 800},
        {"main", {{"at", 1200}, {"tag", "IMG"}, {"url", "https://a.test/hero.jpg"}, {"text", ""}, {"lazy", false}}},
        {"shifts", json::Json::array()},
        {"blocks", json::Json::array({json::Json::array({900, 130})})},
        {"resources", json::Json::array()},
        {"pictures", json::Json::array()},
        {"fonts", json::Json::array()},
        {"elements", 40},
        {"viewport", true},
        {"via", "http/1.1"},
        {"visible", true},
    };
}

// The request starts 0.2 s and the first connection 0.1 s before the page's origin. These two gaps
// are the offsets the tests expect, depending on which moment the counting begins from.
SpeedCapture capture(const json::Json& reading)
{
    SpeedCapture capture;
    capture.collected = reading.dump();
    capture.start = Date::fromUnixSeconds(999.8);
    capture.firstConnection = Date::fromUnixSeconds(999.9);
    capture.hostBytes = {{"a.test", 5000}, {"cdn.test", 700}};
    return capture;
}

TEST(SpeedLoad, CountsTimesFromTheBeginMoment)
{
    struct Case {
        const char* name;
        std::function<void(json::Json&, SpeedCapture&)> change;
        SpeedTimings timings;
        double offset;
        bool slowed;
    };
    // With the connection as begin moment the offset is 0.1 s, so an answer at 150 ms becomes 0.25
    // and a load end at 2,000 ms becomes 2.1. Without it the offset is 0.2 and the same times
    // become 0.35 and 2.2. An answer at -500 ms would be -0.4 and is raised to 0, and a load end
    // of 0 means no end, not 0.1. The amount 0.125 is exact in binary, so it really tests rounding
    // a half up.
    const Case cases[] = {
        {"from the link's first connection", [](json::Json&, SpeedCapture&) {},
         {0.25, 0.9, 1.3, 0, 0.08, 0, 2.1}, 0.1, true},
        {"from the request without a connection",
         [](json::Json&, SpeedCapture& c) {
             c.firstConnection.reset();
             c.hostBytes.clear();
         },
         {0.35, 1.0, 1.4, 0, 0.08, 0, 2.2}, 0.2, false},
        {"main content falls back to first", [](json::Json& r, SpeedCapture&) { r["main"] = nullptr; },
         {0.25, 0.9, 0.9, 0, 0.08, 0, 2.1}, 0.1, true},
        {"no load end and a time before the origin",
         [](json::Json& r, SpeedCapture&) {
             r["loaded"] = 0;
             r["answer"] = -500;
         },
         {0, 0.9, 1.3, 0, 0.08, 0, std::nullopt}, 0.1, true},
        {"jumps 0.125 round up",
         [](json::Json& r, SpeedCapture&) {
             r["shifts"] = {{{"at", 900}, {"from", 850}, {"amount", 0.125}, {"tag", "DIV"}, {"text", ""}}};
         },
         {0.25, 0.9, 1.3, 0, 0.08, 0.13, 2.1}, 0.1, true},
        {"jumps 0.1249 round down",
         [](json::Json& r, SpeedCapture&) {
             r["shifts"] = {{{"at", 900}, {"from", 850}, {"amount", 0.1249}, {"tag", "DIV"}, {"text", ""}}};
         },
         {0.25, 0.9, 1.3, 0, 0.08, 0.12, 2.1}, 0.1, true},
    };
    for (const auto& c : cases) {
        auto reading = collected();
        auto raw = capture(reading);
        c.change(reading, raw);
        // A case may change the reading, the capture or both. The text is dumped again because the
        // capture still holds the reading from before the change.
        raw.collected = reading.dump();
        const auto load = SpeedLoad::read(raw);
        EXPECT_NEAR(load.offset, c.offset, 1e-6) << c.name;
        const auto& t = load.timings;
        EXPECT_NEAR(t.answer, c.timings.answer, 1e-6) << c.name;
        EXPECT_NEAR(t.first, c.timings.first, 1e-6) << c.name;
        EXPECT_NEAR(t.main, c.timings.main, 1e-6) << c.name;
        EXPECT_NEAR(t.busy, c.timings.busy, 1e-6) << c.name;
        EXPECT_DOUBLE_EQ(t.jumps, c.timings.jumps) << c.name;
        // Presence is compared first, so the values are dereferenced only where both exist.
        EXPECT_EQ(t.loaded.has_value(), c.timings.loaded.has_value()) << c.name;
        if (t.loaded && c.timings.loaded) {
            EXPECT_NEAR(*t.loaded, *c.timings.loaded, 1e-6) << c.name;
        }
        EXPECT_EQ(load.slowed, c.slowed) << c.name;
        EXPECT_EQ(load.hostBytes, raw.hostBytes) << c.name;
        EXPECT_EQ(load.reading, SpeedReading::decode(raw.collected)) << c.name;
    }
}

TEST(SpeedLoad, FramesAndFillFromTheSnapshots)
{
    auto raw = capture(collected());
    SpeedFilm::Histogram blank{};
    // A histogram holds 32 counts for each of three channels. Blank puts everything in the
    // brightest bin of each channel, painted in the darkest.
    blank[31] = blank[63] = blank[95] = 100;
    SpeedFilm::Histogram painted{};
    painted[0] = painted[32] = painted[64] = 100;
    // The begin moment is 999.9 s. The first picture was taken 0.05 s before it and is moved to 0
    // instead of getting a negative time; the others land at 0.5 and 1.5.
    raw.snapshots = {{Date::fromUnixSeconds(999.85), "early", blank},
                     {Date::fromUnixSeconds(1000.4), "half", blank},
                     {Date::fromUnixSeconds(1001.4), "done", painted}};
    const auto load = SpeedLoad::read(raw);
    ASSERT_EQ(load.frames.size(), 3u);
    EXPECT_EQ(load.frames[0], (SpeedFrame{0, "early"})); // before the begin moment
    EXPECT_NEAR(load.frames[1].at, 0.5, 1e-6);
    EXPECT_EQ(load.frames[1].jpeg, "half");
    EXPECT_NEAR(load.frames[2].at, 1.5, 1e-6);
    const auto progress = SpeedFilm::progress({blank, blank, painted});
    // The expected fill time is worked out from the frames' own times, so it follows the strip and
    // not the raw snapshot dates.
    EXPECT_DOUBLE_EQ(load.timings.fill, SpeedFilm::fill({0, load.frames[1].at, load.frames[2].at}, progress));
    EXPECT_GT(load.timings.fill, 0);
}

SpeedFilm::Histogram histogram(std::int64_t dark, std::int64_t light)
{
    SpeedFilm::Histogram counts{};
    // Bin 0 of each channel takes the dark count and bin 31 the light one, so the share of dark
    // pixels tells how much has been drawn.
    for (const std::size_t channel : {0, 32, 64}) {
        counts[channel] = dark;
        counts[channel + 31] = light;
    }
    return counts;
}

// A load whose page time has its first content at `first` ms and main content at `main` ms, with
// pictures taken `lag` seconds after what they show: blank before the first content, then the
// page half drawn and at last whole. A bare page draws so little that no picture of it counts as
// drawn on its own (a few words on a wide white screen).
SpeedLoad drawnLoad(double first, double main, double lag, bool bare = false)
{
    auto reading = collected();
    reading["first"] = first;
    reading["main"]["at"] = main;
    reading["loaded"] = main + 100;
    auto raw = capture(reading);
    // 999.9 is the capture's first connection, the begin moment. Adding the lag dates a picture
    // later than what it shows.
    const auto at = [&](double seconds) { return Date::fromUnixSeconds(999.9 + seconds + lag); };
    // The added 0.1 s is the offset from the begin moment to the page's origin, so this equals the
    // first-content figure the load should report.
    const double firstSeconds = first / 1000 + 0.1;
    raw.snapshots = {{at(firstSeconds - 0.2), "blank", bare ? histogram(0, 1000) : histogram(0, 100)},
                     {at(firstSeconds), "painted", bare ? histogram(1, 999) : histogram(40, 60)},
                     {at(main / 1000 + 0.1), "whole", bare ? histogram(2, 998) : histogram(80, 20)}};
    return SpeedLoad::read(raw);
}

// The fill time is read off the pictures where the strip shows them: dated back by their lag,
// as the first-content time is.
TEST(SpeedLoad, TheFillTimeIsOnThePicturesTimeLine)
{
    // First content at 300 ms becomes 0.4 s. Its picture is taken at 0.6 s because of the lag, yet
    // its frame is expected back at 0.4 s.
    const auto load = drawnLoad(300, 700, 0.2);
    ASSERT_EQ(load.frames.size(), 3u);
    EXPECT_NEAR(load.frames[1].at, load.timings.first, 1e-9);
    const std::vector<double> times{load.frames[0].at, load.frames[1].at, load.frames[2].at};
    EXPECT_NEAR(load.timings.fill,
                SpeedFilm::fill(times, SpeedFilm::progress({histogram(0, 100), histogram(40, 60), histogram(80, 20)})),
                1e-9);
}

// The strip and the figures beside it come from one time line: the frame marked "First content"
// is the one at the first-content figure, and its picture shows the page.
TEST(SpeedLoad, TheFrameMarkedFirstContentIsAtItsFigureAndShowsThePage)
{
    namespace T = SpeedScreenTexts;
    // With the 0.1 s offset, the three loads have first contents of 0.29, 0.38 and 0.30 s and main
    // contents of 0.5, 0.6 and 0.7 s. The middle one by main content therefore has the latest
    // first content, which is where strip and figure could drift apart. In the bare case the blank
    // picture even falls before the begin moment.
    const struct {
        const char* name;
        std::vector<SpeedLoad> loads;
    } cases[] = {
        {"a first content the figure rounds down", {drawnLoad(249, 500, 0.05)}},
        {"on time", {drawnLoad(200, 500, 0)}},
        // The middle load by main content, whose own first content is later than the figure.
        {"the middle of three", {drawnLoad(190, 400, 0.1), drawnLoad(280, 500, 0.1), drawnLoad(200, 600, 0.1)}},
        {"steps of a fifth", {drawnLoad(650, 1100, 0.05)}},
        {"a bare page", {drawnLoad(5, 300, 0.08, true)}},
    };
    for (const auto& c : cases) {
        const auto reduced = SpeedReduction::of(c.loads);
        ASSERT_TRUE(reduced) << c.name;
        const auto frames = reduced->filmstrip();
        // Whether a frame is drawn is read from its label and not its histogram, because the
        // pictures of a bare page differ too little from blank to be recognized on their own.
        std::vector<bool> drawn;
        for (const auto& frame : frames)
            drawn.push_back(frame.jpeg != "blank");
        const double first = reduced->timings().first;
        const auto marked = T::spot(frames, first, drawn);
        ASSERT_TRUE(marked) << c.name;
        // The printed texts are compared, not the seconds, since rounding could make two close
        // times read differently. The classic locale keeps the decimal sign fixed.
        EXPECT_EQ(T::timeLabel(frames[*marked].at, std::locale::classic()),
                  T::value(SpeedMetric::first, first, std::locale::classic()))
            << c.name;
        EXPECT_EQ(frames[*marked].jpeg, "painted") << c.name;
        // The frame before the marked one must be blank, so the mark sits on the first picture
        // that shows content and not on a later copy of it.
        EXPECT_TRUE(*marked == 0 || frames[*marked - 1].jpeg == "blank") << c.name;
    }
}

TEST(SpeedLoad, RefusesPausedAndBlankPages)
{
    // Turns the outcome into text: the message of a refusal, "decoding" for a reading that cannot
    // be decoded, or an empty string when the load is accepted. An accepted load can thus never
    // pass for a refusal.
    const auto failure = [](const std::function<void(json::Json&)>& change) -> std::string {
        auto reading = collected();
        change(reading);
        try {
            SpeedLoad::read(capture(reading));
        } catch (const TalvixError& error) {
            return error.what();
        } catch (const json::DecodingError&) {
            return "decoding";
        }
        return "";
    };
    const std::string paused(SpeedLoad::pausedText);
    const std::string blank(SpeedLoad::blankText);
    // The wording itself is fixed here. The comparisons below use the constant and would not
    // notice a changed text.
    EXPECT_EQ(paused, "The page was paused while it loaded. Keep this computer awake, then check again.");
    EXPECT_EQ(failure([](json::Json& r) { r["visible"] = false; }), paused);
    // Visibility is judged first.
    EXPECT_EQ(failure([](json::Json& r) {
                  // Both conditions hold here, so the answer shows which one is checked first: a
                  // hidden page is reported as paused, not as blank.
                  r["visible"] = false;
                  r["first"] = nullptr;
              }),
              paused);
    EXPECT_EQ(failure([](json::Json& r) { r["first"] = nullptr; }), blank);
    // A missing field is an error of its own and is not filled in with a default.
    EXPECT_EQ(failure([](json::Json& r) { r.erase("elements"); }), "decoding");

    auto raw = capture(collected());
    raw.collected = ""; // a collector answer that was not text
    EXPECT_THROW(SpeedLoad::read(raw), json::DecodingError);
}

TEST(SpeedLoad, FrameSizes)
{
    EXPECT_EQ(frameSize(SpeedDevice::mobile), (SpeedPixels{220, 439}));
    EXPECT_EQ(frameSize(SpeedDevice::desktop), (SpeedPixels{380, 264}));
}

TEST(SpeedLabMessage, LinesRoundTrip)
{
    using namespace SpeedLabMessage;
    const Request request{"https://a.test/p?q=1", SpeedDevice::desktop};
    const std::string requestLine = line(request);
    EXPECT_EQ(requestLine.back(), '\n');
    // The first newline has to be the last character. One inside the text would split the message
    // in two for a reader that goes line by line.
    EXPECT_EQ(requestLine.find('\n'), requestLine.size() - 1);
    EXPECT_EQ(readRequest(requestLine), request);

    SpeedFilm::Histogram histogram{};
    histogram[5] = 7;
    // The picture bytes include a zero and a newline, the two most likely to break a line of text.
    // The length of 4 is given because the string would otherwise end at the zero. The time ends
    // in an eighth of a second, which is exact in binary, so it can compare equal after the round
    // trip.
    const SpeedCapture::Snapshot snapshot{Date::fromReferenceSeconds(700000000.125), std::string("\xff\xd8\0\n", 4),
                                          histogram};
    auto withSnapshots = capture(collected());
    withSnapshots.snapshots = {snapshot};
    auto without = withSnapshots;
    without.snapshots.clear();
    auto unslowed = without;
    unslowed.firstConnection.reset();
    // Covers the three kinds of report, with the capture both with and without a first connection,
    // so the optional moment has to survive as present and as absent.
    const Report reports[] = {snapshot, without, unslowed, Failure{"The request timed out."}};
    for (const auto& report : reports) {
        const std::string text = line(report);
        EXPECT_EQ(text.find('\n'), text.size() - 1);
        EXPECT_EQ(readReport(text), report);
    }
    // A capture line never carries the snapshots: they came before it.
    EXPECT_EQ(std::get<SpeedCapture>(readReport(line(withSnapshots))), without);
}

TEST(SpeedLabMessage, RefusesOtherLines)
{
    // Covers text that is not JSON, JSON that is not an object, bad picture data, too few
    // histogram counts, missing fields, a wrong value type, an unknown kind, and two kinds in one
    // line. A report has to name exactly one kind.
    for (const std::string_view text :
         {"", "not json", "[]", R"({"snapshot":{"at":1,"jpeg":"!!","histogram":[]}})",
          R"({"snapshot":{"at":1,"jpeg":"","histogram":[1,2]}})", R"({"capture":{"collected":"","start":1}})",
          R"({"failure":3})", R"({"other":"x"})", R"({"failure":"a","capture":{}})"}) {
        EXPECT_THROW(SpeedLabMessage::readReport(text), json::DecodingError) << text;
    }
    // The device must be present and known; neither a missing nor an unknown one falls back to a
    // default.
    for (const std::string_view text : {R"({"request":{"url":"https://a.test/"}})",
                                        R"({"request":{"url":"https://a.test/","device":"tablet"}})", R"({})"}) {
        EXPECT_THROW(SpeedLabMessage::readRequest(text), json::DecodingError) << text;
    }
}

} // namespace
} // namespace talvix
