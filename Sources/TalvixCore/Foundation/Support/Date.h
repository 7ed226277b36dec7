#pragma once

#include <chrono>
#include <compare>

namespace talvix {

// A point in wall-clock time, kept as seconds since 2001-01-01 00:00:00 UTC with a fraction:
// the form stored crawls use in their JSON, so it must not change.
class Date {
public:
    // Seconds between the Unix epoch and 2001-01-01 00:00:00 UTC.
    static constexpr double referenceOffset = 978307200.0;
    static constexpr double secondsPerDay = 24 * 60 * 60;

    constexpr Date() = default;
    static constexpr Date fromReferenceSeconds(double seconds) { return Date(seconds); }
    static constexpr Date fromUnixSeconds(double seconds) { return Date(seconds - referenceOffset); }
    static Date fromSystemClock(std::chrono::system_clock::time_point point);
    static Date now();

    constexpr double referenceSeconds() const { return seconds_; }
    constexpr double unixSeconds() const { return seconds_ + referenceOffset; }
    std::chrono::system_clock::time_point systemClock() const;

    // Seconds from `earlier` to this date (negative when `earlier` is later).
    constexpr double secondsSince(Date earlier) const { return seconds_ - earlier.seconds_; }
    constexpr Date addingSeconds(double seconds) const { return Date(seconds_ + seconds); }

    constexpr auto operator<=>(const Date&) const = default;
    constexpr bool operator==(const Date&) const = default;

private:
    constexpr explicit Date(double seconds) : seconds_(seconds) {}
    double seconds_ = 0;
};

} // namespace talvix
