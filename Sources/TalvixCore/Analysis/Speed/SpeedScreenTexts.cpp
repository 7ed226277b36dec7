/*
 * Turns speed results into the words and choices of a screen: which block stands there, which
 * result belongs to the address and device, and how scores, metrics, times, savings and dates
 * read. The functions depend on their arguments alone, apart from the date formatter that each
 * thread keeps. Numbers are written in the caller's locale, while the sentences are fixed English.
 * The string views returned point at literals, but the result pointers point into the caller's own
 * data and live no longer than it does.
 */
#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"

#include "TalvixCore/Analysis/Speed/SpeedNumbers.h"
#include "TalvixCore/Foundation/Formatting/FileSizeText.h"
#include "TalvixCore/Foundation/Formatting/GroupedCounts.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/Support/Text.h"

#include <unicode/datefmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace talvix::SpeedScreenTexts {

namespace {

std::string counted(std::size_t count, std::string_view noun, const std::locale& locale)
{
    return groupedNumber(static_cast<std::int64_t>(count), locale) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

// Stored times are sums of steps such as 0.1, so a decimal place is judged with some slack.
bool wholeMultiple(double value, double step)
{
    // 0.3 / 0.1 comes out as 2.9999999999999996; its distance to 3 is far below 1e-6, so 0.3
    // counts as a multiple of 0.1.
    const double steps = value / step;
    return std::abs(steps - std::round(steps)) < 1e-6;
}

} // namespace

// The order is the rule: a running check hides an earlier problem, and a problem hides a result
// that could still be shown.
Block block(bool running, bool hasProblem, bool hasShown)
{
    if (running) return Block::progress;
    if (hasProblem) return Block::failure;
    return hasShown ? Block::result : Block::intro;
}

const SpeedResult* shown(const std::optional<SpeedResult>& result, std::string_view address, SpeedDevice device)
{
    // The address must match character for character, so the caller has to pass it in the
    // normalised form that the result stores.
    if (!result || result->url != address || result->device != device) return nullptr;
    return &*result;
}

// Leaves out the shown result by id, so other tests of the same address stay in the list; with
// none shown, all are kept. The pointers become invalid when `saved` is changed in a way that
// moves its elements.
std::vector<const SpeedResult*> others(const std::vector<SpeedResult>& saved, const SpeedResult* shown)
{
    std::vector<const SpeedResult*> list;
    for (const auto& result : saved)
        if (!shown || result.id != shown->id) list.push_back(&result);
    return list;
}

std::string placeholder(std::string_view key)
{
    return "https://" + std::string(key) + "/";
}

std::string_view progressNote(SpeedDevice device)
{
    return device == SpeedDevice::desktop
               ? "On a typical desktop connection."
               : "On a slowed-down phone connection. Slow pages can take a minute or two.";
}

// Both bounds are inclusive: 90 is ok, 89 and 50 are warnings, 49 is critical. verdict() takes its
// word from here, so the two cannot disagree.
Band band(int score)
{
    if (score >= 90) return Band::ok;
    return score >= 50 ? Band::warning : Band::critical;
}

std::string_view verdict(int score)
{
    switch (band(score)) {
    case Band::ok: return "Fast";
    case Band::warning: return "Needs work";
    case Band::critical: return "Slow";
    }
    return "Slow";
}

std::string dateText(Date date, std::string_view localeName, std::string_view zone)
{
    // Making a formatter costs far more than using one, and a screen writes a dozen dates at once;
    // each thread keeps the one it made last.
    struct Cached {
        std::string locale;
        std::string zone;
        std::unique_ptr<icu::DateFormat> format;
    };
    // One per thread also means that no formatter is shared between threads, so no lock is needed.
    thread_local Cached cached;
    // A formatter that could not be made is null, so the next call tries again even with the same
    // locale and zone.
    if (!cached.format || cached.locale != localeName || cached.zone != zone) {
        const icu::Locale locale(std::string(localeName).c_str());
        cached.format.reset(
            icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, locale));
        // An empty zone leaves the formatter on the default time zone. The formatter takes
        // ownership of the zone handed over, so it must not be deleted here.
        if (cached.format && !zone.empty())
            cached.format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(std::string(zone))));
        // The key is stored as passed in, and must change together with the formatter, or a later
        // call would get dates in the wrong language or zone.
        cached.locale = std::string(localeName);
        cached.zone = std::string(zone);
    }
    const auto& format = cached.format;
    if (!format) return {};
    icu::UnicodeString text;
    // ICU counts dates in milliseconds since 1970, hence the factor.
    format->format(date.unixSeconds() * 1000.0, text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

// Joins the parts with middle dots: loads, connection, date, files and size. `date` comes in
// already formatted, as by dateText().
std::string summary(const SpeedResult& result, const std::string& date, const std::locale& locale)
{
    std::string line = result.loads < 2 ? std::string("1 load") : "Middle of " + std::to_string(result.loads) + " loads";
    line += " \u00B7 ";
    // Only a slowed load has a connection worth naming; otherwise the line gives the screen kind
    // and says that nothing was held back.
    line += result.slowed ? shownDecimals(connection(result.device), locale)
                          : text::lowercased(title(result.device)) + " screen, full speed";
    line += " \u00B7 " + date + " \u00B7 ";
    line += groupedNumber(result.files, locale) + (result.files == 1 ? " file" : " files") + ", ";
    line += fileSizeText(result.bytes, locale);
    // A missing load time means that the load event was not seen to end, so the line says why the
    // figures may be incomplete.
    if (!result.timings.loaded) line += " \u00B7 something was still loading after a minute";
    return line;
}

std::string_view metricTitle(SpeedMetric metric)
{
    switch (metric) {
    case SpeedMetric::first: return "First content";
    case SpeedMetric::main: return "Main content";
    case SpeedMetric::fill: return "Fills in";
    case SpeedMetric::busy: return "Busy time";
    case SpeedMetric::jumps: return "Page jumps";
    }
    return {};
}

std::string_view metricDescription(SpeedMetric metric)
{
    switch (metric) {
    case SpeedMetric::first: return "Something other than a blank page appears";
    case SpeedMetric::main: return "The largest picture or block of text appears";
    case SpeedMetric::fill: return "How quickly the visible page fills in overall";
    case SpeedMetric::busy: return "Scripts kept the page from responding to taps";
    case SpeedMetric::jumps: return "How much the page moves while it loads";
    }
    return {};
}

// Busy time is held in seconds but shown in whole milliseconds, so 0.2 reads as 200 ms. Jumps have
// no unit and need two decimals, as their good limit is 0.1; the other metrics are seconds with
// one decimal.
std::string value(SpeedMetric metric, double value, const std::locale& locale)
{
    switch (metric) {
    case SpeedMetric::busy: return groupedNumber(static_cast<std::int64_t>(std::round(value * 1000)), locale) + " ms";
    case SpeedMetric::jumps:
        return decimalNumber(value, 2, locale);
    default:
        return decimalNumber(value, 1, locale) + " s";
    }
}

// Formats the limit with value(), so it has the same unit and rounding as the figure in its row,
// and follows any change to limits().
std::string rowNote(SpeedMetric metric, SpeedDevice device, const std::locale& locale)
{
    return std::string(metricDescription(metric)) + " \u00B7 good is " +
           value(metric, limits(metric, device).good, locale) + " or less";
}

std::string mainContentTip(std::string_view mainContent)
{
    return mainContent.empty() ? std::string() : "Main content: " + std::string(mainContent);
}

// The flag changes only the word for the lowest level, where "Slow" would not suit a metric that
// is no loading time.
std::string_view levelWord(SpeedMetricLevel level, bool busy)
{
    switch (level) {
    case SpeedMetricLevel::good: return "Good";
    case SpeedMetricLevel::fair: return "Needs work";
    case SpeedMetricLevel::poor: return busy ? "Poor" : "Slow";
    }
    return {};
}

std::string_view markLabel(SpeedMetricLevel level)
{
    switch (level) {
    case SpeedMetricLevel::good: return "";
    case SpeedMetricLevel::fair: return "Worth fixing";
    case SpeedMetricLevel::poor: return "Important";
    }
    return {};
}

// For a time of 1.84 the figure reads 1.8, so a frame at 1.8 is chosen rather than the next one.
// The tiny allowance accepts a frame time that binary rounding has left just under the decimal.
std::optional<std::size_t> spot(const std::vector<SpeedFrame>& frames, double at)
{
    // The figure beside the strip names the time to a tenth of a second: the frame at that figure
    // is the one, even where the time itself lies a few hundredths after it.
    const double shown = shownSeconds(at) - 1e-9;
    // Takes the first match, so the frames must be in time order; none when the time lies beyond
    // the last frame.
    for (std::size_t index = 0; index < frames.size(); ++index)
        if (frames[index].at >= shown) return index;
    return std::nullopt;
}

// Moves on from the frame found to the first drawn one at or after it: with frame 2 found and only
// 0, 1 and 3 of four drawn, the answer is 3. If no later frame is drawn, the frame found stands.
std::optional<std::size_t> spot(const std::vector<SpeedFrame>& frames, double at, const std::vector<bool>& drawn)
{
    const auto first = spot(frames, at);
    if (!first) return first;
    // A frame beyond the end of `drawn` counts as drawn, so an empty list changes nothing.
    for (std::size_t index = *first; index < frames.size(); ++index)
        if (index >= drawn.size() || drawn[index]) return index;
    return first;
}

// Uses the second decimal only where one is too coarse: 2.3 and 12.5 get one decimal, 1.25 gets
// two. From 10 on only half steps get one, so 12.3 is written with two.
std::string timeLabel(double at, const std::locale& locale)
{
    const bool oneDecimal = wholeMultiple(at, 0.5) || (at < 10 && wholeMultiple(at, 0.1));
    return decimalNumber(at, oneDecimal ? 1 : 2, locale) + " s";
}

std::optional<std::string_view> marker(std::size_t index, std::optional<std::size_t> first,
                                       std::optional<std::size_t> main)
{
    // An empty optional never equals an index, so a moment without a frame marks nothing.
    const bool isFirst = first == index;
    const bool isMain = main == index;
    if (isFirst && isMain) return "First and main content";
    if (isFirst) return "First content";
    if (isMain) return "Main content";
    return std::nullopt;
}

std::string suggestionCount(std::size_t count, const std::locale& locale)
{
    return count == 0 ? std::string() : counted(count, "suggestion", locale);
}

// One suggestion with an estimate is enough for the note on savings; the note on importance is for
// lists with no estimate at all.
std::string_view fixesNote(const std::vector<SpeedSuggestion>& suggestions)
{
    if (std::any_of(suggestions.begin(), suggestions.end(), [](const auto& s) { return s.seconds.has_value(); }))
        return "Biggest savings first. Savings are estimates for this connection, and they overlap, so they don\u2019t "
               "add up.";
    if (!suggestions.empty()) return "Most important first.";
    return "Nothing to suggest. Every check on this page passed.";
}

std::string saving(double seconds, const std::locale& locale)
{
    if (seconds < 1)
        return "about " + groupedNumber(static_cast<std::int64_t>(std::round(seconds * 10)) * 100, locale) + " ms";
    return "about " + decimalNumber(seconds, 1, locale) + " s";
}

// Works on a copy, so the suggestion passed in keeps its own text and can be shown again in
// another locale.
SpeedSuggestion shownSuggestion(const SpeedSuggestion& suggestion, const std::locale& locale)
{
    SpeedSuggestion shown = suggestion;
    shown.title = shownNumbers(suggestion.title, locale);
    shown.summary = shownNumbers(suggestion.summary, locale);
    shown.why = shownNumbers(suggestion.why, locale);
    for (auto& item : shown.items)
        item.detail = shownNumbers(item.detail, locale);
    return shown;
}

std::string_view toggleHint(bool open)
{
    return open ? "Hides the details" : "Shows how to fix it";
}

// Splits at backticks, and each tick flips between plain and code. The first piece is always
// plain, so text that starts with a tick yields an empty plain piece first, and empty text yields
// one empty piece. An unclosed tick makes the rest code.
std::vector<Span> spans(std::string_view text)
{
    std::vector<Span> pieces;
    bool code = false;
    std::size_t from = 0;
    while (true) {
        const std::size_t tick = text.find('`', from);
        // Without a further tick the count passed to substr is larger than what remains, and
        // substr cuts it to the end of the text.
        pieces.push_back(Span{std::string(text.substr(from, tick - from)), code});
        if (tick == std::string_view::npos) break;
        from = tick + 1;
        code = !code;
    }
    return pieces;
}

std::string passedCount(std::size_t count, const std::locale& locale)
{
    return counted(count, "check", locale);
}

std::string shownPassed(std::string_view passed, const std::locale& locale)
{
    return shownNumbers(passed, locale);
}

// The opening sentence is put together in parts that end in a comma and a space, so the clause on
// the slowed connection can drop out.
std::vector<std::string> method(const SpeedResult& result)
{
    std::string measured = "Kelmar opens the page " + std::to_string(3) + " times on this computer with an empty cache, ";
    if (result.slowed)
        measured += std::string("over a connection slowed down to match a typical ") +
                    (result.device == SpeedDevice::desktop ? "desktop" : "phone") + ", ";
    measured += "and reports the middle result. Then it requests the page\u2019s files once more to see how they\u2019re "
                "sent.";
    // The percentages repeat the values of weight() as plain text, so a change to a weight has to
    // be made here too.
    return {
        "How this is measured",
        measured,
        "The score combines busy time (30%), main content (25%), page jumps (25%), first content (10%) and how "
        "quickly the page fills in (10%). Each counts in full when it\u2019s well inside its good limit, and fades "
        "towards nothing beyond it.",
        "It uses the Chromium engine of Qt WebEngine. Other tools use other browsers and connections, so their "
        "numbers will differ. Compare Kelmar\u2019s results with each other.",
    };
}

// Uses the same single decimal as value() does for main content, so an earlier test can be
// compared with the figure on screen.
std::string earlierMain(const SpeedResult& result, const std::locale& locale)
{
    return "main content " + decimalNumber(result.timings.main, 1, locale) + " s";
}

} // namespace talvix::SpeedScreenTexts
