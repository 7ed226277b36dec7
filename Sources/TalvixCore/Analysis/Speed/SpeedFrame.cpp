/*
 * Converts a filmstrip picture to and from JSON, carrying the JPEG bytes as Base64 because JSON
 * text cannot hold arbitrary bytes.
 */
#include "TalvixCore/Analysis/Speed/SpeedFrame.h"

#include "TalvixCore/Foundation/Support/Base64.h"

namespace talvix {

template <json::JsonType J> void to_json(J& result, const SpeedFrame& frame)
{
    J out = J::object();
    json::putFinite(out, "at", frame.at);
    out["jpeg"] = Base64::encode(frame.jpeg);
    result = std::move(out);
}
// The template's body is visible only here, so other source files link against these two
// instantiations.
template void to_json(json::Json&, const SpeedFrame&);
template void to_json(json::OrderedJson&, const SpeedFrame&);

void from_json(const json::Json& in, SpeedFrame& frame)
{
    frame.at = json::required<double>(in, "at");
    auto bytes = Base64::decode(json::required<std::string>(in, "jpeg"));
    if (!bytes) json::fail("jpeg", "Base64 text");
    frame.jpeg = std::move(*bytes);
}

} // namespace talvix
