/*
 * Turns the pipe's messages into single lines of JSON and back, with the outer object's key
 * telling the kinds apart. The application writes with the Request overload and reads with
 * readReport; the helper uses the other two functions.
 */
#include "TalvixCore/Analysis/Speed/SpeedLabMessage.h"

namespace talvix::SpeedLabMessage {

std::string line(const Request& request)
{
    json::OrderedJson out = json::OrderedJson::object();
    out["url"] = request.url;
    out["device"] = toString(request.device);
    return json::dump(json::OrderedJson{{"request", out}}) + "\n";
}

std::string line(const Report& report)
{
    json::OrderedJson out;
    if (const auto* snapshot = std::get_if<SpeedCapture::Snapshot>(&report)) {
        out["snapshot"] = *snapshot;
    } else if (const auto* capture = std::get_if<SpeedCapture>(&report)) {
        out["capture"] = *capture;
    } else {
        // The two tests above leave Failure as the only alternative, so this get finds it.
        out["failure"] = std::get<Failure>(report).text;
    }
    return json::dump(out) + "\n";
}

Request readRequest(std::string_view line)
{
    const auto message = json::parse(line);
    // Input that is no object, or lacks the key, becomes a null value and so fails the same check
    // as a request of the wrong type.
    const auto& body = message.is_object() && message.contains("request") ? message["request"] : json::Json();
    if (!body.is_object()) json::fail("request", "an object");
    return Request{json::required<std::string>(body, "url"), json::required<SpeedDevice>(body, "device")};
}

Report readReport(std::string_view line)
{
    const auto message = json::parse(line);
    // Exactly one key means a line cannot be two kinds at once, so the order of the tests below
    // does not matter.
    if (!message.is_object() || message.size() != 1) json::fail("$", "an object with one key");
    if (message.contains("snapshot")) return json::required<SpeedCapture::Snapshot>(message, "snapshot");
    if (message.contains("capture")) return json::required<SpeedCapture>(message, "capture");
    if (message.contains("failure")) return Failure{json::required<std::string>(message, "failure")};
    json::fail("$", "a snapshot, a capture or a failure");
}

} // namespace talvix::SpeedLabMessage
