/*
 * Checks how raw measurements of a page load become figures, and how strictly their JSON is read.
 * The figure tests build a SpeedReading in memory, where `first` decides which blocks and shifts
 * count; without it nothing is cut off. The decoding tests share one complete text, fullReading,
 * and most parse it, change a part and dump it again, so a failure comes from that change alone.
 * Times in a reading are in milliseconds.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Analysis/Speed/SpeedReading.h"

#include <limits>

namespace talvix {
namespace {

// Blocks stay plain vectors of numbers, as in the JSON, so a case can pass one with too few or too
// many numbers.
SpeedReading withBlocks(std::optional<double> first, std::vector<std::vector<double>> blocks)
{
    SpeedReading reading;
    reading.first = first;
    reading.blocks = std::move(blocks);
    return reading;
}

TEST(SpeedReading, BusyTimeAfterFirstPaint)
{
    // A block is {start, duration}. The part after first paint counts, less 50 ms: {970, 120} ends
    // at 1090, which leaves 90 after 1000 and so 40 busy. A block without exactly two numbers adds
    // nothing. With no first paint, whole blocks count: 80 - 50 = 30 and 150 - 50 = 100.
    const struct {
        std::optional<double> first;
        std::vector<std::vector<double>> blocks;
        double busy;
        int longTasks;
    } cases[] = {
        {1000, {{970, 120}}, 40, 1},
        {1000, {{1200, 60}}, 10, 1},
        {1000, {{900, 100}}, 0, 0},  // ends exactly at first paint
        {1000, {{2000, 50.5}}, 0.5, 1},
        {1000, {{1200}, {1200, 60, 1}}, 0, 0},
        {std::nullopt, {{0, 80}, {500, 150}}, 30 + 100, 2},
        {1000, {{970, 120}, {1200, 60}, {900, 100}}, 50, 2},
    };
    for (const auto& c : cases) {
        const auto reading = withBlocks(c.first, c.blocks);
        EXPECT_DOUBLE_EQ(reading.busy(), c.busy) << c.blocks.size();
        EXPECT_EQ(reading.longTasks(), c.longTasks) << c.blocks.size();
    }
}

// Sets both the time a shift was seen and the time its sampling began to `at`, so the window cases
// depend on spacing alone.
SpeedReading withShifts(std::optional<double> first, const std::vector<std::pair<double, double>>& shifts)
{
    SpeedReading reading;
    reading.first = first;
    for (const auto& [at, amount] : shifts)
        reading.shifts.push_back({at, at, amount, "DIV", ""});
    return reading;
}

TEST(SpeedReading, JumpsTakeTheLargestWindow)
{
    // Seven shifts 900 ms apart never leave a gap over 1 s, so only the 5 s limit can split them.
    // The one at 5400 is too far from 0 and opens a new window of 0.5; a single window would give
    // 0.56.
    std::vector<std::pair<double, double>> every900;
    for (double at = 0; at <= 5400; at += 900)
        every900.push_back({at, at == 5400 ? 0.5 : 0.01});
    // Shifts in a window are added up and the largest window wins. 1800 to 2900 is a gap of 1100
    // ms, so 0.35 stands alone and beats 0.3, while a gap of exactly 1000 ms keeps the window
    // open.
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> shifts;
        double jumps;
    } cases[] = {
        {"one window", {{10, 0.1}, {900, 0.1}, {1800, 0.1}}, 0.3},
        {"a gap over 1 s", {{10, 0.1}, {900, 0.1}, {1800, 0.1}, {2900, 0.35}}, 0.35},
        {"exactly 1 s apart", {{10, 0.1}, {1010, 0.1}, {2010, 0.1}}, 0.3},
        {"a window over 5 s", every900, 0.5},
        {"none", {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(withShifts(std::nullopt, c.shifts).jumps(), c.jumps) << c.name;

    // A shift whose sampling began before first paint is not counted, even when it was seen after it.
    SpeedReading reading;
    reading.first = 1000;
    // The fields are seen at, sampled from, amount, tag and text. The first shift was seen at 1100
    // but sampled from 990, before 1000, so only 0.05 remains.
    reading.shifts = {{1100, 990, 0.4, "IMG", ""}, {1200, 1100, 0.05, "P", "text"}};
    EXPECT_DOUBLE_EQ(reading.jumps(), 0.05);
    reading.shifts = {{1100, 990, 0.4, "IMG", ""}};
    EXPECT_EQ(reading.jumps(), 0);
}

// Holds every key the decoder requires, plus "extra", which it must ignore. Tests address parts of
// it by path, so renaming a key or emptying a list here breaks them too.
const char* fullReading = R"({
  "origin": 1700000000000.5, "answer": 120.5, "loaded": 2400, "first": 800, "extra": [1, 2],
  "main": {"at": 1500, "tag": "IMG", "url": "https://a.test/hero.jpg", "text": "", "lazy": false},
  "shifts": [{"at": 900, "from": 850, "amount": 0.05, "tag": "DIV", "text": "Banner"}],
  "blocks": [[1000, 120]],
  "resources": [{"url": "https://a.test/app.js", "type": "script", "start": 100, "end": 400, "sent": 5000,
                 "full": 20000, "status": 200, "via": "h2"}],
  "pictures": [{"url": "https://a.test/hero.jpg", "pixels": 2000, "pixelsHigh": 1000, "width": 400, "height": 200,
                "top": 50, "lazy": false, "sized": true}],
  "fonts": ["Inter"], "elements": 812, "viewport": true, "via": "h2", "visible": true
})";

TEST(SpeedReading, DecodesTheCollectorsJSON)
{
    const auto reading = SpeedReading::decode(fullReading);
    EXPECT_EQ(reading.origin, 1700000000000.5);
    EXPECT_EQ(reading.first, 800);
    // Stops the test here when `main` is empty, because the next line dereferences it.
    ASSERT_TRUE(reading.main);
    EXPECT_EQ(reading.main->url, "https://a.test/hero.jpg");
    EXPECT_EQ(reading.shifts.at(0).text, "Banner");
    EXPECT_EQ(reading.blocks, (std::vector<std::vector<double>>{{1000, 120}}));
    EXPECT_EQ(reading.resources.at(0), (SpeedReading::Resource{"https://a.test/app.js", "script", 100, 400, 5000,
                                                                20000, 200, "h2"}));
    EXPECT_EQ(reading.pictures.at(0).pixels, 2000);
    EXPECT_TRUE(reading.pictures.at(0).sized);
    EXPECT_EQ(reading.fonts, std::vector<std::string>{"Inter"});
    EXPECT_EQ(reading.elements, 812);
    EXPECT_TRUE(reading.viewport);
    EXPECT_TRUE(reading.visible);
}

TEST(SpeedReading, AFailedFilesUnknownSizeReadsAsNone)
{
    // A 404 script's sizes can come as the engine's "unknown": the load is still read.
    const struct {
        const char* name;
        json::Json value;
        std::int64_t size;
    } cases[] = {
        {"all bits set", json::Json(std::numeric_limits<std::uint64_t>::max()), 0},
        {"negative", -1, 0},
        {"past exact whole numbers", 1e300, 0},
        {"a size", 5000, 5000},
    };
    // The value goes through dump and decode as text, so the decoder meets the number as a parsed
    // one. The largest unsigned 64-bit value and 1e300 do not fit std::int64_t and must become 0
    // without failing the whole reading.
    for (const auto& c : cases) {
        auto value = json::parse(fullReading);
        value["resources"][0]["sent"] = c.value;
        value["resources"][0]["full"] = c.value;
        const auto reading = SpeedReading::decode(json::dump(value));
        EXPECT_EQ(reading.resources.at(0).sent, c.size) << c.name;
        EXPECT_EQ(reading.resources.at(0).full, c.size) << c.name;
    }
}

TEST(SpeedReading, DecodingIsStrict)
{
    // `first` and `main` are the optional parts: null is accepted for both, and so is leaving the
    // keys out.
    auto nulls = json::parse(fullReading);
    nulls["first"] = nullptr;
    nulls["main"] = nullptr;
    auto reading = SpeedReading::decode(json::dump(nulls));
    EXPECT_EQ(reading.first, std::nullopt);
    EXPECT_EQ(reading.main, std::nullopt);
    nulls.erase("first");
    nulls.erase("main");
    EXPECT_EQ(SpeedReading::decode(json::dump(nulls)).main, std::nullopt);

    // `pointer` is the JSON path to the changed value. With `remove` set the key is erased and
    // `value` is not used.
    const struct {
        const char* name;
        const char* pointer;
        json::Json value;
        bool remove;
    } failures[] = {
        {"no visible", "/visible", nullptr, true},
        {"null elements", "/elements", nullptr, false},
        {"fractional elements", "/elements", 8.5, false},
        {"text for a number", "/answer", "120", false},
        {"fractional status", "/resources/0/status", 200.5, false},
        {"a nested key missing", "/pictures/0/sized", nullptr, true},
        {"a main key missing", "/main/lazy", nullptr, true},
    };
    for (const auto& failure : failures) {
        auto value = json::parse(fullReading);
        const json::Json::json_pointer pointer(failure.pointer);
        // erase() works on the object that holds the key, hence the parent path: /pictures/0 for
        // /pictures/0/sized, and the whole document for /visible.
        if (failure.remove) value[pointer.parent_pointer()].erase(pointer.back());
        else value[pointer] = failure.value;
        // A try block rather than EXPECT_THROW, because the message is checked as well.
        try {
            SpeedReading::decode(json::dump(value));
            ADD_FAILURE() << failure.name;
        } catch (const json::DecodingError& error) {
            // The error must name the key at fault, the last part of the path, such as "status"
            // for /resources/0/status.
            EXPECT_NE(std::string(error.what()).find(pointer.back()), std::string::npos)
                << failure.name << ": " << error.what();
        }
    }
}

} // namespace
} // namespace talvix
