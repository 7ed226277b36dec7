/*
 * Turns an update phase into the sentences of the window, and download counts into a bar fraction,
 * a caption and a fill width. title and subtitle visit the phase variant with one handler per
 * phase; subtitle passes a found release on to summary, which builds on longDate and the file size
 * text. Nothing is kept between calls.
 */
#include "TalvixCore/Screens/Updates/UpdateTexts.h"

#include "TalvixCore/Foundation/Formatting/FileSizeText.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace talvix::UpdateTexts {

namespace {

const std::string keepWorking = "You can keep working; Kelmar tells you when it’s ready.";

std::string currentText(const std::optional<std::string>& current)
{
    return current.value_or("development build");
}

// Merges several lambdas into one callable, so std::visit picks the handler by the phase's type. A
// phase type without a matching handler fails to compile instead of showing an empty text.
template <typename... Handlers> struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

std::string title(const UpdatePhase& phase)
{
    using namespace UpdatePhases;
    // std::visit needs the same return type from all handlers, so bare literals are wrapped in
    // std::string; the concatenations already are one.
    return std::visit(Overloaded{
                          [](const Checking&) { return std::string("Checking for updates…"); },
                          [](const UpToDate&) { return std::string("You’re up to date"); },
                          [](const Found& found) {
                              return found.release.critical ? std::string("An important update is ready")
                                                            : "Kelmar " + found.release.version + " is here";
                          },
                          [](const Downloading& step) { return "Downloading Kelmar " + step.release.version; },
                          [](const Extracting& step) { return "Preparing Kelmar " + step.release.version; },
                          [](const Ready& step) { return "Kelmar " + step.release.version + " is ready to install"; },
                          [](const Installing& step) { return "Installing Kelmar " + step.release.version + "…"; },
                          [](const Failed&) { return std::string("The update didn’t go through"); },
                      },
                      phase);
}

std::string subtitle(const UpdatePhase& phase, const std::optional<std::string>& current, const std::string& locale,
                     const std::locale& numbers)
{
    using namespace UpdatePhases;
    return std::visit(
        Overloaded{
            [](const Checking&) { return std::string("Looking for a newer version of Kelmar."); },
            [&](const UpToDate&) { return "Kelmar " + currentText(current) + " is the newest version."; },
            [&](const Found& found) { return summary(found.release, found.downloaded, current, locale, numbers); },
            [](const Downloading&) { return keepWorking; },
            [](const Extracting&) { return keepWorking; },
            [](const Ready&) {
                return std::string("Kelmar restarts in a few seconds. Your crawls and settings stay as they are.");
            },
            [](const Installing&) { return std::string("Kelmar reopens when it’s done."); },
            [](const Failed&) {
                return std::string("Nothing was changed. You can try again later from File › Check for Updates.");
            },
        },
        phase);
}

std::string summary(const UpdateRelease& release, bool downloaded, const std::optional<std::string>& current,
                    const std::string& locale, const std::locale& numbers)
{
    std::string text = "You have " + currentText(current) + ".";
    if (release.date) text += " Released " + longDate(*release.date, locale) + ".";
    // Once the archive is here its size no longer matters, so the download part gives way. With
    // neither, the text ends after the date.
    if (downloaded)
        text += " It’s downloaded and ready.";
    else if (release.size)
        text += " " + fileSizeText(*release.size, numbers) + " download.";
    return text;
}

std::string longDate(Date date, const std::string& locale)
{
    // The factory hands over ownership and gives null on failure, which becomes an empty string
    // below.
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(icu::DateFormat::kLong, icu::Locale(locale.c_str())));
    if (!format) return {};
    icu::UnicodeString text;
    // ICU counts time in milliseconds as a double, hence the factor: 86400 seconds become
    // 86400000.0. The day shown is that of ICU's default time zone.
    format->format(date.unixSeconds() * 1000.0, text);
    std::string result;
    return text.toUTF8String(result);
}

Progress download(std::int64_t received, std::optional<std::int64_t> expected, const std::locale& numbers)
{
    if (!expected) return {std::nullopt, fileSizeText(received, numbers)};
    // An announced length of 0 would divide by zero, so it counts as 1. The fraction isn't capped
    // here: 150 of 100 bytes gives 1.5, which fillWidth limits.
    return {static_cast<double>(received) / static_cast<double>(std::max<std::int64_t>(*expected, 1)),
            fileSizeText(received, numbers) + " of " + fileSizeText(*expected, numbers)};
}

double fillWidth(double track, double fraction)
{
    // NaN ends up as 0 as well, since both comparisons are false for it. On a track of 200, 0.5
    // gives 100, while 0.01 gives 2 and is raised to 6.
    const double clamped = fraction > 1 ? 1 : (fraction > 0 ? fraction : 0);
    return std::max(6.0, track * clamped);
}

} // namespace talvix::UpdateTexts
