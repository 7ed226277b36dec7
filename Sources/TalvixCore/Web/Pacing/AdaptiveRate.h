#pragma once

#include <array>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "TalvixCore/Foundation/Support/EnumText.h"

namespace talvix {

// The automatic speed control of a crawl. Fed once per metric sample with what the last seconds
// showed, it answers with the request rate the crawl may use now: it starts slowly, grows while
// the server keeps up, creeps near the rate at which the server last struggled (the knee), halves
// on push-back, cuts by a quarter when waits grow, and holds its rate for a while after a change.
// All times are the crawl's active seconds (running time without pauses).
struct AdaptiveRate {
    enum class Pace { rising, probing, holding, ceiling, steady, slowing, backingOff };

    static constexpr double initial = 2.0;
    static constexpr double minimum = 0.5;

    double rate; // requests per second allowed now
    Pace pace = Pace::rising;
    std::optional<double> baseline; // smoothed time to first byte of a healthy server, seconds
    std::optional<double> knee;     // rate at which strain or slowness was last seen
    double kneeAt = 0;
    double holdUntil = 0; // the rate is not raised before this time
    double lastCut = -std::numeric_limits<double>::infinity();

    // The starting controller under `ceiling` requests per second.
    explicit AdaptiveRate(double ceiling);

    // One step: `t` active seconds now, `ceiling` the highest rate allowed now, `achieved` the
    // requests completed per second recently, `wait` the recent median time to first byte (none
    // with too few readings), `strained` the push-back signals since the previous step.
    void update(double t, double ceiling, double achieved, std::optional<double> wait, int strained);

    bool operator==(const AdaptiveRate&) const = default;
};

// The pace texts that samples carry and the narrator reads.
template <> struct EnumTexts<AdaptiveRate::Pace> {
    static constexpr std::array entries{
        std::pair{AdaptiveRate::Pace::rising, std::string_view("rising")},
        std::pair{AdaptiveRate::Pace::probing, std::string_view("probing")},
        std::pair{AdaptiveRate::Pace::holding, std::string_view("holding")},
        std::pair{AdaptiveRate::Pace::ceiling, std::string_view("ceiling")},
        std::pair{AdaptiveRate::Pace::steady, std::string_view("steady")},
        std::pair{AdaptiveRate::Pace::slowing, std::string_view("slowing")},
        std::pair{AdaptiveRate::Pace::backingOff, std::string_view("backingOff")},
    };
};

} // namespace talvix
