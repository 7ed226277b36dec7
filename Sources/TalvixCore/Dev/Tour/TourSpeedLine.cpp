/*
 * Formats one speed check as text: either a single problem line, or a line of figures followed by
 * indented lines for the suggestions and the passed checks. Numbers go through `format`, and the
 * main content is shortened by `leading` to keep the line readable.
 */
#include "TalvixCore/Dev/Tour/TourSpeedLine.h"

#include <cstdio>

namespace talvix {

namespace {

std::string format(const char* pattern, double value)
{
    // `pattern` must hold exactly one conversion for a double; a result over 63 characters is cut
    // to fit.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

// The first `count` characters of UTF-8 text, never cutting one in two.
std::string leading(const std::string& text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        // Bytes of the form 10xxxxxx continue a character, so `seen` counts just the bytes that
        // start one. For "aéb" and a count of 2 the loop stops at b, index 3, and keeps both bytes
        // of é.
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == count) break;
    }
    return text.substr(0, end);
}

} // namespace

std::string tourSpeedLine(const std::string& device, const std::string& address,
                          const std::optional<SpeedResult>& result, const std::optional<std::string>& problem)
{
    // A problem takes precedence even when a result is there too.
    if (!result || problem) return "speed " + device + " " + address + " problem: " + problem.value_or("none");
    const SpeedTimings& t = result->timings;
    // An absent load time is printed as -1.00, so the field keeps its place in the line.
    std::string line = "speed " + device + " " + address + " score " + std::to_string(result->score) +
                       format(" answer %.2f", t.answer) + format(" first %.2f", t.first) + format(" main %.2f", t.main) +
                       format(" fill %.2f", t.fill) + format(" busy %.3f", t.busy) + format(" jumps %.3f", t.jumps) +
                       format(" loaded %.2f", t.loaded.value_or(-1));
    line += " loads " + std::to_string(result->loads) + " files " + std::to_string(result->files) + " bytes " +
            std::to_string(result->bytes) + " slowed " + (result->slowed ? "true" : "false") + " main: " +
            leading(result->mainContent, 80);
    line += "\n  fix: ";
    for (std::size_t i = 0; i < result->suggestions.size(); ++i) {
        const SpeedSuggestion& suggestion = result->suggestions[i];
        if (i > 0) line += " | ";
        line += suggestion.title + " [" + suggestion.summary;
        if (suggestion.seconds) line += format(", %.1f s", *suggestion.seconds);
        line += "]";
    }
    line += "\n  ok: ";
    for (std::size_t i = 0; i < result->passed.size(); ++i) line += (i > 0 ? " | " : "") + result->passed[i];
    return line + "\n";
}

} // namespace talvix
