#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// What one lab load measured inside the page: the decoded JSON of the collector script. Times
// are page times (milliseconds since the page's time origin) unless said otherwise. Lives for
// one check; it is read, never written.
struct SpeedReading {
    struct Resource {
        std::string url;
        // The initiator type ("css", "script", "img", "link", …); "" when the browser gives none.
        std::string type;
        double start = 0;
        double end = 0;
        // Body bytes as transferred and after decoding; 0 when the browser does not tell.
        std::int64_t sent = 0;
        std::int64_t full = 0;
        int status = 0;
        std::string via;
        bool operator==(const Resource&) const = default;
    };

    // An image shown on the page.
    struct Picture {
        std::string url;
        // Natural size in pixels.
        std::int64_t pixels = 0;
        std::int64_t pixelsHigh = 0;
        // Shown size and distance from the document's top, in CSS pixels.
        double width = 0;
        double height = 0;
        double top = 0;
        bool lazy = false;
        // Width and height set, an aspect ratio, or absolute or fixed positioning.
        bool sized = false;
        bool operator==(const Picture&) const = default;
    };

    // The element of the largest contentful paint.
    struct Main {
        double at = 0;
        // "" when the element no longer exists.
        std::string tag;
        // Its image or media source; "" for text.
        std::string url;
        std::string text;
        bool lazy = false;
        bool operator==(const Main&) const = default;
    };

    // One layout move, seen between the samples `from` and `at`.
    struct Shift {
        double at = 0;
        double from = 0;
        double amount = 0;
        std::string tag;
        std::string text;
        bool operator==(const Shift&) const = default;
    };

    // Milliseconds since 1970.
    double origin = 0;
    // The main document's first byte; 0 when not reported.
    double answer = 0;
    // The end of the load event; 0 while it has not ended.
    double loaded = 0;
    // The first contentful paint; none when the page never painted content.
    std::optional<double> first;
    std::optional<Main> main;
    std::vector<Shift> shifts;
    // Long tasks as [start, duration]; other lengths are kept but ignored by the figures.
    std::vector<std::vector<double>> blocks;
    std::vector<Resource> resources;
    std::vector<Picture> pictures;
    std::vector<std::string> fonts;
    std::int64_t elements = 0;
    bool viewport = false;
    std::string via;
    bool visible = false;

    // Main-thread time beyond 50 ms per long task after first paint, in milliseconds.
    double busy() const;
    // The long tasks that end after first paint.
    int longTasks() const;
    // The largest sum of the shifts after first paint within one window (a gap of more than 1 s,
    // or more than 5 s since the window's first shift, opens a new one).
    double jumps() const;

    // Decodes the collector's JSON text; throws json::DecodingError naming the key at fault.
    static SpeedReading decode(std::string_view text);

    bool operator==(const SpeedReading&) const = default;
};

// Every key is required except "first" and "main" (missing or null reads as none); whole-number
// fields reject fractions; keys that are not fields are ignored.
void from_json(const json::Json& in, SpeedReading::Resource& resource);
void from_json(const json::Json& in, SpeedReading::Picture& picture);
void from_json(const json::Json& in, SpeedReading::Main& main);
void from_json(const json::Json& in, SpeedReading::Shift& shift);
void from_json(const json::Json& in, SpeedReading& reading);

} // namespace talvix
