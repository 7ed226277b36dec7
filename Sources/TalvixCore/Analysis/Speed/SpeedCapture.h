#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Analysis/Speed/SpeedDevice.h"
#include "TalvixCore/Analysis/Speed/SpeedFilm.h"
#include "TalvixCore/Foundation/Support/Date.h"
#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// The pixel size of a load's filmstrip pictures: 220 or 380 wide, as tall as the viewport's
// proportions give, cut to whole pixels (220 × 439 on a phone, 380 × 264 on a desktop).
struct SpeedPixels {
    int width = 0;
    int height = 0;
    bool operator==(const SpeedPixels&) const = default;
};
SpeedPixels frameSize(SpeedDevice device);

// What the test browser recorded during one lab load, before it is read: the collector's text,
// the load's moments, its snapshots and the throttling link's figures. Wall-clock dates
// throughout, as the link keeps them.
struct SpeedCapture {
    struct Snapshot {
        // When the picture had been taken.
        Date at;
        std::string jpeg;
        SpeedFilm::Histogram histogram{};
        bool operator==(const Snapshot&) const = default;
    };

    // The collector's result when it was text; "" otherwise.
    std::string collected;
    // When the page was requested.
    Date start;
    // When the link saw the browser's first request; none when nothing went through it.
    std::optional<Date> firstConnection;
    // In the order they were taken.
    std::vector<Snapshot> snapshots;
    // Bytes each site sent through the link, by host.
    std::map<std::string, std::int64_t> hostBytes;

    bool operator==(const SpeedCapture&) const = default;
};

// JSON: a snapshot is {"at": seconds since 2001, "jpeg": Base64, "histogram": 96 counts}; a capture
// {"collected", "start", "firstConnection" (left out when none), "hostBytes"} without its snapshots,
// which travel on their own as they are taken. Every key is required on reading but
// "firstConnection"; a read capture has no snapshots.
template <json::JsonType J> void to_json(J& out, const SpeedCapture::Snapshot& snapshot);
void from_json(const json::Json& in, SpeedCapture::Snapshot& snapshot);
template <json::JsonType J> void to_json(J& out, const SpeedCapture& capture);
void from_json(const json::Json& in, SpeedCapture& capture);

} // namespace talvix
