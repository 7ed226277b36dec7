/*
 * Fixes the filmstrip picture size for a device and converts captures and their snapshots to and
 * from JSON. A capture is written without its snapshots, so a reader restores the capture first
 * and adds the snapshots afterwards. The writers are templates instantiated here for two JSON
 * kinds, while reading takes `json::Json` alone.
 */
#include "TalvixCore/Analysis/Speed/SpeedCapture.h"

#include "TalvixCore/Foundation/Support/Base64.h"

namespace talvix {

SpeedPixels frameSize(SpeedDevice device)
{
    const SpeedViewport viewport = size(device);
    const int width = device == SpeedDevice::mobile ? 220 : 380;
    // The cast cuts the fraction and does not round: 940 * 380 / 1350 is 264.59, which gives a
    // height of 264.
    return {width, static_cast<int>(viewport.height * width / viewport.width)};
}

template <json::JsonType J> void to_json(J& result, const SpeedCapture::Snapshot& snapshot)
{
    J out = J::object();
    json::putFinite(out, "at", snapshot.at.referenceSeconds());
    out["jpeg"] = Base64::encode(snapshot.jpeg);
    out["histogram"] = snapshot.histogram;
    result = std::move(out);
}
template void to_json(json::Json&, const SpeedCapture::Snapshot&);
template void to_json(json::OrderedJson&, const SpeedCapture::Snapshot&);

void from_json(const json::Json& in, SpeedCapture::Snapshot& snapshot)
{
    snapshot.at = json::required<Date>(in, "at");
    auto bytes = Base64::decode(json::required<std::string>(in, "jpeg"));
    if (!bytes) json::fail("jpeg", "Base64 text");
    snapshot.jpeg = std::move(*bytes);
    const auto counts = json::required<std::vector<std::int64_t>>(in, "histogram");
    // The histogram has a fixed size, so the count is checked before the copy; a longer list would
    // be written past its end.
    if (counts.size() != snapshot.histogram.size()) json::fail("histogram", "96 counts");
    std::copy(counts.begin(), counts.end(), snapshot.histogram.begin());
}

template <json::JsonType J> void to_json(J& result, const SpeedCapture& capture)
{
    J out = J::object();
    out["collected"] = capture.collected;
    json::putFinite(out, "start", capture.start.referenceSeconds());
    if (capture.firstConnection) json::putFinite(out, "firstConnection", capture.firstConnection->referenceSeconds());
    out["hostBytes"] = capture.hostBytes;
    result = std::move(out);
}
template void to_json(json::Json&, const SpeedCapture&);
template void to_json(json::OrderedJson&, const SpeedCapture&);

void from_json(const json::Json& in, SpeedCapture& capture)
{
    capture.collected = json::required<std::string>(in, "collected");
    capture.start = json::required<Date>(in, "start");
    capture.firstConnection = json::optional<Date>(in, "firstConnection");
    capture.hostBytes = json::required<std::map<std::string, std::int64_t>>(in, "hostBytes");
    // The target may be an object that is used again, and its old snapshots must not stay with the
    // new capture.
    capture.snapshots.clear();
}

} // namespace talvix
