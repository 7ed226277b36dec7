#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// One measurement of a running crawl, taken at the engine's sample interval and stored in the
// metrics table so that the charts of a finished crawl can be drawn again. Times are seconds.
struct MetricSample {
    // The crawl's active time (pauses left out), rounded to one decimal.
    double t = 0;
    std::int64_t discovered = 0;
    // Pages crawled and the HTML pages among them (`CrawlFigures`).
    std::int64_t crawled = 0;
    std::int64_t htmlPages = 0;
    std::int64_t queued = 0;
    std::int64_t inFlight = 0;
    // Over the last few seconds (at most five).
    double urlsPerSecond = 0;
    double bytesPerSecond = 0;
    // Over the fetches finished in the last ten seconds.
    double p50 = 0;
    double p90 = 0;
    double p99 = 0;
    double ttfbAverage = 0;
    std::int64_t issues = 0;
    // The request rate allowed at the sample; absent when no rate applies.
    std::optional<double> allowance;
    // The rate controller's pace text; absent when adaptive speed is off.
    std::optional<std::string> pace;
    // JavaScript renders so far and those that changed nothing; absent when rendering is off.
    std::optional<std::int64_t> rendered;
    std::optional<std::int64_t> renderUnchanged;

    bool operator==(const MetricSample&) const = default;
};

// The request rate as shown: several connections can finish within one short window, so the
// measured rate can top the allowance for a moment without the limit being broken; it then reads
// as the allowance reached, never as more than allowed.
double shownURLRate(const MetricSample& sample);

// JSON: the thirteen measured fields always, the four optionals only when present. Decoding
// requires twelve of them (`htmlPages`, which samples of earlier crawls lack, reads as 0); the
// optionals are absent when missing or null; wrong types fail.
// A non-finite number fails to encode.
template <json::JsonType J> void to_json(J& out, const MetricSample& sample);
void from_json(const json::Json& in, MetricSample& sample);

} // namespace talvix
