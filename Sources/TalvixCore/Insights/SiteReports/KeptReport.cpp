/*
 * Turns a crawl report into one JSON object and back, and keeps that text as a database row for
 * the crawl. One list of members drives both directions, with `encoded` and `decoded` as mirrored
 * halves that must change together. Saving runs `text`, which parses its own output and compares
 * it with the report before `write` stores it. Loading runs `read`, which hands the stored text to
 * `parse`. Text that can't be encoded or decoded gives no report instead of a partly filled one,
 * so a caller has to be ready to work the figures out itself.
 */
#include "TalvixCore/Insights/SiteReports/KeptReport.h"

#include <type_traits>

#include "TalvixCore/Foundation/Support/Json.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"

namespace talvix::keptreport {

namespace {

using json::Json;

// Every member of the report by name, once, for writing and for reading: a member left out here
// would read back as its default, which the check in `text` refuses to keep.
template <typename Report, typename Visit> void eachMember(Report& report, Visit&& visit)
{
    visit("htmlPages", report.htmlPages);
    visit("files", report.files);
    visit("fileKinds", report.fileKinds);
    visit("blocked", report.blocked);
    visit("notFetched", report.notFetched);
    visit("statusCodes", report.statusCodes);
    visit("ok", report.ok);
    visit("issues", report.issues);
    visit("issuePages", report.issuePages);
    visit("issueFiles", report.issueFiles);
    visit("urls", report.urls);
    visit("critical", report.critical);
    visit("notices", report.notices);
    visit("cleanPages", report.cleanPages);
    visit("warningPages", report.warningPages);
    visit("criticalPages", report.criticalPages);
    visit("potentiallyIndexable", report.potentiallyIndexable);
    visit("canonicalised", report.canonicalised);
    visit("noindex", report.noindex);
    visit("notOK", report.notOK);
    visit("inSitemapCrawled", report.inSitemapCrawled);
    visit("indexableNotInSitemap", report.indexableNotInSitemap);
    visit("sitemapNotLinked", report.sitemapNotLinked);
    visit("internalLinks", report.internalLinks);
    visit("singleInlink", report.singleInlink);
    visit("bytes", report.bytes);
    visit("p50", report.p50);
    visit("p90", report.p90);
    visit("p99", report.p99);
    visit("ttfbAverage", report.ttfbAverage);
    visit("responseBuckets", report.responseBuckets);
    visit("depths", report.depths);
    visit("deepest", report.deepest);
    visit("deepestCount", report.deepestCount);
    visit("ratios", report.ratios);
    visit("medianWeight", report.medianWeight);
    visit("medianRequests", report.medianRequests);
    visit("medianTextRatio", report.medianTextRatio);
    visit("compressedPages", report.compressedPages);
    visit("schemaPages", report.schemaPages);
    visit("socialPages", report.socialPages);
    visit("questionPages", report.questionPages);
    visit("answeredPages", report.answeredPages);
    visit("renderedPages", report.renderedPages);
    visit("schemaTypes", report.schemaTypes);
    visit("slowest", report.slowest);
    visit("mostLinked", report.mostLinked);
}

// The overloads for single values stand above the vector template because its call to `encoded`
// finds them by ordinary lookup at the point of definition. Argument-dependent lookup would not
// search this unnamed namespace, so an overload for a new element type belongs above the template
// too.
Json encoded(std::int64_t value) { return value; }
// JSON has no notation for NaN or infinity, so a double passes through this check instead of being
// written as it is.
Json encoded(double value) { return json::finite(value, "report"); }

// Small records become arrays without names, so the position alone says which field is which.
// `decoded` reads the same positions, and reordering the fields here needs the same change there
// and a new `format`.
Json encoded(const Distribution& bucket) { return Json::array({bucket.label, bucket.count}); }

Json encoded(const CrawlReport::Ratio& ratio) { return Json::array({ratio.name, ratio.part, ratio.whole, ratio.meaning}); }

Json encoded(const CrawlReport::PageLine& line)
{
    // A missing `ttfb` is written as null and not left out, which keeps `duration`, `inbound` and
    // `depth` at positions 3, 4 and 5.
    return Json::array({line.url, line.status, line.ttfb ? encoded(*line.ttfb) : Json(nullptr), encoded(line.duration),
                        line.inbound, line.depth});
}

template <typename T> Json encoded(const std::vector<T>& values)
{
    Json list = Json::array();
    for (const auto& value : values) list.push_back(encoded(value));
    return list;
}

// The element `index` of the array `row`, decoded strictly.
template <typename T> T at(const Json& row, std::size_t index)
{
    // A row that is no array or is too short fails here, before the element is touched, and
    // `parse` turns the failure into no report.
    if (!row.is_array() || index >= row.size()) json::fail("report", "a kept row");
    return json::decode<T>(row[index], "report");
}

// The target type picks the branch at compile time. Lists call this function again for their
// elements, so a vector of `Distribution` goes through the list branch and then the first one.
// Plain numbers end in the last branch.
template <typename T> T decoded(const Json& value)
{
    if constexpr (std::is_same_v<T, Distribution>) {
        return Distribution{at<std::string>(value, 0), at<std::int64_t>(value, 1)};
    } else if constexpr (std::is_same_v<T, CrawlReport::Ratio>) {
        return CrawlReport::Ratio{at<std::string>(value, 0), at<std::int64_t>(value, 1), at<std::int64_t>(value, 2),
                                  at<std::string>(value, 3)};
    } else if constexpr (std::is_same_v<T, CrawlReport::PageLine>) {
        CrawlReport::PageLine line;
        line.url = at<std::string>(value, 0);
        line.status = at<std::int64_t>(value, 1);
        // Null means that no `ttfb` was stored, so the member keeps its default.
        if (!value[2].is_null()) line.ttfb = at<double>(value, 2);
        line.duration = at<double>(value, 3);
        line.inbound = at<std::int64_t>(value, 4);
        line.depth = at<std::int64_t>(value, 5);
        return line;
    } else if constexpr (json::IsVector<T>::value) {
        if (!value.is_array()) json::fail("report", "a list");
        T list;
        for (const auto& element : value) list.push_back(decoded<typename T::value_type>(element));
        return list;
    } else {
        return json::decode<T>(value, "report");
    }
}

} // namespace

// The comparison with the parsed text also fails when `parse` returns none, because an empty
// optional never equals a report. A mistake in either half of the encoding therefore shows up as a
// report that is not kept.
std::optional<std::string> text(const CrawlReport& report)
{
    try {
        Json object = Json::object();
        eachMember(report, [&](const char* key, const auto& value) { object[key] = encoded(value); });
        auto written = json::dump(object);
        // A figure that would come back changed (a text that is not UTF-8) is not kept: the report
        // is then worked out on each open, as it always was.
        if (parse(written) != report) return std::nullopt;
        return written;
    } catch (const json::EncodingError&) {
        return std::nullopt;
    }
}

std::optional<CrawlReport> parse(const std::string& text)
{
    try {
        const auto object = json::parse(text);
        if (!object.is_object()) return std::nullopt;
        CrawlReport report;
        eachMember(report, [&](const char* key, auto& value) {
            // A missing member is an error and does not fall back to its default, since a default
            // of 0 would look like a real figure. Keys that the list doesn't name are ignored.
            const auto found = object.find(key);
            if (found == object.end()) json::fail(key, "present");
            // `decltype(value)` is a reference type and would match none of the type tests in
            // `decoded`, so it is reduced to the plain member type first.
            value = decoded<std::decay_t<decltype(value)>>(*found);
        });
        return report;
    } catch (const json::DecodingError&) {
        return std::nullopt;
    }
}

std::optional<CrawlReport> read(CrawlStore& store, const std::string& session)
{
    std::optional<CrawlReport> kept;
    // The join hides a kept row whose crawl has no entry in `figure_sessions`. The result stays
    // empty when no row matches and also when the row's text can't be parsed. The session is bound
    // before the format, in the order of the placeholders.
    store.forEachRow("SELECT r.data FROM crawl_reports r JOIN figure_sessions f ON f.crawl=r.crawl WHERE r.crawl=" +
                         storesql::crawlNamed() + " AND r.format=?",
                     {session, std::to_string(format)}, [&](const std::vector<std::string>& row) {
                         kept = parse(row[0]);
                         return false;
                     });
    return kept;
}

void write(CrawlStore& store, const std::string& session, const CrawlReport& report)
{
    const auto written = text(report);
    // A report that can't be kept leaves the table untouched.
    if (!written) return;
    // The values come from a SELECT on `figure_sessions`, so a crawl without an entry there yields
    // no rows and nothing is inserted, without an error. The crawl condition ends the statement
    // here, which is why the session is bound last, unlike in `read`.
    store.run("INSERT OR REPLACE INTO crawl_reports(crawl,format,data) SELECT f.crawl,?,? FROM figure_sessions f "
              "WHERE f.crawl=" +
                  storesql::crawlNamed(),
              {std::to_string(format), *written, session});
}

} // namespace talvix::keptreport
