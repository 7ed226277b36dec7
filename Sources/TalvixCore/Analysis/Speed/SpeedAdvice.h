#pragma once

#include <cstdint>
#include <locale>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Analysis/Speed/SpeedDevice.h"
#include "TalvixCore/Analysis/Speed/SpeedFile.h"
#include "TalvixCore/Analysis/Speed/SpeedReading.h"
#include "TalvixCore/Analysis/Speed/SpeedSuggestion.h"
#include "TalvixCore/Analysis/Speed/SpeedTimings.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"

namespace talvix {

// The advice of one speed test: nineteen rules, run in a fixed order, each adding one
// suggestion, one passed check or nothing. Pure: no input or output, no clock, no state.
struct SpeedAdvice {
    // Everything the rules read.
    struct Input {
        // The page's address as it finally answered, after redirects.
        std::string page;
        SpeedDevice device = SpeedDevice::mobile;
        // The median timings of the loads, in seconds.
        SpeedTimings timings;
        // The in-page reading of the representative load (page times in milliseconds).
        SpeedReading reading;
        // The page and its files as re-checked, the page first.
        std::vector<SpeedFile> files;
        // The page's HTML as first fetched.
        std::string html;
        // The addresses that redirected before the page answered, in order.
        std::vector<std::string> redirects;
        // Bytes the throttling proxy carried per host during the representative load.
        std::map<std::string, std::int64_t> hostBytes;
        // Where the page's time origin lies in the load, in seconds: page time t (ms) is
        // t / 1000 + offset seconds into the load.
        double offset = 0;
        // The server's unthrottled time to first byte in seconds; none when it could not be
        // measured (then the answer-time rule says nothing).
        std::optional<double> server;
    };

    // A stylesheet or script in the HTML head that the browser loads before it draws.
    struct Blocking {
        std::string url;
        bool script = false;
        bool operator==(const Blocking&) const = default;
    };

    // In their final order: the largest estimated saving first, then the important ones, then
    // rule order.
    std::vector<SpeedSuggestion> suggestions;
    // In the order the rules ran.
    std::vector<std::string> passed;

    SpeedAdvice() = default;
    // Runs the rules. Never fails. The texts are stored with the result, so their numbers are in
    // the plain form, the same in every locale ("12345 elements", "1.5 MB"); the screen writes them
    // with the window's separators (`SpeedScreenTexts::shownSuggestion`).
    explicit SpeedAdvice(const Input& input);

    // The head's render-blocking files in document order, duplicates kept, addresses resolved
    // against `page`. Empty when the HTML has no head; never fails.
    static std::vector<Blocking> blocking(std::string_view html, std::string_view page);

    bool operator==(const SpeedAdvice&) const = default;
};

} // namespace talvix
