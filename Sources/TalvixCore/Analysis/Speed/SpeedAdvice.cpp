/*
 * Turns the measurements of one page into a sorted list of suggestions and a list of passed
 * checks. The SpeedAdvice constructor creates one `Rules` object over the input and itself, hands
 * it to the rule functions in a fixed order and then sorts what they added. `Rules` gives them
 * shared lookups, wording and estimates, and writes to the advice through suggest(), add() and
 * pass(). It keeps pointers into the input's file list, so the input must outlive it.
 */
#include "TalvixCore/Analysis/Speed/SpeedAdvice.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "TalvixCore/Analysis/Speed/SpeedAdviceRules.h"
#include "TalvixCore/Analysis/Speed/SpeedAdviceTexts.h"
#include "TalvixCore/Analysis/Speed/SpeedNumbers.h"
#include "TalvixCore/Foundation/Formatting/FileSizeText.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/Records/ProjectInfo.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix {

namespace speedadvice {

namespace {
constexpr std::size_t mostItems = 20;
constexpr std::size_t longestRawName = 120;
constexpr double smallestEstimate = 0.05;

bool endsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The first `count` characters (code points) of `text`.
std::string leadingCharacters(std::string_view text, std::size_t count)
{
    // Cut by code points, so a character of several bytes is never split. For "éab" and a count of
    // 2, the first dropped character starts at byte 3, and those 3 bytes are kept.
    const auto points = text::codePoints(text);
    if (points.size() <= count) return std::string(text);
    return std::string(text.substr(0, points[count].offset));
}

std::int64_t roundedWhole(double value)
{
    return static_cast<std::int64_t>(std::round(value));
}
} // namespace

Rules::Rules(const SpeedAdvice::Input& input, SpeedAdvice& advice)
    : input(input),
      site(ProjectInfo::key(input.page)),
      mainAddress(input.reading.main ? input.reading.main->url : std::string()),
      firstPaint(input.reading.first.value_or(0)),
      advice_(advice)
{
    // try_emplace keeps the first file when an address occurs twice, so later duplicates are not
    // found by file().
    for (const auto& file : input.files)
        files_.try_emplace(file.url, &file);
}

// Returns null for an address that is not among the input's files.
const SpeedFile* Rules::file(const std::string& url) const
{
    const auto found = files_.find(url);
    return found == files_.end() ? nullptr : found->second;
}

// Also accepts a subdomain of the page's site and a parent domain of it. The leading dot forces a
// match on whole labels: for example.com, cdn.example.com counts as own but notexample.com does
// not. Two sibling subdomains do not match each other.
bool Rules::own(std::string_view address) const
{
    const std::string key = ProjectInfo::key(address);
    if (key == site) return true;
    const std::string dottedSite = "." + site;
    const std::string dottedKey = "." + key;
    return endsWith(key, dottedSite) || endsWith(site, dottedKey);
}

std::string Rules::name(std::string_view address) const
{
    const auto url = URL::parse(address);
    // An address without a host has no site or path to show, so its own text is used, cut to 120
    // characters.
    if (!url || !url->hasHost()) return leadingCharacters(address, longestRawName);
    std::string path = url->decodedPath();
    if (path.empty()) path = "/";
    // Stricter than own(): a file on a subdomain is the site's own but is still named with its
    // host.
    if (ProjectInfo::key(address) == site) return path;
    // Another site is named with its port, as everywhere: 127.0.0.1:8752 is not the page's host.
    return siteNameOrText(address) + path;
}

std::string Rules::number(std::int64_t count, std::string_view singular, std::string_view plural) const
{
    static constexpr std::array<std::string_view, 9> words{
        text("", "one"),  text("", "two"),   text("", "three"), text("", "four"), text("", "five"),
        text("", "six"),  text("", "seven"), text("", "eight"), text("", "nine"),
    };
    std::string result;
    // One to nine are written as words, at index count - 1: 3 takes words[2], "three". From 10 on
    // digits are used.
    if (count >= 1 && count <= 9) result = words[static_cast<std::size_t>(count - 1)];
    else if (count >= 10) result = whole(count);
    result += ' ';
    result += count == 1 ? singular : plural;
    return result;
}

std::string Rules::whole(std::int64_t value) const
{
    return groupedNumber(value, std::locale::classic());
}

std::string Rules::decimal(double value, int decimals) const
{
    return decimalNumber(value, decimals, std::locale::classic());
}

std::string Rules::time(double seconds) const
{
    // The limit is tested before rounding, so 0.25 gives 250 milliseconds and 0.9996 gives 1000
    // milliseconds, not 1.0 seconds.
    if (seconds < 1) return whole(roundedWhole(seconds * 1000)) + std::string(text("", "milliseconds"));
    return decimal(seconds, 1) + std::string(text("", "seconds"));
}

std::string Rules::bytes(std::int64_t count) const
{
    return fileSizeText(count, std::locale::classic());
}

std::optional<double> Rules::estimate(std::int64_t saved) const
{
    const double seconds = secondsForBytes(input.device, saved);
    // Savings under 0.05 seconds get no estimate. The negated comparison also turns away a value
    // that is not a number.
    if (!(seconds >= smallestEstimate)) return std::nullopt;
    return seconds;
}

void Rules::suggest(SpeedSuggestion suggestion)
{
    // Cuts from the end, so a rule has to put the items that matter most first.
    if (suggestion.items.size() > mostItems) suggestion.items.resize(mostItems);
    advice_.suggestions.push_back(std::move(suggestion));
}

// For suggestions without a time estimate: `seconds` is not set here, and the final sort counts a
// missing value as 0.
void Rules::add(std::string_view id, bool important, std::string title, std::string summary, std::string_view why,
                std::string_view how, Items items)
{
    SpeedSuggestion suggestion;
    suggestion.id = std::string(id);
    suggestion.important = important;
    suggestion.title = std::move(title);
    suggestion.summary = std::move(summary);
    suggestion.why = std::string(why);
    suggestion.how = std::string(how);
    suggestion.items = std::move(items);
    suggest(std::move(suggestion));
}

void Rules::pass(std::string passed)
{
    advice_.passed.push_back(std::move(passed));
}

std::string kept(std::int64_t seconds)
{
    constexpr std::int64_t hour = 3600;
    constexpr std::int64_t day = 86400;
    if (seconds <= 0) return std::string(text("", "no cache"));
    // Units are rounded down, but a positive time never shows as 0: 30 seconds gives 1 minute.
    // Likewise 10000 seconds gives 2 hours, and everything from 86400 up to 172799 is "one day".
    if (seconds < hour) return std::to_string(std::max<std::int64_t>(1, seconds / 60)) + std::string(text("", "minutes"));
    if (seconds < day) return std::to_string(seconds / hour) + std::string(text("", "hours"));
    if (seconds < 2 * day) return std::string(text("", "one day"));
    return std::to_string(seconds / day) + std::string(text("", "days"));
}

} // namespace speedadvice

SpeedAdvice::SpeedAdvice(const Input& input)
{
    using namespace speedadvice;
    Rules rules(input, *this);
    // The order matters beyond the calls: suggestions that tie in the sort below keep it.
    for (const auto rule : {largePictures, heavyPictures, compression, blockingFiles, redirects, answer, mainLazy,
                            mainLate, lazy, busy, jumps, sizes, cache, fonts, failed, others, elements, viewport,
                            http2}) {
        rule(rules);
    }
    // The largest saving comes first, and importance only decides between equal savings: an
    // unimportant suggestion worth 1.2 seconds precedes an important one worth 0.4. Those without
    // an estimate count as 0, so among them the important ones lead.
    std::stable_sort(suggestions.begin(), suggestions.end(), [](const SpeedSuggestion& a, const SpeedSuggestion& b) {
        const double aSeconds = a.seconds.value_or(0);
        const double bSeconds = b.seconds.value_or(0);
        if (aSeconds != bSeconds) return aSeconds > bSeconds;
        return a.important && !b.important;
    });
}

} // namespace talvix
