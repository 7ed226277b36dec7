/*
 * Builds the headline report of a crawl from its links, pages, issues and page metrics. The link
 * scan comes first because each page's inbound count is looked up while the page rows are read.
 * `countPage` then sorts every row into report counters and into the working data of PagePass, and
 * `finishPass` turns that data into percentiles, bands, depths and short page lists. The later
 * queries and the ratios build on both, so they must follow: the issue pass needs the HTML
 * addresses, and the ratios need nearly all the totals.
 */
#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/StoreText.h"
#include "TalvixCore/Models/PageRecord.h"
#include "TalvixCore/Reports/CrawlReports.h"
#include "TalvixCore/Reports/StoredPageFacts.h"

namespace talvix {

namespace {

using storetext::wholeNumber;

constexpr std::size_t linesKept = 6;
constexpr std::size_t schemaTypesKept = 8;
// Lower bounds, in seconds, of the second to fifth response-time bands; four limits make the five
// entries of `PagePass::bands`.
constexpr std::array<double, 4> bandLimits = {0.2, 0.4, 0.8, 1.6};
// This is the order in which the report lists the kinds. A name returned by `fileKind` but absent
// here would be counted and then dropped by `finishPass`.
constexpr std::array<const char*, 6> fileKindOrder = {"Images", "Scripts", "Stylesheets", "Fonts", "PDFs", "Other"};

// Only the facts the figures need are read from each stored record, by key path, so a crawl of
// a hundred thousand pages is not decoded whole.
const std::string& pagePass()
{
    // `countPage` reads these columns by position: the five named ones are 0 to 4 and the stored
    // facts start at 5, so a column added in front means moving that offset too.
    static const std::string sql =
        "SELECT url,depth,state,status,sitemap," + StoredPageFacts::columns() + " FROM pages WHERE session=?";
    return sql;
}

std::string fileKind(const std::string& mediaType)
{
    if (mediaType.starts_with("image/")) return "Images";
    // A substring test, so that "text/javascript" and "application/javascript" both match; "woff"
    // below likewise catches "application/font-woff".
    if (mediaType.find("javascript") != std::string::npos) return "Scripts";
    if (mediaType == "text/css") return "Stylesheets";
    if (mediaType.starts_with("font/") || mediaType.find("woff") != std::string::npos) return "Fonts";
    if (mediaType == "application/pdf") return "PDFs";
    return "Other";
}

// A time equal to a limit belongs to the slower band: 0.19 gives 0, 0.2 gives 1, and 1.6 or more
// gives 4.
std::size_t band(double seconds)
{
    std::size_t index = 0;
    while (index < bandLimits.size() && seconds >= bandLimits[index])
        ++index;
    return index;
}

// Takes the value at the truncated position, without interpolation; `sorted` must be ascending.
// With ten values a share of 0.5 picks index 5, the sixth value, and 0.99 picks index 9. The cap
// keeps a share of 1 inside the list, and an empty list gives 0.
double percentile(const std::vector<double>& sorted, double share)
{
    if (sorted.empty()) return 0;
    const auto index =
        std::min(sorted.size() - 1, static_cast<std::size_t>(share * static_cast<double>(sorted.size())));
    return sorted[index];
}

// Works on its own copy, so the caller's list keeps its order for the next ranking. The stable
// sort leaves equal lines in the order the rows were read.
std::vector<CrawlReport::PageLine> firstLines(std::vector<CrawlReport::PageLine> lines, auto before)
{
    std::stable_sort(lines.begin(), lines.end(), before);
    if (lines.size() > linesKept) lines.resize(linesKept);
    return lines;
}

// Everything the single pass over the page rows accumulates.
struct PagePass {
    std::int64_t sitemapURLs = 0;
    std::int64_t requests = 0;
    std::int64_t images = 0;
    std::int64_t imagesWithAlt = 0;
    // Kept so that the issue pass in `report` can tell HTML pages from files, as issue rows carry
    // only an address.
    std::unordered_set<std::string> htmlAddresses;
    std::map<std::int64_t, std::int64_t> statusCounts;
    std::map<std::string, std::int64_t> fileKinds;
    std::map<std::int64_t, std::int64_t> depthCounts;
    std::unordered_map<std::string, std::int64_t> schemaCounts;
    std::array<std::int64_t, 5> bands{};
    std::vector<double> responseTimes;
    std::vector<double> firstByteTimes;
    std::vector<double> textRatios;
    std::vector<CrawlReport::PageLine> lines;
};

// Counts one page row. `inbound` must already be complete, since an address not found in it is
// taken to have no inbound links.
void countPage(CrawlReport& report, PagePass& pass, const std::vector<std::string>& row,
               const std::unordered_map<std::string, std::int64_t>& inbound)
{
    const auto& url = row[0];
    const auto depth = wholeNumber(row[1]);
    const auto& state = row[2];
    const bool inSitemap = row[4] == "1";
    // Counted before the early returns, so blocked and unfetched addresses are part of the total
    // behind the sitemap orphans ratio.
    if (inSitemap) ++pass.sitemapURLs;
    if (state == "blocked") {
        ++report.blocked;
        return;
    }
    if (state == "queued" || state == "fetching") {
        ++report.notFetched;
        return;
    }
    const auto facts = StoredPageFacts::read(row, 5);
    if (!facts) return;
    const auto& page = facts->page;
    // The status column wins; the status inside the stored record is used only when the column
    // holds no integer.
    const auto status = storetext::integer(row[3]).value_or(page.status);
    const auto found = inbound.find(url);
    const auto inboundCount = found == inbound.end() ? 0 : found->second;

    if (status >= 1) {
        ++pass.statusCounts[status];
        // Each redirect hop was a request of its own: a page reached over two hops adds 3.
        pass.requests += facts->redirectHops + 1;
    }
    report.bytes += page.bytes;
    const auto mediaType = page.mediaType();
    const bool working = status >= 200 && status <= 299;
    if (mediaType == "text/html" || mediaType == "application/xhtml+xml") {
        ++report.htmlPages;
        pass.htmlAddresses.insert(url);
        if (working) ++report.ok;
        // The four branches exclude each other and the first match wins, so
        // `potentiallyIndexable`, `noindex`, `notOK` and `canonicalised` add up to `htmlPages`. A
        // failing page marked noindex counts as noindex.
        if (page.potentiallyIndexable()) {
            ++report.potentiallyIndexable;
            if (!inSitemap) ++report.indexableNotInSitemap;
        } else if (page.noindex()) {
            ++report.noindex;
        } else if (!working || page.error) {
            ++report.notOK;
        } else {
            ++report.canonicalised;
        }
        if (inSitemap) {
            ++report.inSitemapCrawled;
            // Depth 0 is exempt, as the start of a crawl needs no link pointing to it.
            if (inboundCount == 0 && depth != 0) ++report.sitemapNotLinked;
        }
        if (inboundCount == 1) ++report.singleInlink;
        // Pages with a negative depth are left out of the depth table, though they still count in
        // `htmlPages`.
        if (depth >= 0) ++pass.depthCounts[depth];
        pass.images += facts->images;
        pass.imagesWithAlt += facts->imagesWithAlt;
        if (page.extras && working) {
            const auto& extras = *page.extras;
            if (extras.htmlBytes > 0) {
                // Capped at 1, so a text size above the HTML size cannot push the share past the
                // whole.
                pass.textRatios.push_back(
                    std::min(static_cast<double>(extras.textBytes) / static_cast<double>(extras.htmlBytes), 1.0));
            }
            if (extras.compressed()) ++report.compressedPages;
            if (!extras.schemaTypes.empty()) {
                ++report.schemaPages;
                for (const auto& type : extras.schemaTypes)
                    ++pass.schemaCounts[type];
            }
            if (extras.openGraph.contains("og:title") && extras.openGraph.contains("og:image")) ++report.socialPages;
            if (extras.questionHeadings > 0) {
                ++report.questionPages;
                if (extras.answeredQuestions > 0) ++report.answeredPages;
            }
            if (extras.rendered) ++report.renderedPages;
        }
    } else if (status >= 1) {
        ++report.files;
        ++pass.fileKinds[fileKind(mediaType)];
    }
    // HTML pages and files alike enter the timings. The first-byte time is optional, so its
    // average rests on possibly fewer entries than the percentiles.
    if (status >= 1 && page.responseTime > 0) {
        pass.responseTimes.push_back(page.responseTime);
        ++pass.bands[band(page.responseTime)];
        if (page.ttfb) pass.firstByteTimes.push_back(*page.ttfb);
        pass.lines.push_back({url, status, page.ttfb, page.responseTime, inboundCount, depth});
    }
}

void finishPass(CrawlReport& report, PagePass& pass)
{
    // The map is ordered by key, so the codes come out ascending.
    for (const auto& [status, count] : pass.statusCounts)
        report.statusCodes.push_back({std::to_string(status), count});
    for (const auto* kind : fileKindOrder) {
        if (auto found = pass.fileKinds.find(kind); found != pass.fileKinds.end()) {
            report.fileKinds.push_back({kind, found->second});
        }
    }
    // `percentile` relies on this order.
    std::sort(pass.responseTimes.begin(), pass.responseTimes.end());
    report.p50 = percentile(pass.responseTimes, 0.5);
    report.p90 = percentile(pass.responseTimes, 0.9);
    report.p99 = percentile(pass.responseTimes, 0.99);
    if (!pass.firstByteTimes.empty()) {
        double sum = 0;
        for (double seconds : pass.firstByteTimes)
            sum += seconds;
        report.ttfbAverage = sum / static_cast<double>(pass.firstByteTimes.size());
    }
    for (std::size_t index = 0; index < pass.bands.size(); ++index) {
        report.responseBuckets.push_back({CrawlReport::bucketLabels()[index], pass.bands[index]});
    }
    if (!pass.depthCounts.empty()) {
        // The last key of the ordered map is the greatest depth.
        report.deepest = pass.depthCounts.rbegin()->first;
        report.deepestCount = pass.depthCounts.rbegin()->second;
    }
    // Walks every depth rather than the map's entries, so gaps show as zero: pages at depths 0 and
    // 2 only still give a row for depth 1. The lower bound of 0 yields one row even when no depth
    // was counted.
    for (std::int64_t depth = 0; depth <= std::max<std::int64_t>(report.deepest, 0); ++depth) {
        const auto found = pass.depthCounts.find(depth);
        report.depths.push_back({std::to_string(depth), found == pass.depthCounts.end() ? 0 : found->second});
    }
    report.slowest = firstLines(pass.lines, [](const auto& a, const auto& b) { return a.duration > b.duration; });
    // Depths 0 and 1 are left out of the most-linked list, so it ranks only pages deeper than one
    // click.
    std::vector<CrawlReport::PageLine> deep;
    std::copy_if(pass.lines.begin(), pass.lines.end(), std::back_inserter(deep),
                 [](const auto& line) { return line.depth > 1; });
    report.mostLinked = firstLines(std::move(deep), [](const auto& a, const auto& b) { return a.inbound > b.inbound; });
}

} // namespace

CrawlReport CrawlReports::report(const std::string& session)
{
    return store_.serialized([&] {
        CrawlReport report;
        const std::vector<std::string> arguments = {session};

        // Distinct linking pages and link rows per target, in one scan of the link index: the
        // inbound map, the internal-link total and the link concentration all come from it.
        std::unordered_map<std::string, std::int64_t> inbound;
        std::vector<std::int64_t> linksPerTarget;
        // A target linked twice from one page and once from another has an inbound count of 2 but
        // adds 3 to the internal links.
        store_.forEachRow("SELECT target,COUNT(DISTINCT source),COUNT(*) FROM links WHERE session=? AND kind='link' "
                          "GROUP BY target",
                          arguments, [&](const std::vector<std::string>& row) {
                              inbound.emplace(row[0], wholeNumber(row[1]));
                              linksPerTarget.push_back(wholeNumber(row[2]));
                              report.internalLinks += linksPerTarget.back();
                              return true;
                          });

        PagePass pass;
        store_.forEachRow(pagePass(), arguments, [&](const std::vector<std::string>& row) {
            countPage(report, pass, row, inbound);
            return true;
        });
        finishPass(report, pass);

        for (const auto& row : store_.rows("SELECT severity,COUNT(*),COUNT(DISTINCT url) FROM issues WHERE "
                                           "session=? GROUP BY severity",
                                           arguments)) {
            const auto count = wholeNumber(row[1]);
            // Every severity other than "info" counts as an issue, so `critical` is a subset of
            // `issues` and not an addition to it.
            if (row[0] == "info") {
                report.notices += count;
            } else {
                report.issues += count;
                if (row[0] == "critical") report.critical += count;
            }
        }
        // Reduces each address to its worst severity, so a page with both critical and warning
        // findings counts as critical only. That keeps the subtraction for `cleanPages` below from
        // taking a page off twice; a page with notices alone stays clean.
        store_.forEachRow("SELECT url,MAX(CASE severity WHEN 'critical' THEN 2 WHEN 'warning' THEN 1 ELSE 0 END) "
                          "FROM issues WHERE session=? GROUP BY url",
                          arguments, [&](const std::vector<std::string>& row) {
                              if (!pass.htmlAddresses.contains(row[0])) return true;
                              if (row[1] == "2") ++report.criticalPages;
                              if (row[1] == "1") ++report.warningPages;
                              return true;
                          });
        report.cleanPages = report.htmlPages - report.criticalPages - report.warningPages;

        std::vector<std::int64_t> weights;
        std::vector<std::int64_t> requests;
        store_.forEachRow("SELECT weight,requests FROM page_metrics WHERE session=? AND weight>0 ORDER BY weight",
                          arguments, [&](const std::vector<std::string>& row) {
                              weights.push_back(wholeNumber(row[0]));
                              requests.push_back(wholeNumber(row[1]));
                              return true;
                          });
        if (!weights.empty()) {
            const auto middle = weights.size() / 2;
            // The query already sorts by weight, so the middle entry is the median; for an even
            // count it is the upper of the two, index 2 of 4.
            report.medianWeight = weights[middle];
            // `requests` follows the weight order, not its own, so it needs its own selection.
            // Both lists have one entry per row and share `middle`.
            std::nth_element(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(middle), requests.end());
            report.medianRequests = requests[middle];
        }
        if (!pass.textRatios.empty()) {
            const auto middle = pass.textRatios.begin() + static_cast<std::ptrdiff_t>(pass.textRatios.size() / 2);
            std::nth_element(pass.textRatios.begin(), middle, pass.textRatios.end());
            report.medianTextRatio = *middle;
        }

        // The counts come from an unordered map; the name as second key makes the order, and the
        // cut to the first types, repeatable when counts are equal.
        std::vector<std::pair<std::string, std::int64_t>> types(pass.schemaCounts.begin(), pass.schemaCounts.end());
        std::sort(types.begin(), types.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        for (std::size_t index = 0; index < std::min(types.size(), schemaTypesKept); ++index) {
            report.schemaTypes.push_back({types[index].first, types[index].second});
        }

        std::sort(linksPerTarget.begin(), linksPerTarget.end(), std::greater<>());
        // The top tenth is rounded down, so 25 targets give 2. Below ten targets one is taken, or
        // none when there are no links, which keeps the loop within the list.
        const auto topTargets =
            linksPerTarget.size() < 10 ? std::min<std::size_t>(1, linksPerTarget.size()) : linksPerTarget.size() / 10;
        std::int64_t concentrated = 0;
        for (std::size_t index = 0; index < topTargets; ++index)
            concentrated += linksPerTarget[index];

        // An address with several of these findings counts once. The names must match the stored
        // issue types exactly.
        const auto duplicates =
            store_.number("SELECT COUNT(DISTINCT url) FROM issues WHERE session=? AND type IN ('Duplicate title',"
                          "'Duplicate description','Exact duplicate content','Near-duplicate content')",
                          arguments);
        std::int64_t withinThreeClicks = 0;
        for (std::int64_t depth = 0; depth <= 3; ++depth) {
            if (auto found = pass.depthCounts.find(depth); found != pass.depthCounts.end())
                withinThreeClicks += found->second;
        }

        // Each ratio is a label, the part, the whole and an explanation. Nothing is divided here,
        // so a whole of 0 can be handed on. For sitemap coverage, 80 indexable pages with 20
        // outside the sitemap give 60 of 80.
        report.ratios = {
            {"Indexable share", report.potentiallyIndexable, report.htmlPages,
             "HTML pages nothing seen prevents from being indexed"},
            {"Crawl efficiency", report.ok, pass.requests,
             "Requests that returned a working HTML page, against all requests including redirects, errors and files"},
            {"Sitemap coverage", report.potentiallyIndexable - report.indexableNotInSitemap,
             report.potentiallyIndexable, "Indexable pages that are listed in a sitemap"},
            {"Sitemap orphans", report.sitemapNotLinked, pass.sitemapURLs,
             "Sitemap URLs that no internal link points to"},
            {"Within three clicks", withinThreeClicks, report.htmlPages,
             "HTML pages reachable in three clicks or fewer from the start page"},
            {"Link concentration", concentrated, report.internalLinks,
             "Internal links that point at the most-linked 10% of pages"},
            {"Duplicate share", duplicates, report.htmlPages,
             "Pages sharing a title, description or body with another page"},
            {"Alt text coverage", pass.imagesWithAlt, pass.images,
             "Images with an alt attribute, including empty alt for decorative images"},
            {"Structured data coverage", report.schemaPages, report.ok, "Working HTML pages with JSON-LD or microdata"},
            {"Compressed HTML", report.compressedPages, report.ok, "Working HTML pages sent with gzip, Brotli or zstd"},
        };
        report.issuePages =
            store_.number("SELECT COUNT(DISTINCT url) FROM issues WHERE session=? AND severity!='info'", arguments);
        return report;
    });
}

} // namespace talvix
