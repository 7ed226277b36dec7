/*
 * Reduces several page loads to one set of timings, scores such a set for a device, and stores it
 * as JSON. `middle` takes the median field by field, and `score` reaches the metrics through
 * `operator[]`, so both work on the same plain seconds.
 */
#include "TalvixCore/Analysis/Speed/SpeedTimings.h"

#include <algorithm>
#include <cmath>

namespace talvix {

namespace {
// Sorts its own copy, so the caller's order is kept. An even count gives the mean of the two
// middle values: 1, 2, 4, 9 gives 3. `values` must not be empty, because `middle - 1` would wrap
// around; both uses below ensure that.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) return values[middle];
    return (values[middle - 1] + values[middle]) * 0.5;
}
} // namespace

double SpeedTimings::operator[](SpeedMetric metric) const
{
    switch (metric) {
    case SpeedMetric::first: return first;
    case SpeedMetric::main: return main;
    case SpeedMetric::fill: return fill;
    case SpeedMetric::busy: return busy;
    case SpeedMetric::jumps: return jumps;
    }
    // Reached only by a value outside the enum. `answer` and `loaded` are not metrics and can't be
    // read this way.
    return 0;
}

int SpeedTimings::score(SpeedDevice device) const
{
    double sum = 0;
    for (const auto metric : allCases<SpeedMetric>())
        sum += points(metric, (*this)[metric], device) * weight(metric);
    // Rounded rather than cut off: a sum of 0.896 scores 90, not 89.
    return static_cast<int>(std::round(sum * 100));
}

std::optional<SpeedTimings> SpeedTimings::middle(const std::vector<SpeedTimings>& loads)
{
    if (loads.empty()) return std::nullopt;
    // Each field is sorted on its own, so the result can mix values from different loads and need
    // not equal any one of them.
    const auto field = [&](double SpeedTimings::*member) {
        std::vector<double> values;
        values.reserve(loads.size());
        for (const auto& load : loads)
            values.push_back(load.*member);
        return median(std::move(values));
    };
    SpeedTimings result;
    result.answer = field(&SpeedTimings::answer);
    result.first = field(&SpeedTimings::first);
    result.main = field(&SpeedTimings::main);
    result.fill = field(&SpeedTimings::fill);
    result.busy = field(&SpeedTimings::busy);
    result.jumps = field(&SpeedTimings::jumps);
    std::vector<double> loaded;
    for (const auto& load : loads) {
        if (load.loaded) loaded.push_back(*load.loaded);
    }
    // Two of three loads are enough (4 > 3), one of two is not (2 > 2 fails). As `loads` isn't
    // empty here, passing the test also means `loaded` has a value for `median`.
    if (loaded.size() * 2 > loads.size()) result.loaded = median(std::move(loaded));
    return result;
}

template <json::JsonType J> void to_json(J& result, const SpeedTimings& timings)
{
    J out = J::object();
    json::putFinite(out, "answer", timings.answer);
    json::putFinite(out, "first", timings.first);
    json::putFinite(out, "main", timings.main);
    json::putFinite(out, "fill", timings.fill);
    json::putFinite(out, "busy", timings.busy);
    json::putFinite(out, "jumps", timings.jumps);
    json::putOptionalFinite(out, "loaded", timings.loaded);
    result = std::move(out);
}
template void to_json(json::Json&, const SpeedTimings&);
template void to_json(json::OrderedJson&, const SpeedTimings&);

void from_json(const json::Json& in, SpeedTimings& timings)
{
    timings.answer = json::required<double>(in, "answer");
    timings.first = json::required<double>(in, "first");
    timings.main = json::required<double>(in, "main");
    timings.fill = json::required<double>(in, "fill");
    timings.busy = json::required<double>(in, "busy");
    timings.jumps = json::required<double>(in, "jumps");
    timings.loaded = json::optional<double>(in, "loaded");
}

} // namespace talvix
