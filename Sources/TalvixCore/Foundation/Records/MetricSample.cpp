/*
 * Turns metric samples into JSON and back, and works out the request rate to show. Encoding writes
 * the measured rate as it is; the cap is applied only when the rate is shown, so stored samples
 * keep the real measurement. The key names are shared between writing and reading, and a change to
 * one side must be made on the other.
 */
#include "TalvixCore/Foundation/Records/MetricSample.h"

#include <algorithm>

namespace talvix {

template <json::JsonType J> void to_json(J& result, const MetricSample& sample)
{
    // Filled apart from `result`, which is replaced only once every field has been encoded, so a
    // number that fails to encode leaves it as it was.
    J out = J::object();
    json::putFinite(out, "t", sample.t);
    out["discovered"] = sample.discovered;
    out["crawled"] = sample.crawled;
    out["htmlPages"] = sample.htmlPages;
    out["queued"] = sample.queued;
    out["inFlight"] = sample.inFlight;
    json::putFinite(out, "urlsPerSecond", sample.urlsPerSecond);
    json::putFinite(out, "bytesPerSecond", sample.bytesPerSecond);
    json::putFinite(out, "p50", sample.p50);
    json::putFinite(out, "p90", sample.p90);
    json::putFinite(out, "p99", sample.p99);
    json::putFinite(out, "ttfbAverage", sample.ttfbAverage);
    out["issues"] = sample.issues;
    json::putOptionalFinite(out, "allowance", sample.allowance);
    json::putOptional(out, "pace", sample.pace);
    json::putOptional(out, "rendered", sample.rendered);
    json::putOptional(out, "renderUnchanged", sample.renderUnchanged);
    result = std::move(out);
}
// Both JSON types are instantiated here because the template's body is not in the header.
template void to_json(json::Json&, const MetricSample&);
template void to_json(json::OrderedJson&, const MetricSample&);

void from_json(const json::Json& in, MetricSample& sample)
{
    // Fields are assigned one by one, so a failure at a later key leaves the earlier ones already
    // replaced; a sample that failed to decode should be dropped.
    sample.t = json::required<double>(in, "t");
    sample.discovered = json::required<std::int64_t>(in, "discovered");
    sample.crawled = json::required<std::int64_t>(in, "crawled");
    // The 0 may mean that the count was not recorded, not that no HTML page was crawled.
    sample.htmlPages = json::optional<std::int64_t>(in, "htmlPages").value_or(0);
    sample.queued = json::required<std::int64_t>(in, "queued");
    sample.inFlight = json::required<std::int64_t>(in, "inFlight");
    sample.urlsPerSecond = json::required<double>(in, "urlsPerSecond");
    sample.bytesPerSecond = json::required<double>(in, "bytesPerSecond");
    sample.p50 = json::required<double>(in, "p50");
    sample.p90 = json::required<double>(in, "p90");
    sample.p99 = json::required<double>(in, "p99");
    sample.ttfbAverage = json::required<double>(in, "ttfbAverage");
    sample.issues = json::required<std::int64_t>(in, "issues");
    sample.allowance = json::optional<double>(in, "allowance");
    sample.pace = json::optional<std::string>(in, "pace");
    sample.rendered = json::optional<std::int64_t>(in, "rendered");
    sample.renderUnchanged = json::optional<std::int64_t>(in, "renderUnchanged");
}

double shownURLRate(const MetricSample& sample)
{
    // With an allowance of 5, a measured 7.4 shows as 5 and 3.2 stays 3.2; without an allowance
    // the measured rate is shown uncapped.
    return sample.allowance ? std::min(sample.urlsPerSecond, *sample.allowance) : sample.urlsPerSecond;
}

} // namespace talvix
