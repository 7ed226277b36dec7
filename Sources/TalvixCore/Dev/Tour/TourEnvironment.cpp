/*
 * Copies the process environment into a map once and answers every question from that copy, so
 * later changes to the environment go unseen. The typed readers look a name up, parse its text and
 * fall back to a default or to no value when it does not fit. `course` ranks the variables by a
 * fixed order of tests, so the first match decides when several are set.
 */
#include "TalvixCore/Dev/Tour/TourEnvironment.h"

#include "TalvixCore/Foundation/Support/Text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <unistd.h>

namespace talvix {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The whole text as a decimal number; a blank anywhere makes it none.
std::optional<double> decimal(std::string_view text)
{
    // Blanks at the ends are refused here; one inside stops the parse early and fails the end
    // check below.
    if (text.empty() || isBlank(text.front()) || isBlank(text.back())) return std::nullopt;
    // from_chars reads a leading minus but not a plus, so the plus is dropped first.
    if (text.front() == '+') text.remove_prefix(1);
    double result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // from_chars is content with a numeric prefix and also reads "inf" and "nan". "30x" fails
    // because the parse ends before the x, "inf" because it is not finite.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(result)) return std::nullopt;
    return result;
}

} // namespace

TourEnvironment TourEnvironment::process()
{
    Variables variables;
    // `environ` may itself be null, and its list ends with a null pointer.
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view line(*entry);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        // The split is at the first '=', so A=b=c gives the name A and the value b=c. emplace
        // keeps the first entry if a name occurs twice.
        variables.emplace(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
    }
    return TourEnvironment(std::move(variables));
}

std::optional<std::string> TourEnvironment::value(std::string_view name) const
{
    // The map's transparent std::less<> lets the view be looked up without making a string of it.
    const auto found = variables_.find(name);
    if (found == variables_.end()) return std::nullopt;
    return found->second;
}

bool TourEnvironment::flag(std::string_view name) const
{
    const auto found = variables_.find(name);
    return found != variables_.end() && found->second == "1";
}

std::optional<long long> TourEnvironment::wholeNumber(std::string_view name) const
{
    const std::optional<std::string> text = value(name);
    if (!text) return std::nullopt;
    return text::signedWholeNumber(*text);
}

TourEnvironment::Size TourEnvironment::windowSize() const
{
    const std::string text = value("TALVIX_TOUR_SIZE").value_or("");
    std::vector<double> numbers;
    std::size_t begin = 0;
    // "1280x800" gives the pieces 0 to 4 and 5 to 8, then begin is 9, past the size of 8, and the
    // loop ends. Stepping to end + 1 also ends it when no x is left.
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find('x', begin), text.size());
        const std::string_view piece = std::string_view(text).substr(begin, end - begin);
        if (!piece.empty()) {
            if (const std::optional<double> number = decimal(piece)) numbers.push_back(*number);
        }
        begin = end + 1;
    }
    // "1280" yields one number and "640x480x2" three, so both get the default size.
    if (numbers.size() != 2) return Size{};
    return Size{numbers[0], numbers[1]};
}

std::string TourEnvironment::liveThemeWord() const
{
    // An absent variable is an empty optional, which equals no text and so falls to the default
    // word.
    return value("TALVIX_TOUR_THEME") == std::optional<std::string>("light") ? "light" : "dark";
}

std::string TourEnvironment::savedThemeWord() const
{
    return value("TALVIX_TOUR_THEME") == std::optional<std::string>("dark") ? "dark" : "light";
}

std::optional<double> TourEnvironment::requestsPerSecond() const
{
    // The default covers just an absent variable; one that is set but empty or unreadable gives no
    // rate.
    return decimal(value("TALVIX_TOUR_RPS").value_or("30"));
}

long long TourEnvironment::liveThreshold() const
{
    return wholeNumber("TALVIX_TOUR_LIVE_AT").value_or(120);
}

long long TourEnvironment::walkWait() const
{
    // Room for the sanitized Debug build on a loaded machine, where a rendered crawl or a PDF
    // with its page pictures takes many times as long as in a plain build. A wait ends as soon as
    // its step is done, so the room costs nothing when the program works.
    const std::optional<long long> seconds = wholeNumber("TALVIX_TOUR_WALK_WAIT");
    // 0 is kept as a real setting; a negative number is treated like an absent one.
    return seconds && *seconds >= 0 ? *seconds : 600;
}

std::optional<TourEnvironment::SpeedSite> TourEnvironment::speedSite() const
{
    const std::optional<std::string> text = value("TALVIX_TOUR_SPEED_SITE");
    if (!text) return std::nullopt;
    const std::size_t equals = text->find('=');
    // Both sides need text: "a=b" passes, "=b" and "a=" do not.
    if (equals == std::string::npos || equals == 0 || equals + 1 == text->size()) return std::nullopt;
    // A second '=' refuses the whole value, so the address cannot contain one.
    if (text->find('=', equals + 1) != std::string::npos) return std::nullopt;
    return SpeedSite{text->substr(0, equals), text->substr(equals + 1)};
}

std::vector<std::string> TourEnvironment::speedPages() const
{
    std::vector<std::string> pages;
    const std::string text = value("TALVIX_TOUR_SPEED").value_or("");
    std::size_t begin = 0;
    while (begin < text.size()) {
        while (begin < text.size() && isBlank(text[begin])) ++begin;
        std::size_t end = begin;
        while (end < text.size() && !isBlank(text[end])) ++end;
        // After trailing blanks both indexes stand at the end of the text, and this check keeps an
        // empty page out.
        if (end > begin) pages.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    return pages;
}

std::optional<std::string> TourEnvironment::firstTip() const
{
    std::optional<std::string> tip = value("TALVIX_TOUR_TIP");
    if (tip && tip->empty()) return std::nullopt;
    return tip;
}

TourEnvironment::Course TourEnvironment::course(bool addressParses) const
{
    // Tested first, so a copy source wins over a tour address when both are set. Even an empty
    // copy source counts, as it is present.
    if (copyFrom() && present("TALVIX_TOUR_DIR")) return Course::saved;
    // The tour can be enabled and still have no course, for example with an address but no folder
    // variable.
    if (!present("TALVIX_TOUR_URL") || !present("TALVIX_TOUR_DIR")) return Course::none;
    // With an address that does not parse, the site flag is passed over and the tests below
    // decide.
    if (flag("TALVIX_TOUR_SITE") && addressParses) return Course::demoSite;
    if (flag("TALVIX_TOUR_UPDATES")) return Course::updates;
    if (flag("TALVIX_TOUR_BRAND_ONLY")) return Course::brandOnly;
    if (present("TALVIX_TOUR_SWITCH")) return Course::crawlSwitch;
    if (flag("TALVIX_TOUR_WALK")) return Course::walk;
    if (flag("TALVIX_TOUR_FINISHING")) return Course::finishing;
    return Course::full;
}

std::string_view toString(TourEnvironment::Course course)
{
    // Having no default case lets compilers warn when a new course lacks its word; the return
    // after the switch serves values outside the enumeration.
    switch (course) {
    case TourEnvironment::Course::saved: return "saved";
    case TourEnvironment::Course::none: return "none";
    case TourEnvironment::Course::demoSite: return "demoSite";
    case TourEnvironment::Course::updates: return "updates";
    case TourEnvironment::Course::brandOnly: return "brandOnly";
    case TourEnvironment::Course::crawlSwitch: return "crawlSwitch";
    case TourEnvironment::Course::walk: return "walk";
    case TourEnvironment::Course::finishing: return "finishing";
    case TourEnvironment::Course::full: return "full";
    }
    return "none";
}

} // namespace talvix
