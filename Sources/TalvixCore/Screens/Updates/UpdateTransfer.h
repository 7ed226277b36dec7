#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

// The update layer's own transfers: one request at a time, with certificates checked, no cookies,
// and only https, except that plain http to this machine is allowed while a test names a loopback
// feed. Failures throw TalvixError::update with the sentence for the user.
namespace talvix::UpdateTransfer {

struct Rules {
    // Plain http to 127.0.0.0/8, ::1 or localhost is allowed too (the test override only).
    bool loopbackHTTP = false;
    std::string userAgent = "Kelmar";
};

// Whether `address` may be fetched under `rules`.
bool allowed(std::string_view address, const Rules& rules);
// Whether `address` is plain http to this machine.
bool isLoopbackHTTP(std::string_view address);

struct Text {
    std::string body;
    std::optional<std::string> mimeType; // the content type without its parameters
};

// The body of a 200 answer, at most `maximumBytes` long.
Text fetch(const std::string& address, std::size_t maximumBytes, const Rules& rules, std::stop_token stop);

// Writes the body of a 200 answer to `file` (created or emptied). Only a body of exactly `length`
// bytes is accepted: reading stops at `length` + 1. `received` is told of every piece as it is
// written. "The download was incomplete. It was not installed." for a short body.
void download(const std::string& address, const std::filesystem::path& file, std::uint64_t length, const Rules& rules,
              const std::function<void(std::uint64_t)>& received, std::stop_token stop);

// The sentence of a cancelled transfer.
inline constexpr std::string_view cancelledText = "The update was cancelled.";

} // namespace talvix::UpdateTransfer
