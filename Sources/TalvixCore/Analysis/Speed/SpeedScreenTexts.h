#pragma once

#include <cstddef>
#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Analysis/Speed/SpeedDevice.h"
#include "TalvixCore/Analysis/Speed/SpeedFrame.h"
#include "TalvixCore/Analysis/Speed/SpeedMetric.h"
#include "TalvixCore/Analysis/Speed/SpeedResult.h"
#include "TalvixCore/Analysis/Speed/SpeedSuggestion.h"
#include "TalvixCore/Foundation/Support/Date.h"

// Every text and decision of the page-speed screen that is not drawing: what the screen shows
// for the check's state, the result's lines and labels, the filmstrip's times and markers, and
// the counts. Pure functions; counts are grouped by the locale given, decimals always use ".".
namespace talvix::SpeedScreenTexts {

// ---- Fixed texts ----
inline constexpr std::string_view screenTitle = "Page speed";
inline constexpr std::string_view fieldLabel = "Page address";
inline constexpr std::string_view checkSpeed = "Check speed";
inline constexpr std::string_view checkAgain = "Check again";
inline constexpr std::string_view stop = "Stop";
inline constexpr std::string_view introTitle = "Check how fast one page loads";
inline constexpr std::string_view introBody =
    "Kelmar opens the page as a visitor would, times it, and lists what slows it down and how to fix it. It "
    "isn\u2019t part of a crawl, and no outside testing service is used.";
inline constexpr std::string_view failureTitle = "Kelmar couldn\u2019t check this page";
inline constexpr std::string_view localNote =
    "The connection to this address was not slowed down, so visitors will wait longer than these times.";
inline constexpr std::string_view scoreCaption = "Kelmar speed score, out of 100";
inline constexpr std::string_view filmTitle = "How it loaded";
inline constexpr std::string_view filmNote = "What a visitor sees while the page loads.";
inline constexpr std::string_view fixesTitle = "What to fix";
inline constexpr std::string_view howTitle = "How to fix it";
inline constexpr std::string_view passedTitle = "Already good";
inline constexpr std::string_view earlierTitle = "Earlier checks";

// ---- What the screen shows ----
enum class Block { progress, failure, result, intro };

// The one state block: progress while running, the failure while there is a problem, the result
// while one is shown, else the intro.
Block block(bool running, bool hasProblem, bool hasShown);
// The check's result when it belongs to the address exactly as typed and to the chosen device.
const SpeedResult* shown(const std::optional<SpeedResult>& result, std::string_view address, SpeedDevice device);
// The saved results in their order, less the shown one (by id).
std::vector<const SpeedResult*> others(const std::vector<SpeedResult>& saved, const SpeedResult* shown);
// The earlier list shows at most this many rows.
inline constexpr std::size_t earlierRows = 12;

// "https://" + key + "/".
std::string placeholder(std::string_view key);
// The progress card's line under the meter.
std::string_view progressNote(SpeedDevice device);

// ---- Score ----
enum class Band { ok, warning, critical };
// 90 and above ok, 50 to 89 warning, below 50 critical.
Band band(int score);
// "Fast", "Needs work", "Slow".
std::string_view verdict(int score);

// ---- Summary line ----
// The abbreviated date and the shortened time of `localeName` (an ICU name such as "en_US"), in
// the time zone named (the process's own when empty).
std::string dateText(Date date, std::string_view localeName, std::string_view zone = {});
// "Middle of 3 loads · phone screen, 1.6 Mbps, 150 ms delay · <date> · 12 files, 345 KB", with
// " · something was still loading after a minute" when the timings have no load end.
std::string summary(const SpeedResult& result, const std::string& date, const std::locale& locale);

// ---- Metric rows ----
std::string_view metricTitle(SpeedMetric metric);
std::string_view metricDescription(SpeedMetric metric);
// Busy time in grouped whole milliseconds, page jumps with two decimals, the rest in seconds
// with one.
std::string value(SpeedMetric metric, double value, const std::locale& locale);
// The description, " · good is ", the good limit, " or less".
std::string rowNote(SpeedMetric metric, SpeedDevice device, const std::locale& locale);
// "Main content: " + the main content; "" when there is none.
std::string mainContentTip(std::string_view mainContent);

// ---- Levels ----
// "Good", "Needs work", and for poor "Poor" (busy time, page jumps) or "Slow".
std::string_view levelWord(SpeedMetricLevel level, bool busy);
// "Important", "Worth fixing"; "" for good.
std::string_view markLabel(SpeedMetricLevel level);

// ---- Filmstrip ----
// The first frame at or after `at` as the figures show it, to a tenth of a second (0.3 s for 0.349).
std::optional<std::size_t> spot(const std::vector<SpeedFrame>& frames, double at);
// Where a marker for `at` goes: that frame, or when its picture is still blank (`drawn` false) the
// next frame that shows something, so a marker never sits under an empty picture; the first frame
// when no later one is drawn either. A frame missing from `drawn` counts as drawn.
std::optional<std::size_t> spot(const std::vector<SpeedFrame>& frames, double at, const std::vector<bool>& drawn);
// "0.5 s", "0.75 s", "12.30 s": one decimal for whole multiples of 0.5 and for times under 10 s
// with at most one decimal place, else two.
std::string timeLabel(double at, const std::locale& locale);
// "First and main content", "First content", "Main content", or none.
std::optional<std::string_view> marker(std::size_t index, std::optional<std::size_t> first,
                                       std::optional<std::size_t> main);

// ---- Suggestions ----
// "" for none, else "3 suggestions".
std::string suggestionCount(std::size_t count, const std::locale& locale);
std::string_view fixesNote(const std::vector<SpeedSuggestion>& suggestions);
// "about 300 ms", "about 1.0 s".
std::string saving(double seconds, const std::locale& locale);
// A stored suggestion as the screen shows it: the numbers of its title, summary and reason, and of
// its items' findings, as `locale` writes them (`shownNumbers`); its items' names, which are
// addresses and the page's own words, and its fix, which quotes code, as stored.
SpeedSuggestion shownSuggestion(const SpeedSuggestion& suggestion, const std::locale& locale);
std::string_view toggleHint(bool open);
// The text split at its backticks: the pieces in order, every second one code.
struct Span {
    std::string text;
    bool code = false;
    bool operator==(const Span&) const = default;
};
std::vector<Span> spans(std::string_view text);

// ---- Passed checks, method, earlier rows ----
std::string passedCount(std::size_t count, const std::locale& locale);
// A stored passed check with its numbers as `locale` writes them.
std::string shownPassed(std::string_view passed, const std::locale& locale);
// The method card's four paragraphs, its title first.
std::vector<std::string> method(const SpeedResult& result);
// "main content 1.2 s".
std::string earlierMain(const SpeedResult& result, const std::locale& locale);

} // namespace talvix::SpeedScreenTexts
