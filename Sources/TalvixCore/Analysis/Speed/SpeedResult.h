#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TalvixCore/Analysis/Speed/SpeedAdvice.h"
#include "TalvixCore/Analysis/Speed/SpeedDevice.h"
#include "TalvixCore/Analysis/Speed/SpeedFrame.h"
#include "TalvixCore/Analysis/Speed/SpeedSuggestion.h"
#include "TalvixCore/Analysis/Speed/SpeedTimings.h"
#include "TalvixCore/Foundation/Support/Date.h"
#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// One finished speed test of one page, as stored and shown.
struct SpeedResult {
    // A random identifier in upper-case text form, made when the result is built.
    std::string id;
    // The tested page's address as entered and normalised.
    std::string url;
    SpeedDevice device = SpeedDevice::mobile;
    Date date;
    // The page loads that succeeded and were reduced to the timings.
    std::int64_t loads = 0;
    SpeedTimings timings;
    // `timings.score(device)` when the result was built.
    int score = 0;
    // The main-content element's address, or its text; "" when the page reported none.
    std::string mainContent;
    // The page's resources plus the page itself.
    std::int64_t files = 0;
    std::int64_t bytes = 0;
    std::vector<SpeedSuggestion> suggestions;
    std::vector<std::string> passed;
    // The loads ran through the throttling proxy.
    bool slowed = false;
    // The filmstrip in time order; stored apart from the result, never in its JSON.
    std::vector<SpeedFrame> frames;

    SpeedResult() = default;
    // A new result: a fresh id, the score from the timings, the advice's two lists.
    SpeedResult(std::string url, SpeedDevice device, Date date, std::int64_t loads, SpeedTimings timings,
                std::string mainContent, std::int64_t files, std::int64_t bytes, const SpeedAdvice& advice,
                bool slowed, std::vector<SpeedFrame> frames);

    bool operator==(const SpeedResult&) const = default;
};

// JSON: the thirteen members but "frames", all required on reading; a "frames" member in the input
// is ignored and the result read has no frames. The stored "id" and "score" are kept.
template <json::JsonType J> void to_json(J& out, const SpeedResult& result);
void from_json(const json::Json& in, SpeedResult& result);

} // namespace talvix
