#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "TalvixCore/Analysis/Speed/SpeedCapture.h"
#include "TalvixCore/Analysis/Speed/SpeedDevice.h"

// The lab helper's pipe. The application writes one request line; the helper answers with one
// line per snapshot as it is taken, then one last line: the capture, or the failure's text. Each
// line is one JSON object with one key naming its kind, ended by "\n".
namespace talvix::SpeedLabMessage {

struct Request {
    std::string url;
    SpeedDevice device = SpeedDevice::mobile;
    bool operator==(const Request&) const = default;
};

struct Failure {
    std::string text;
    bool operator==(const Failure&) const = default;
};

// A capture line carries no snapshots: they came on their own lines before it.
using Report = std::variant<SpeedCapture::Snapshot, SpeedCapture, Failure>;

// Each gives the line with its "\n".
std::string line(const Request& request);
std::string line(const Report& report);

// Throw json::DecodingError for a line that is not such a message.
Request readRequest(std::string_view line);
Report readReport(std::string_view line);

} // namespace talvix::SpeedLabMessage
