#pragma once

#include <optional>
#include <vector>

#include "TalvixCore/Analysis/Speed/SpeedMetric.h"
#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// The timings of one page load, or the median of several, in seconds (`jumps` has no unit).
struct SpeedTimings {
    // The server's time to first byte for the page request.
    double answer = 0;
    double first = 0;
    double main = 0;
    double fill = 0;
    double busy = 0;
    double jumps = 0;
    // When the load event fired; none when none was seen.
    std::optional<double> loaded;

    // The field named like the metric.
    double operator[](SpeedMetric metric) const;
    // The weighted points of the five metrics as a whole number from 0 to 100.
    int score(SpeedDevice device) const;
    // The median of each field over the loads; `loaded` only when more than half of the loads
    // have one. None for no loads.
    static std::optional<SpeedTimings> middle(const std::vector<SpeedTimings>& loads);

    bool operator==(const SpeedTimings&) const = default;
};

// JSON: the six numbers always ("answer" … "jumps", all required on reading), "loaded" only when
// present (missing or null reads as none). A non-finite number fails to encode.
template <json::JsonType J> void to_json(J& out, const SpeedTimings& timings);
void from_json(const json::Json& in, SpeedTimings& timings);

} // namespace talvix
