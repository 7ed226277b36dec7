/*
 * Covers the stored result of a speed test and the film strip arithmetic behind some of its
 * timings. sampleAdvice feeds sampleResult, and the JSON tests encode these samples, alter the
 * parsed text and decode it again. Frames have a JSON form of their own but are left out of a
 * result's. The SpeedFilm tests work on colour histograms made by small helpers, so no image has
 * to be decoded.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Analysis/Speed/SpeedFilm.h"
#include "TalvixCore/Analysis/Speed/SpeedResult.h"
#include "TalvixCore/Foundation/Support/UUID.h"

namespace talvix {
namespace {

SpeedAdvice sampleAdvice()
{
    SpeedAdvice advice;
    SpeedSuggestion suggestion;
    suggestion.id = "compression";
    suggestion.important = true;
    suggestion.title = "Two text files are sent without compression";
    suggestion.summary = "Saves about 30 KB";
    suggestion.seconds = 0.5;
    suggestion.why = "why";
    suggestion.how = "how";
    suggestion.items = {{"/app.js", "40 KB → about 10 KB"}};
    advice.suggestions.push_back(suggestion);
    // The same object is changed and pushed again, so "fonts" keeps the title, summary, why, how
    // and important flag of "compression". Only its id, the absent seconds and the empty items
    // differ, and the exact JSON text expected further down relies on that.
    suggestion.id = "fonts";
    suggestion.seconds.reset();
    suggestion.items.clear();
    advice.suggestions.push_back(suggestion);
    advice.passed = {"No redirects before the page"};
    return advice;
}

SpeedResult sampleResult()
{
    // In order: answer, first, main, fill, busy, jumps, loaded. On desktop these give the score of
    // 52 expected below, so changing one of the five in the middle can change that number.
    const SpeedTimings t{0.2, 1.2, 3.1, 4.0, 0.45, 0.02, 5.5};
    // The frame's bytes contain a zero, so the string needs its explicit length of 7; without it
    // the text would end after two bytes. The date has a fraction of .25, which a double holds
    // exactly, so it can be compared as text.
    return SpeedResult("https://a.test/", SpeedDevice::desktop, Date::fromReferenceSeconds(700000000.25), 3, t,
                       "https://a.test/hero.jpg", 12, 345678, sampleAdvice(), true,
                       {SpeedFrame{0.3, std::string("\xff\xd8\x00jpeg", 7)}});
}

TEST(SpeedResult, NewResultTakesScoreAndAdvice)
{
    const auto result = sampleResult();
    const auto id = UUID::parse(result.id);
    ASSERT_TRUE(id);
    // Parsing alone could accept other spellings; writing the parsed value back and comparing
    // shows that the id is already in the standard form.
    EXPECT_EQ(id->text(), result.id); // upper-case 8-4-4-4-12
    EXPECT_NE(sampleResult().id, result.id);
    EXPECT_EQ(result.score, 52);
    EXPECT_EQ(result.suggestions, sampleAdvice().suggestions);
    EXPECT_EQ(result.passed, sampleAdvice().passed);
    EXPECT_EQ(result.frames.size(), 1u);
}

TEST(SpeedResult, JSONRoundTripDropsTheFilmstrip)
{
    const auto result = sampleResult();
    const std::string text = json::encodeText(result);
    // Searches the whole text, so the sample's own strings must not contain the word "frames".
    EXPECT_EQ(text.find("frames"), std::string::npos);
    EXPECT_NE(text.find(R"("date":700000000.25)"), std::string::npos);
    EXPECT_NE(text.find(R"("device":"desktop")"), std::string::npos);
    auto read = json::decodeText<SpeedResult>(text);
    EXPECT_TRUE(read.frames.empty());
    // The decoded result has no frames, so they are cleared from a copy before the two are
    // compared as a whole.
    auto expected = result;
    expected.frames.clear();
    EXPECT_EQ(read, expected);

    // A stored score and id are kept, and a "frames" member is ignored.
    auto stored = json::parse(text);
    // 7 differs from the 52 that the timings give, so this fails if decoding works the score out
    // again.
    stored["score"] = 7;
    stored["frames"] = json::Json::array({{{"at", 1}, {"jpeg", ""}}});
    read = json::decodeText<SpeedResult>(json::dump(stored));
    EXPECT_EQ(read.score, 7);
    EXPECT_EQ(read.id, result.id);
    EXPECT_TRUE(read.frames.empty());
}

TEST(SpeedResult, EveryMemberIsRequired)
{
    const auto text = json::encodeText(sampleResult());
    // The text is parsed afresh for each member, so just one is absent at a time. A new required
    // member has to be added to this list by hand; `frames` is not in it because it is never
    // written.
    for (const char* member : {"id", "url", "device", "date", "loads", "timings", "score", "mainContent", "files",
                               "bytes", "suggestions", "passed", "slowed"}) {
        auto value = json::parse(text);
        value.erase(member);
        EXPECT_THROW(json::decodeText<SpeedResult>(json::dump(value)), json::DecodingError) << member;
    }
    auto wrongType = json::parse(text);
    // A number is not taken for a boolean, even 1.
    wrongType["slowed"] = 1;
    EXPECT_THROW(json::decodeText<SpeedResult>(json::dump(wrongType)), json::DecodingError);
    auto unknownDevice = json::parse(text);
    unknownDevice["device"] = "tablet";
    EXPECT_THROW(json::decodeText<SpeedResult>(json::dump(unknownDevice)), json::DecodingError);
}

TEST(SpeedSuggestion, SecondsAreWrittenOnlyWhenPresent)
{
    // The second suggestion is the one without seconds.
    const auto suggestion = sampleAdvice().suggestions[1];
    const std::string text = json::encodeText(suggestion);
    // Compares the whole text, which fixes the order of the keys and shows that absent seconds
    // leave no key behind, while an empty `items` is still written.
    EXPECT_EQ(text, R"({"id":"fonts","important":true,"title":"Two text files are sent without compression",)"
                    R"("summary":"Saves about 30 KB","why":"why","how":"how","items":[]})");
    EXPECT_EQ(json::decodeText<SpeedSuggestion>(text), suggestion);
    auto withNull = json::parse(text);
    // Null seconds read the same as a missing key, but `items` must be there even when it is
    // empty.
    withNull["seconds"] = nullptr;
    EXPECT_EQ(json::decodeText<SpeedSuggestion>(json::dump(withNull)).seconds, std::nullopt);
    auto withoutItems = json::parse(text);
    withoutItems.erase("items");
    EXPECT_THROW(json::decodeText<SpeedSuggestion>(json::dump(withoutItems)), json::DecodingError);
    EXPECT_THROW(json::decodeText<SpeedSuggestion::Item>(R"({"name":"a"})"), json::DecodingError);
}

TEST(SpeedFrame, BytesTravelAsBase64)
{
    // The length of 4 keeps the final zero byte. The first three bytes fill the group "/9j/", and
    // the single byte left over becomes "AA==", so padding is covered as well.
    const SpeedFrame frame{0.75, std::string("\xff\xd8\xff\x00", 4)};
    const std::string text = json::encodeText(frame);
    EXPECT_EQ(text, R"({"at":0.75,"jpeg":"/9j/AA=="})");
    EXPECT_EQ(json::decodeText<SpeedFrame>(text), frame);
    EXPECT_THROW(json::decodeText<SpeedFrame>(R"({"at":1,"jpeg":"not base64!"})"), json::DecodingError);
    EXPECT_THROW(json::decodeText<SpeedFrame>(R"({"jpeg":""})"), json::DecodingError);
}

TEST(SpeedFilm, HistogramCountsWholePixels)
{
    // Four bytes make a pixel, and the fourth is not counted. Each of the three channels has 32
    // buckets of 8 values: 255 / 8 gives bucket 31, 0 gives 32 + 0, and 128 / 8 gives 64 + 16 =
    // 80.
    const std::vector<std::uint8_t> pixel{255, 0, 128, 7};
    auto counts = SpeedFilm::histogram(pixel);
    SpeedFilm::Histogram expected{};
    expected[31] = expected[32] = expected[80] = 1;
    EXPECT_EQ(counts, expected);
    // The three bytes after the first pixel do not make a whole one and are dropped, so the counts
    // stay the same.
    const std::vector<std::uint8_t> seven{255, 0, 128, 7, 1, 2, 3};
    EXPECT_EQ(SpeedFilm::histogram(seven), expected);
    const std::vector<std::uint8_t> three{1, 2, 3};
    EXPECT_EQ(SpeedFilm::histogram(three), SpeedFilm::Histogram{});
}

// A histogram whose distance from an all-zero one is set by a single bucket, so progress can be
// worked out by hand.
SpeedFilm::Histogram distanceFromZero(std::int64_t distance)
{
    SpeedFilm::Histogram histogram{};
    histogram[0] = distance;
    return histogram;
}

// A picture of `white` white pixels and `ink` dark ones in every channel.
SpeedFilm::Histogram picture(std::int64_t white, std::int64_t ink)
{
    SpeedFilm::Histogram counts{};
    // The offsets are where each channel's 32 buckets start; 31 is the brightest bucket and 4 a
    // dark one.
    for (const std::size_t channel : {0, 32, 64}) {
        counts[channel + 31] = white;
        counts[channel + 4] = ink;
    }
    return counts;
}

TEST(SpeedFilm, APictureOfOneColourIsBlank)
{
    // A few stray pixels do not make a picture drawn: 2 in 1000 is still blank, 5 in 1000 is not.
    // A histogram without any pixels is blank too.
    const struct {
        SpeedFilm::Histogram histogram;
        bool blank;
    } cases[] = {
        {picture(1000, 0), true},  {picture(999, 1), true},  {picture(998, 2), true},
        // The first lines of a text page on white: drawn, so first content is marked there.
        {picture(995, 5), false},  {picture(990, 10), false}, {picture(980, 20), false},
        {picture(500, 500), false}, {SpeedFilm::Histogram{}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpeedFilm::blank(c.histogram), c.blank) << c.histogram[31] << " " << c.histogram[4];
    // Only the first channel moves from bucket 31 to 20. The picture still has one bucket per
    // channel, so blankness must not depend on white.
    SpeedFilm::Histogram grey = picture(1000, 0);
    grey[31] = 0;
    grey[20] = 1000; // one colour, though not white
    EXPECT_TRUE(SpeedFilm::blank(grey));
}

// The first picture with anything of the page on it: the first drawn one, or on a page too bare for
// any to count as drawn, the first that is not the first picture again.
TEST(SpeedFilm, TheFirstPictureThatShowsThePage)
{
    using Pictures = std::vector<SpeedFilm::Histogram>;
    // In "a bare page" no picture counts as drawn, so the answer is index 2, the first to differ
    // from picture 0. A change from all white to all ink also differs, but each is a single colour
    // and nothing is shown.
    const struct {
        const char* name;
        Pictures pictures;
        std::optional<std::size_t> first;
    } cases[] = {
        {"drawn after two blank ones", {picture(1000, 0), picture(1000, 0), picture(990, 10)}, 2},
        {"drawn from the start", {picture(990, 10), picture(980, 20)}, 0},
        {"a bare page", {picture(1000, 0), picture(1000, 0), picture(999, 1), picture(998, 2)}, 2},
        {"a bare page drawn at once", {picture(999, 1), picture(999, 1)}, std::nullopt},
        {"only the colour of the screen changed", {picture(1000, 0), picture(0, 1000)}, std::nullopt},
        {"nothing ever drawn", {picture(1000, 0), picture(1000, 0)}, std::nullopt},
        {"no picture", {}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpeedFilm::firstShowing(c.pictures), c.first) << c.name;
}

TEST(SpeedFilm, ProgressTowardsTheLastPicture)
{
    EXPECT_TRUE(SpeedFilm::progress({}).empty());
    // Progress is 1 minus the distance to the last picture over the first one's distance: 1 - 50 /
    // 200 = 0.75. When the first picture already equals the last, that distance is 0 and every
    // picture counts as complete. A picture farther away than the first would give 1 - 300 / 100 =
    // -2 and is held at 0.
    EXPECT_EQ(SpeedFilm::progress({distanceFromZero(200), distanceFromZero(50), distanceFromZero(0)}),
              (std::vector<double>{0, 0.75, 1}));
    EXPECT_EQ(SpeedFilm::progress({distanceFromZero(5), distanceFromZero(5)}), (std::vector<double>{1, 1}));
    // Farther from the last picture than the first one was.
    EXPECT_EQ(SpeedFilm::progress({distanceFromZero(100), distanceFromZero(300), distanceFromZero(0)}),
              (std::vector<double>{0, 0, 1}));
}

TEST(SpeedFilm, FillWeighsTheUndrawnShareByTime)
{
    // Each stretch of time is weighed by the share still undrawn at its start, and all is undrawn
    // before the first picture: 0.5 * 1 + 0.5 * 1 + 1.0 * 0.25 = 1.25. Lists of different lengths
    // give 0.
    EXPECT_DOUBLE_EQ(SpeedFilm::fill({0.5, 1.0, 2.0}, {0, 0.75, 1}), 1.25);
    EXPECT_DOUBLE_EQ(SpeedFilm::fill({0.8}, {1}), 0.8);
    EXPECT_EQ(SpeedFilm::fill({0.5, 1.0}, {0}), 0);
    EXPECT_EQ(SpeedFilm::fill({}, {}), 0);
}

TEST(SpeedFilm, MomentsUseAReadableStep)
{
    // The step is `until` / 8 rounded up, so the last moment is not before `until`: 2.1 / 8 =
    // 0.2625 becomes 0.3. Long loads round to whole seconds, 8.75 to 9, and 0 still gets a step of
    // 0.1.
    const struct {
        double until;
        double step;
    } cases[] = {{2.1, 0.3}, {0.8, 0.1}, {0.81, 0.2}, {64, 8}, {70, 9}, {0, 0.1}};
    for (const auto& c : cases) {
        const auto moments = SpeedFilm::moments(c.until, 8);
        // Must stop the test on a wrong size, since the loop indexes eight moments.
        ASSERT_EQ(moments.size(), 8u) << c.until;
        for (int index = 0; index < 8; ++index)
            EXPECT_DOUBLE_EQ(moments[static_cast<std::size_t>(index)], c.step * (index + 1)) << c.until;
    }
}

} // namespace
} // namespace talvix
