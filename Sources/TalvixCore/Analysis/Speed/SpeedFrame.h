#pragma once

#include <string>

#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// One filmstrip picture: the moment of the load it stands for, in seconds, and its JPEG bytes.
struct SpeedFrame {
    double at = 0;
    std::string jpeg;

    bool operator==(const SpeedFrame&) const = default;
};

// JSON: {"at": seconds, "jpeg": the bytes in standard Base64}, both required; text that is not
// strict Base64 does not decode.
template <json::JsonType J> void to_json(J& out, const SpeedFrame& frame);
void from_json(const json::Json& in, SpeedFrame& frame);

} // namespace talvix
