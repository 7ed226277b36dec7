#include "TalvixCore/Screens/Toolkit/RedirectPane.h"

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/Records/CrawlSettings.h"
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
    if (running) return "Checking\u2026";
    return "Check " + counted(pairs, "redirect", locale);
}

std::string helpText()
{
    return "Each old URL is requested and its redirects followed, up to " + std::to_string(RedirectMap::maxHops) +
           " hops, at no more than " + std::to_string(static_cast<int>(CrawlSettings::publicRateLimit)) +
           " requests a second. A match must be exact: path case, query and trailing slash count.";
}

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

std::vector<std::size_t> filtered(const std::vector<RedirectMap::Result>& results, std::string_view filter)
{
    std::vector<std::size_t> shown;
    shown.reserve(results.size());
    for (std::size_t index = 0; index < results.size(); ++index) {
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

std::string detailLine(const RedirectMap::Result& result)
{
    if (result.redirects() > 0) {
        std::string line;
        for (const auto& hop : result.hops) {
            if (!line.empty()) line += " \u2192 ";
            line += std::to_string(hop.status);
        }
        return line + "  \u00B7  ends at " + result.finalURL().value_or("");
    }
    if (result.error) return *result.error;
    const int status = result.hops.empty() ? 0 : result.hops.front().status;
    return "Answered " + std::to_string(status) + " without redirecting";
}

std::optional<std::string> expectedLine(const RedirectMap::Result& result)
{
    switch (result.verdict) {
    case Verdict::chain:
    case Verdict::temporary:
    case Verdict::targetError:
    case Verdict::elsewhere:
    case Verdict::loop:
        return "expected " + result.pair.to.string();
    case Verdict::correct:
    case Verdict::notRedirected:
    case Verdict::failed:
        return std::nullopt;
    }
    return std::nullopt;
}

std::string tooltip(const RedirectMap::Result& result)
{
    std::string text;
    for (const auto& hop : result.hops) {
        if (!text.empty()) text += '\n';
        text += std::to_string(hop.status) + "  " + hop.url;
    }
    return text;
}

} // namespace talvix::Toolkit::RedirectPane
