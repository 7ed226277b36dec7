#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Analysis/Speed/SpeedCapture.h"
#include "TalvixCore/Analysis/Speed/SpeedFrame.h"
#include "TalvixCore/Analysis/Speed/SpeedReading.h"
#include "TalvixCore/Analysis/Speed/SpeedTimings.h"

namespace talvix {

// The outcome of one lab load, as the speed check reduces it: the in-page reading, the timings
// in seconds since the load's begin moment, the filmstrip and the link's figures.
struct SpeedLoad {
    SpeedReading reading;
    SpeedTimings timings;
    // The page's time origin less the begin moment, in seconds: page time t (ms) lies at
    // t / 1000 + offset seconds into the load.
    double offset = 0;
    // Every snapshot in capture order, `at` in seconds since the begin moment (never negative),
    // dated back by the capture's lag: the first picture that shows anything stands at the first
    // content time, or at its capture time when that is earlier.
    std::vector<SpeedFrame> frames;
    std::map<std::string, std::int64_t> hostBytes;
    // The load's traffic went through the throttling link.
    bool slowed = false;

    // Reads a capture: decodes the collector's text, refuses a page that was not visible or never
    // painted, and counts every time from the link's first connection (the request's start when
    // the link saw nothing). Throws json::DecodingError for text that is not a reading and
    // TalvixError::crawl with the user's text for the two refusals.
    static SpeedLoad read(const SpeedCapture& capture);

    // The refusals' texts.
    static constexpr std::string_view pausedText =
        "The page was paused while it loaded. Keep this computer awake, then check again.";
    static constexpr std::string_view blankText = "Nothing appeared on the page. It may be blank, or need something "
                                                  "this check can\u2019t give it, such as signing in.";

    bool operator==(const SpeedLoad&) const = default;
};

} // namespace talvix
