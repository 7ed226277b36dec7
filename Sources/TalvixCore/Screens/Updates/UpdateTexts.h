#pragma once

#include "TalvixCore/Screens/Updates/UpdatePhase.h"

#include <locale>
#include <optional>
#include <string>

// The words and figures of the update window, by phase.
namespace talvix::UpdateTexts {

// `current` is the running release number, or none in a development build; `locale` an ICU
// locale name ("en_US") for the release date, `numbers` the window's number locale for sizes.
std::string title(const UpdatePhase& phase);
std::string subtitle(const UpdatePhase& phase, const std::optional<std::string>& current, const std::string& locale,
                     const std::locale& numbers);
// "You have 1.2. Released June 3, 2025. 8.3 MB download." with the parts that apply.
std::string summary(const UpdateRelease& release, bool downloaded, const std::optional<std::string>& current,
                    const std::string& locale, const std::locale& numbers);
// The date in the locale's long style, month written out, without a time ("June 3, 2025").
std::string longDate(Date date, const std::string& locale);

// The bar and caption of a download: a fraction only when the length is known.
struct Progress {
    std::optional<double> fraction;
    std::string caption;
    bool operator==(const Progress&) const = default;
};
Progress download(std::int64_t received, std::optional<std::int64_t> expected, const std::locale& numbers);
// The width of a progress fill on a track: at least the 6-point stub, the fraction clamped to 0…1.
double fillWidth(double track, double fraction);

inline constexpr const char* extractingCaption = "Checking the update’s signature and unpacking it";
inline constexpr const char* noNotesText = "This release has no notes.";

} // namespace talvix::UpdateTexts
