/*
 * Turns crawl measurements into short first-person notes. For each sample, hear tries a pace note,
 * a one-time rendering hint and a milestone note, in that order. What was last said, the last pace
 * and rate, and the milestones passed are remembered between calls, so samples have to be heard in
 * time order. The static helpers word times, rates and durations for those notes.
 */
#include "TalvixCore/Screens/LiveCrawl/SpiderVoice.h"

#include <algorithm>
#include <cmath>

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix {
namespace {

std::int64_t roundedWhole(double value)
{
    return static_cast<std::int64_t>(std::round(value));
}

// How many milestone targets are at or below `crawled`.
int targetsReached(std::int64_t crawled)
{
    int reached = 0;
    for (const std::int64_t target : SpiderVoice::milestones)
        reached += target <= crawled ? 1 : 0;
    // From 20,000 on there is a target every 10,000: 35,000 crawled adds 35,000 / 10,000 - 1 = 2,
    // for 20,000 and 30,000. This needs the fixed milestones to end below 20,000. The cap keeps
    // the value within int before the cast.
    if (crawled >= 20000) reached += static_cast<int>(std::min<std::int64_t>(crawled / 10000 - 1, 1'000'000'000));
    return reached;
}

} // namespace

SpiderVoice::SpiderVoice(std::locale locale) : locale(std::move(locale)) {}

std::string SpiderVoice::ms(double seconds, const std::locale& locale)
{
    return groupedNumber(roundedWhole(seconds * 1000), locale) + " ms";
}

std::string SpiderVoice::rate(double perSecond, const std::locale& locale)
{
    const double rounded = std::round(perSecond);
    // Whole rates and those from 9.95 up are shown without a decimal, as 9.95 would otherwise
    // round to "10.0". So 3.0 reads "3 a second", 2.4 reads "2.4 a second" and 9.95 reads "10 a
    // second".
    if (perSecond >= 9.95 || perSecond == rounded) return groupedNumber(roundedWhole(perSecond), locale) + " a second";
    return decimalNumber(perSecond, 1, locale) + " a second";
}

bool SpiderVoice::underAMinute(double seconds)
{
    // Written as a negation so that NaN also counts as under a minute and never reaches the
    // integer conversion in duration.
    return !(seconds >= 60);
}

// Rounds to whole minutes before splitting off hours, so a remainder of 60 minutes cannot appear:
// 7,190 seconds become 120 minutes and read "2 h", and 5,400 seconds read "1 h 30 min".
std::string SpiderVoice::duration(double seconds)
{
    if (underAMinute(seconds)) return "under a minute";
    const std::int64_t minutes = roundedWhole(seconds / 60);
    if (minutes <= 59) return std::to_string(minutes) + " min";
    const std::int64_t hours = minutes / 60;
    const std::int64_t rest = minutes % 60;
    if (rest == 0) return std::to_string(hours) + " h";
    return std::to_string(hours) + " h " + std::to_string(rest) + " min";
}

// The counterpart of targetsReached, by zero-based index: the first index past the fixed list
// gives 2 * 10,000 = 20,000 and the next 30,000. The two must be changed together.
std::int64_t SpiderVoice::milestoneTarget(int index)
{
    if (index < static_cast<int>(milestones.size())) return milestones[static_cast<std::size_t>(index)];
    return static_cast<std::int64_t>(index - static_cast<int>(milestones.size()) + 2) * 10000;
}

std::vector<VoiceNote> SpiderVoice::hear(const MetricSample& sample, const std::optional<MetricSample>& previous,
                                         const CrawlSettings& settings, const std::string& host,
                                         std::optional<double> remaining)
{
    std::vector<VoiceNote> notes;
    // Has to run for each sample, even when it yields no text, because it also updates the
    // remembered pace. It reads lastNoteAt before this sample's own notes move it.
    if (auto text = paceNote(sample, settings, host)) {
        notes.push_back({sample.t, std::move(*text), std::nullopt});
        lastNoteAt = sample.t;
    }

    // Waits for at least 20 rendered pages, of which 90% must be unchanged: 18 of 20 are enough,
    // 17 are not. Both counts are optional and are tested before they are read.
    if (settings.renderJavaScript && !renderHinted && sample.rendered && sample.renderUnchanged &&
        *sample.rendered >= 20 && static_cast<double>(*sample.renderUnchanged) >= 0.9 * *sample.rendered) {
        // Set before the note is added and checked above, so the hint is given once.
        renderHinted = true;
        notes.push_back({sample.t,
                         groupedNumber(*sample.renderUnchanged, locale) + " of the " +
                             groupedNumber(*sample.rendered, locale) +
                             " pages I rendered look the same before and after JavaScript runs. "
                             "Turning rendering off would make this crawl much faster.",
                         VoiceNote::Action::stopRendering});
        lastNoteAt = sample.t;
    }

    if (auto reached = milestoneNote(sample, previous, remaining)) {
        notes.push_back(std::move(*reached));
        lastNoteAt = sample.t;
    }
    return notes;
}

// Speaks mainly when the pace changes, comparing with the pace remembered from the previous call.
// Without automatic speed or a reported pace it returns early and leaves that memory untouched. A
// pace name not handled here gives no text but is still remembered.
std::optional<std::string> SpiderVoice::paceNote(const MetricSample& sample, const CrawlSettings& settings,
                                                 const std::string& host)
{
    if (!settings.autoSpeed || !sample.pace) return std::nullopt;
    const std::string& pace = *sample.pace;
    const double allowed = sample.allowance.value_or(0);
    const std::string wait = ms(sample.ttfbAverage, locale);
    const std::string shownRate = rate(allowed, locale);
    // Must be worked out before lastPace is overwritten at the end, or each pace would look
    // unchanged.
    const bool same = lastPace && *lastPace == pace;
    const int connections = settings.concurrency;

    std::optional<std::string> text;
    if (pace == "rising") {
        // The introduction is used only if rising is the first pace heard. During a continued
        // rise, another note needs an allowance at least 2 above lastRate and at least 8 on the
        // sample clock since the last note of whatever kind, which keeps the notes from crowding.
        if (!lastPace)
            text = "Starting gently at " + shownRate + " while I learn how quickly " + host + " answers.";
        else if (!same || (allowed - lastRate >= 2 && sample.t - lastNoteAt >= 8))
            text = host + " answers in " + wait + ", so I’m speeding up to " + shownRate + ".";
    } else if (pace == "probing") {
        if (!same)
            text = "Responses are back to " + wait + ". Trying a little faster again, carefully; " + host +
                   " slowed down near this pace before.";
    } else if (pace == "ceiling") {
        if (!same)
            text = "At " + shownRate + ", the limit for this crawl. " + host + " is answering in " + wait +
                   ", so I’ll hold here.";
    } else if (pace == "slowing") {
        if (!same)
            text = "Responses slowed to " + wait + " when I sped up. Dropping back to " + shownRate +
                   "; I’ll try again once " + host + " recovers.";
    } else if (pace == "backingOff") {
        if (!same || lastRate > allowed)
            text = host + " sent busy responses or timed out. Dropping to " + shownRate +
                   " and waiting before I speed up again.";
    } else if (pace == "steady" && !same && sample.t >= 10) {
        // The first matching reason wins: rendering, then busy connections, then a short queue. If
        // none fits, the steady pace passes without a note.
        if (settings.renderJavaScript)
            text = "Rendering JavaScript sets the pace now: two pages render at a time.";
        else if (sample.inFlight >= connections)
            text = "All " + std::to_string(connections) +
                   " connections are busy, so the site’s response time sets the pace, not my limit.";
        else if (sample.queued < connections)
            text = "The queue is nearly empty, so I’m waiting on the next links.";
    }

    if (!same || pace == "rising") lastRate = allowed;
    lastPace = pace;
    return text;
}

// Every target the sample has reached counts as passed, so a sample that jumps past several
// targets announces the highest of them and the later targets stay reachable. Targets passed
// before the narrator heard a sample to compare with (a crawl's first sample, or one the previous
// sample had already reached) are passed silently: nothing was crossed while it listened.
std::optional<VoiceNote> SpiderVoice::milestoneNote(const MetricSample& sample,
                                                    const std::optional<MetricSample>& previous,
                                                    std::optional<double> remaining)
{
    // Taking the maximum keeps the count from falling, so a sample with a lower crawled figure
    // cannot cause a target to be announced again.
    const int passed = std::max(milestone, targetsReached(sample.crawled));
    if (passed == milestone) return std::nullopt;
    milestone = passed;

    // The count of passed targets is one more than the index of the highest. Going from 19,500 to
    // 41,000 crawled passes 20,000, 30,000 and 40,000, and only 40,000 is announced.
    const std::int64_t target = milestoneTarget(passed - 1);
    // Comes after the count is stored, so a target passed silently is not announced by a later
    // sample.
    if (!previous || previous->crawled >= target) return std::nullopt;

    std::string text = groupedNumber(target, locale) + " URLs checked.";
    // Without an estimate the note ends after the number checked. The short form is worded here
    // because "About under a minute" would not read well.
    if (remaining)
        text += (underAMinute(*remaining) ? std::string(" Under a minute") : " About " + duration(*remaining)) +
                " to go for the " + groupedNumber(sample.discovered, locale) + " found so far.";
    return VoiceNote{sample.t, std::move(text), std::nullopt};
}

} // namespace talvix
