/*
 * Words everything around a redirect check: the pasted lines before it, the rate and duration of
 * the run, and the results after it. Skipped lines are explained by one shared helper, used both
 * for the editor's note and for an imported file without pairs. Verdicts are folded into three
 * tones, and the counters are built from those tones. Addresses from results pass through
 * `readable` before they are shown. The functions keep no state, so each text follows from its
 * arguments alone.
 */
#include "TalvixCore/Screens/Toolkit/RedirectPane.h"

#include <cmath>

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Screens/Toolkit/CountedText.h"

namespace talvix::Toolkit::RedirectPane {

using Verdict = RedirectMap::Verdict;

std::string countLine(std::int64_t pairs, std::int64_t skipped, const std::locale& locale)
{
    auto line = counted(pairs, "pair", locale);
    if (skipped > 0) line += " \u00B7 " + counted(skipped, "line", locale) + " skipped";
    return line;
}

std::string checkTitle(std::int64_t pairs, bool running, const std::locale& locale)
{
    // A running check hides the number of pairs, whatever it is.
    if (running) return "Checking\u2026";
    return "Check " + counted(pairs, "redirect", locale);
}

namespace {

// Each reason carries its own singular and plural wording, because the verb changes along with the
// noun ("1 old URL that is", "2 old URLs that are"), which `counted` cannot do.
std::string reasonText(RedirectMap::Skip reason, std::int64_t count, const std::locale& locale)
{
    const std::string number = groupedNumber(count, locale);
    const bool one = count == 1;
    switch (reason) {
    case RedirectMap::Skip::oneAddress:
        return number + (one ? " line with" : " lines with") + " only one URL";
    case RedirectMap::Skip::oldIsPath:
        return number + (one ? " old URL" : " old URLs") + " without http:// or https:// and a site";
    case RedirectMap::Skip::oldNotAddress:
        return number + (one ? " old URL that is" : " old URLs that are") + " not an http or https address";
    case RedirectMap::Skip::newNotAddress:
        return number + (one ? " new URL that is" : " new URLs that are") + " not an address";
    }
    return number;
}

// Builds one sentence of reasons, then a line for each listed example, then the number left out.
// An empty result means nothing was skipped, and both callers test for that to leave out their
// line break.
std::string skippedText(const RedirectMap::Skipped& skipped, const std::locale& locale)
{
    if (skipped.total == 0) return "";
    std::string text = "Skipped: ";
    bool firstReason = true;
    // The position in `byReason` is the numeric value of the `Skip` reason, so the order of that
    // enum also sets the order of the reasons in the sentence.
    for (std::size_t index = 0; index < RedirectMap::skipKinds; ++index) {
        const auto count = skipped.byReason[index];
        if (count == 0) continue;
        if (!firstReason) text += ", ";
        firstReason = false;
        text += reasonText(static_cast<RedirectMap::Skip>(index), count, locale);
    }
    text += ".";
    // A pasted line can be any length; a quote of its start shows which one it is.
    constexpr std::size_t longestQuote = 120;
    for (const auto& line : skipped.first) {
        const std::string quoted = text::prefixCharacters(line.text, longestQuote);
        // The quote is a prefix of the line, so fewer bytes than the line has means it was cut,
        // and only then does the ellipsis follow.
        text += "\nLine " + groupedNumber(line.line, locale) + ": " + quoted +
                (quoted.size() < line.text.size() ? "\u2026" : "");
    }
    // `total` counts all skipped lines while `first` holds just the listed ones: a total of 25
    // with 20 listed leaves 5 to mention.
    const auto unlisted = skipped.total - static_cast<std::int64_t>(skipped.first.size());
    if (unlisted > 0)
        text += "\n" + groupedNumber(unlisted, locale) +
                (unlisted == 1 ? " more skipped line is" : " more skipped lines are") +
                " not listed; the list stops at " + std::to_string(RedirectMap::skippedLinesListed) + ".";
    return text;
}

std::string mergedText(std::int64_t merged, const std::locale& locale)
{
    if (merged <= 0) return "";
    return "Merged: " + groupedNumber(merged, locale) + (merged == 1 ? " line that repeats" : " lines that repeat") +
           " an old URL of an earlier line. Each old URL is checked once, against the new URL of its first line.";
}

} // namespace

std::string linesNote(const RedirectMap::Skipped& skipped, std::int64_t merged, const std::locale& locale)
{
    const std::string skippedPart = skippedText(skipped, locale);
    const std::string mergedPart = mergedText(merged, locale);
    // With one part empty, joining them gives the other part unchanged; the line break is needed
    // only between two real parts.
    if (skippedPart.empty() || mergedPart.empty()) return skippedPart + mergedPart;
    return skippedPart + "\n" + mergedPart;
}

std::string helpText(bool allLocal)
{
    // Both variants share this opening and the closing remark on exact matches, so they differ
    // only in the rate and its reason.
    const std::string rule = "Each old URL is requested and its redirects followed, up to " +
                             std::to_string(RedirectMap::maxHops) + " hops, ";
    const std::string exact = " A match must be exact: path case, query and trailing slash count.";
    if (allLocal)
        return rule + "at up to " + std::to_string(static_cast<int>(RedirectMap::localRate)) +
               " requests a second: every old URL is on this computer or its network, where no one else's server "
               "is strained." +
               exact;
    return rule + "at no more than " + std::to_string(static_cast<int>(RedirectMap::publicRate)) +
           " requests a second, to go easy on the sites asked." + exact;
}

// Works in whole minutes, rounded up, then picks the unit: minutes below an hour, hours below 48
// hours, days from there on. At 10 requests a second, 36,000 pairs need 7,200 seconds, which is
// 120 minutes and reads "2 hours".
std::optional<std::string> estimateLine(std::int64_t pairs, bool allLocal, const std::locale& locale)
{
    const double rate = RedirectMap::rateFor(allLocal);
    const double seconds = static_cast<double>(pairs) * 2 / rate;
    // Anything past 60 seconds rounds up to at least 2 minutes, so the minutes text needs no
    // singular. At 10 requests a second, 300 pairs take exactly 60 seconds and give no line; 301
    // pairs give "2 minutes".
    if (seconds <= 60) return std::nullopt;
    const auto minutes = static_cast<std::int64_t>(std::ceil(seconds / 60));
    std::string duration;
    if (minutes < 60) {
        duration = groupedNumber(minutes, locale) + " minutes";
    } else if (minutes < 48 * 60) {
        const std::int64_t hours = minutes / 60;
        const std::int64_t rest = minutes % 60;
        duration = groupedNumber(hours, locale) + (hours == 1 ? " hour" : " hours");
        // Minutes are named only below 10 hours: 125 minutes reads "2 hours 5 minutes", while 659
        // minutes reads "10 hours".
        if (hours < 10 && rest > 0) duration += " " + groupedNumber(rest, locale) + (rest == 1 ? " minute" : " minutes");
    } else {
        // Adding half a day before the whole-number division rounds to the nearest day: 2,880
        // minutes give 2 days and 3,600 give 3. The smallest value here is 2, so "days" is always
        // plural.
        duration = groupedNumber((minutes + 12 * 60) / (24 * 60), locale) + " days";
    }
    // The cast drops the decimals that `std::to_string` would print for a double.
    return "Checking takes about " + duration + ": 2 requests for each of the " + groupedNumber(pairs, locale) +
           (pairs == 1 ? " pair" : " pairs") + ", at " + std::to_string(static_cast<int>(rate)) + " requests a second.";
}

// Whatever is neither OK nor a warning is wrong, so a new verdict lands there until `isOK` or
// `isWarning` accepts it.
Tone tone(Verdict verdict)
{
    if (isOK(verdict)) return Tone::ok;
    if (isWarning(verdict)) return Tone::warning;
    return Tone::wrong;
}

Counts counts(const std::vector<RedirectMap::Result>& results)
{
    Counts result;
    result.checked = static_cast<std::int64_t>(results.size());
    for (const auto& item : results) {
        // Each result falls under exactly one tone, so correct, tidying and wrong add up to
        // `checked`.
        switch (tone(item.verdict)) {
        case Tone::ok:
            ++result.correct;
            break;
        case Tone::warning:
            ++result.tidying;
            break;
        case Tone::wrong:
            ++result.wrong;
            break;
        }
    }
    return result;
}

std::string checkedValue(std::int64_t checked, std::int64_t total, const std::locale& locale)
{
    return groupedNumber(checked, locale) + " of " + groupedNumber(total, locale);
}

// Returns positions rather than copies, so they hold only for this `results` vector as long as its
// order stays the same.
std::vector<std::size_t> filtered(const std::vector<RedirectMap::Result>& results, std::string_view filter)
{
    std::vector<std::size_t> shown;
    shown.reserve(results.size());
    for (std::size_t index = 0; index < results.size(); ++index) {
        // Compares the verdict itself and does not go through `tone`, so a result that is merely a
        // warning is listed under "problems".
        const bool correct = results[index].verdict == Verdict::correct;
        if (filter == "problems" && correct) continue;
        if (filter == "ok" && !correct) continue;
        shown.push_back(index);
    }
    return shown;
}

std::string_view emptyFilterText(std::string_view filter)
{
    return filter == "problems" ? "Nothing needs attention so far." : "None yet.";
}

std::string emptyImportText(std::string_view fileName, const RedirectMap::Skipped& skipped, const std::locale& locale)
{
    const std::string why = skippedText(skipped, locale);
    // The reasons start on a line of their own, and only when lines were skipped; a file with
    // nothing skipped gets the first sentence alone.
    return std::string(fileName) + " holds no redirect pair, so the map and its results are kept." +
           (why.empty() ? "" : "\n" + why);
}

namespace {

// Whether an escape of a byte beyond ASCII ("%C3", not "%20") starts at `at`.
bool highEscape(std::string_view text, std::size_t at)
{
    constexpr std::string_view high = "89abcdefABCDEF";
    constexpr std::string_view hex = "0123456789abcdefABCDEF";
    // The length is tested first, so a cut-off escape at the end, such as "%C", is never read
    // past. A first hex digit of 8 or more means a byte of 0x80 or above.
    return at + 2 < text.size() && text[at] == '%' && high.find(text[at + 1]) != std::string_view::npos &&
           hex.find(text[at + 2]) != std::string_view::npos;
}

} // namespace

// Copies the address character by character and decodes runs of high escapes in one go. In
// "/caf%C3%A9%20x" the run "%C3%A9" becomes "é", while "%20" is copied as it stands because its
// first digit is below 8.
std::string readable(std::string_view address)
{
    std::string shown;
    shown.reserve(address.size());
    std::size_t index = 0;
    while (index < address.size()) {
        // A run of escapes beyond ASCII is one or more letters when it decodes as UTF-8.
        std::size_t end = index;
        // The whole run is gathered first because one letter spans several escapes; decoding "%C3"
        // on its own would fail.
        while (highEscape(address, end))
            end += 3;
        if (end == index) {
            shown += address[index++];
            continue;
        }
        const auto decoded = text::strictlyPercentDecoded(address.substr(index, end - index));
        // A run that does not decode stays exactly as written, so a lone "%E9" is still shown as
        // "%E9".
        shown += decoded ? *decoded : std::string(address.substr(index, end - index));
        index = end;
    }
    return shown;
}

std::string oldAddress(const RedirectMap::Result& result)
{
    return readable(result.pair.from.string());
}

std::string detailLine(const RedirectMap::Result& result)
{
    // Redirects are looked at before the error, so a result that has both shows its chain. Two
    // hops with statuses 301 and 200 start the line as "301 → 200".
    if (result.redirects() > 0) {
        std::string line;
        for (const auto& hop : result.hops) {
            if (!line.empty()) line += " \u2192 ";
            line += std::to_string(hop.status);
        }
        return line + "  \u00B7  ends at " + readable(result.finalURL().value_or(""));
    }
    if (result.error) return *result.error;
    // A result without hops has no status to take, and reading the front of an empty list would be
    // undefined, so 0 stands in.
    const int status = result.hops.empty() ? 0 : result.hops.front().status;
    return "Answered " + std::to_string(status) + " without redirecting";
}

std::optional<std::string> expectedLine(const RedirectMap::Result& result)
{
    // A row that doesn't redirect, or couldn't be fetched, shows nothing of where it should go
    // without this line.
    if (result.verdict == Verdict::correct) return std::nullopt;
    return "expected " + readable(result.pair.to.string());
}

std::string tooltip(const RedirectMap::Result& result)
{
    std::string text;
    for (const auto& hop : result.hops) {
        // The break goes before every hop but the first, so the text has no trailing empty line
        // and stays empty without hops.
        if (!text.empty()) text += '\n';
        text += std::to_string(hop.status) + "  " + readable(hop.url);
    }
    return text;
}

} // namespace talvix::Toolkit::RedirectPane
