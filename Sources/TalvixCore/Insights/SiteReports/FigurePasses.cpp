/*
 * Turns stored crawl rows into the figures of a crawl report. The `...Parts` functions build
 * queries cut into parts, the `count` methods read the result rows by column position, and the
 * `merge` methods add one part's totals to another's. The column order of a query and the indexes
 * in the matching `count` therefore have to change together. `finishFigures` runs last, on the
 * merged passes: it gives the pages their inbound-link counts, copies the page counters into the
 * report, then derives percentiles, medians, top lists and ratios, reordering some of the
 * collected vectors on the way.
 */
#include "TalvixCore/Insights/SiteReports/FigurePasses.h"

#include <algorithm>

#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/Records/FileKinds.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Insights/SiteReports/PartedScan.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

namespace {

using storetext::wholeNumber;

// Upper limit for both the slowest and the most-linked list; fewer matching lines give a shorter
// list.
constexpr std::size_t linesKept = 6;
constexpr std::size_t schemaTypesKept = 8;
// Four limits in seconds make five bands, so their number has to stay one below the size of
// `PagePass::bands`. The labels in `CrawlReport::bucketLabels()` are matched to the bands by
// index.
constexpr std::array<double, 4> bandLimits = {0.2, 0.4, 0.8, 1.6};

// A time equal to a limit belongs to the band above it: 0.4 passes 0.2 and 0.4, stops at 0.8 and
// gives 2. From 1.6 up the loop runs out of limits and gives 4, the last band.
std::size_t band(double seconds)
{
    std::size_t index = 0;
    while (index < bandLimits.size() && seconds >= bandLimits[index])
        ++index;
    return index;
}

// The first lines of a stable sort by `before`, of the lines that `wanted` keeps, without sorting
// or copying all of them: equal lines keep their row order.
std::vector<CrawlReport::PageLine> firstLines(const std::vector<CrawlReport::PageLine>& lines, auto wanted, auto before)
{
    std::vector<std::size_t> order;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (wanted(lines[index])) order.push_back(index);
    }
    const auto kept = std::min(order.size(), linesKept);
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept), order.end(),
                      [&](std::size_t a, std::size_t b) {
                          // `std::partial_sort` is not stable, so lines that tie under `before`
                          // are ordered by their index, which is their row order.
                          if (before(lines[a], lines[b])) return true;
                          return !before(lines[b], lines[a]) && a < b;
                      });
    std::vector<CrawlReport::PageLine> first;
    for (std::size_t index = 0; index < kept; ++index)
        first.push_back(lines[order[index]]);
    return first;
}

// Sorts `responseTimes` and partly reorders `textRatios` in place, so the pass no longer holds
// them in row order afterwards. `countInbound` must have run before, or the most-linked list would
// rank lines that all have 0 inbound links.
void finishPages(CrawlReport& report, PagePass& pass)
{
    for (const auto& [status, count] : pass.statusCounts)
        report.statusCodes.push_back({std::to_string(status), count});
    // Walking the labels instead of the map gives the kinds in the order of `FileKinds::labels`; a
    // kind with no files gets no row.
    for (const auto kind : FileKinds::labels) {
        if (auto found = pass.fileKinds.find(std::string(kind)); found != pass.fileKinds.end()) {
            report.fileKinds.push_back({std::string(kind), found->second});
        }
    }
    std::sort(pass.responseTimes.begin(), pass.responseTimes.end());
    report.p50 = CrawlFigures::percentile(pass.responseTimes, 0.5);
    report.p90 = CrawlFigures::percentile(pass.responseTimes, 0.9);
    report.p99 = CrawlFigures::percentile(pass.responseTimes, 0.99);
    // The average covers the responses that have a time to first byte, and the check avoids a
    // division by zero when none has.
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
        report.deepest = pass.depthCounts.rbegin()->first;
        report.deepestCount = pass.depthCounts.rbegin()->second;
    }
    // A depth without pages gets a row of 0, so the list has no gaps: pages at depths 0 and 2 give
    // rows for 0, 1 and 2. The floor of 0 means there is a row for depth 0 even when no depth was
    // counted.
    for (std::int64_t depth = 0; depth <= std::max<std::int64_t>(report.deepest, 0); ++depth) {
        const auto found = pass.depthCounts.find(depth);
        report.depths.push_back({std::to_string(depth), found == pass.depthCounts.end() ? 0 : found->second});
    }
    report.slowest = firstLines(
        pass.lines, [](const auto&) { return true; },
        [](const auto& a, const auto& b) { return a.duration > b.duration; });
    report.mostLinked = firstLines(
        pass.lines, [](const auto& line) { return line.depth > 1; },
        [](const auto& a, const auto& b) { return a.inbound > b.inbound; });
    if (!pass.textRatios.empty()) {
        // With an even number of ratios this is the upper of the two middle ones: of 4 it takes
        // index 2, the third smallest. `std::nth_element` puts that one value in place without a
        // full sort.
        const auto middle = pass.textRatios.begin() + static_cast<std::ptrdiff_t>(pass.textRatios.size() / 2);
        std::nth_element(pass.textRatios.begin(), middle, pass.textRatios.end());
        report.medianTextRatio = *middle;
    }
    std::vector<std::pair<std::string, std::int64_t>> types(pass.schemaCounts.begin(), pass.schemaCounts.end());
    // The counts come from an unordered map, so ties are broken by name to keep the list the same
    // for the same data.
    std::sort(types.begin(), types.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    for (std::size_t index = 0; index < std::min(types.size(), schemaTypesKept); ++index) {
        report.schemaTypes.push_back({types[index].first, types[index].second});
    }
}

// The severity totals cover the findings on every address, while the critical and warning page
// counts match HTML pages only.
void finishIssues(CrawlReport& report, const IssuePass& issues, const std::vector<PagePass::HTMLPage>& htmlPages)
{
    report.critical = issues.critical;
    report.issues = issues.critical + issues.warning + issues.other;
    report.notices = issues.info;
    for (const auto& page : htmlPages) {
        const auto found = issues.worst.find(page.address);
        if (found == issues.worst.end()) continue;
        if (found->second == 2) ++report.criticalPages;
        if (found->second == 1) ++report.warningPages;
    }
    // Pages with rank 0 raised neither counter and so stay among the clean ones: 10 HTML pages
    // with 2 critical and 3 warning pages leave 5, including pages that have nothing but notices.
    report.cleanPages = report.htmlPages - report.criticalPages - report.warningPages;
    report.issuePages = issues.issueAddresses;
    report.issueFiles = issues.issueFiles;
}

void finishWeights(CrawlReport& report, Weights& measured)
{
    if (measured.weights.empty()) return;
    // `Weights::count` adds to both vectors together, so one middle index fits both. Each is then
    // reordered on its own, which ends the pairing by index: the two medians can come from
    // different pages.
    const auto middle = static_cast<std::ptrdiff_t>(measured.weights.size() / 2);
    std::nth_element(measured.weights.begin(), measured.weights.begin() + middle, measured.weights.end());
    std::nth_element(measured.requests.begin(), measured.requests.begin() + middle, measured.requests.end());
    report.medianWeight = measured.weights[static_cast<std::size_t>(middle)];
    report.medianRequests = measured.requests[static_cast<std::size_t>(middle)];
}

} // namespace

// A row can leave early at three points: blocked, not fetched yet, or without facts. Whatever is
// counted above such a point also covers the rows that leave there. A blocked URL that is in a
// sitemap and is no resource adds to `urls`, `sitemapURLs` and `blocked`, and to nothing else.
void PagePass::count(const std::vector<std::string>& row, const std::optional<StoredPageFacts>& facts)
{
    auto& report = counts;
    const auto& url = row[0];
    const auto depth = wholeNumber(row[1]);
    const auto& state = row[2];
    const bool inSitemap = row[4] == "1";
    const auto address = wholeNumber(row[5]);
    // Counted as the store counts its URLs for the live figures (`LiveFetchCounts`): the files
    // pages load are none of them, so the URLs checked and those never fetched add up to the URLs
    // found.
    const bool ofTheURLs = row[6] != "resource";
    const bool unchecked = state == "queued" || state == "fetching";
    if (ofTheURLs && !unchecked) ++report.urls;
    if (inSitemap) ++sitemapURLs;
    if (state == "blocked") {
        ++report.blocked;
        return;
    }
    if (unchecked) {
        if (ofTheURLs) ++report.notFetched;
        return;
    }
    if (!facts) return;
    const auto& page = facts->page;
    // The status column of the row takes precedence; the status in the stored facts is used when
    // the column gives no integer.
    const auto status = storetext::integer(row[3]).value_or(page.status);

    if (CrawlFigures::isResponse(status)) {
        ++statusCounts[status];
        // Each redirect hop was a request of its own, so a page reached after 2 hops adds 3.
        requests += facts->redirectHops + 1;
    }
    report.bytes += page.bytes;
    const auto mediaType = page.mediaType();
    if (CrawlFigures::isHTMLPage(status, mediaType)) {
        ++report.htmlPages;
        htmlPages.push_back({address, depth, inSitemap});
        ++report.ok;
        // The first match wins, so an HTML page lands in exactly one of these four counters. A
        // page that is both noindex and in error would count as noindex.
        if (page.potentiallyIndexable()) {
            ++report.potentiallyIndexable;
            if (!inSitemap) ++report.indexableNotInSitemap;
        } else if (page.noindex()) {
            ++report.noindex;
        } else if (page.error) {
            ++report.notOK;
        } else {
            ++report.canonicalised;
        }
        if (inSitemap) ++report.inSitemapCrawled;
        // A page with a negative depth stays out of the depth counts but remains in `htmlPages`,
        // so the depth counts can add up to less than the HTML pages.
        if (depth >= 0) ++depthCounts[depth];
        images += facts->images;
        imagesWithAlt += facts->imagesWithAlt;
        if (page.extras) {
            const auto& extras = *page.extras;
            if (extras.htmlBytes > 0) {
                // The check prevents a division by zero, and the cap keeps the ratio at 1.0 when
                // more text bytes than HTML bytes were recorded.
                textRatios.push_back(
                    std::min(static_cast<double>(extras.textBytes) / static_cast<double>(extras.htmlBytes), 1.0));
            }
            if (extras.compressed()) ++report.compressedPages;
            if (!extras.schemaTypes.empty()) {
                ++report.schemaPages;
                for (const auto& type : extras.schemaTypes)
                    ++schemaCounts[type];
            }
            if (extras.openGraph.contains("og:title") && extras.openGraph.contains("og:image")) ++report.socialPages;
            if (extras.questionHeadings > 0) {
                ++report.questionPages;
                if (extras.answeredQuestions > 0) ++report.answeredPages;
            }
            if (extras.rendered) ++report.renderedPages;
        }
    } else if (CrawlFigures::isFile(status, mediaType)) {
        ++report.files;
        ++fileKinds[std::string(FileKinds::labels[FileKinds::of(mediaType)])];
    }
    // Timing is not limited to HTML: files and other responses take part too. A response without a
    // positive time is left out of the times, the bands and the lines alike, so the bands add up
    // to the number of times.
    if (CrawlFigures::isResponse(status) && page.responseTime > 0) {
        responseTimes.push_back(page.responseTime);
        ++bands[band(page.responseTime)];
        if (page.ttfb) firstByteTimes.push_back(*page.ttfb);
        // The 0 holds the place of the inbound count until `countInbound` fills it in. A line
        // carries no address id, so `lineAddresses` has to grow in step with `lines` for that
        // lookup to work.
        lines.push_back({url, status, page.ttfb, page.responseTime, 0, depth});
        lineAddresses.push_back(address);
    }
}

void PagePass::merge(PagePass& part)
{
    auto& into = counts;
    const auto& from = part.counts;
    // A `CrawlReport` counter raised in `count` has to be listed here too, or what the other parts
    // counted is lost. `sitemapNotLinked` and `singleInlink` are absent because `countInbound`
    // raises them once the parts are merged.
    for (auto field :
         {&CrawlReport::htmlPages, &CrawlReport::files, &CrawlReport::blocked, &CrawlReport::notFetched, &CrawlReport::urls,
          &CrawlReport::ok, &CrawlReport::potentiallyIndexable, &CrawlReport::canonicalised, &CrawlReport::noindex,
          &CrawlReport::notOK, &CrawlReport::inSitemapCrawled, &CrawlReport::indexableNotInSitemap, &CrawlReport::bytes,
          &CrawlReport::compressedPages, &CrawlReport::schemaPages, &CrawlReport::socialPages,
          &CrawlReport::questionPages, &CrawlReport::answeredPages, &CrawlReport::renderedPages}) {
        into.*field += from.*field;
    }
    sitemapURLs += part.sitemapURLs;
    requests += part.requests;
    images += part.images;
    imagesWithAlt += part.imagesWithAlt;
    appendAll(htmlPages, part.htmlPages);
    addCounts(statusCounts, part.statusCounts);
    addCounts(fileKinds, part.fileKinds);
    addCounts(depthCounts, part.depthCounts);
    addCounts(schemaCounts, part.schemaCounts);
    for (std::size_t index = 0; index < bands.size(); ++index)
        bands[index] += part.bands[index];
    appendAll(responseTimes, part.responseTimes);
    appendAll(firstByteTimes, part.firstByteTimes);
    appendAll(textRatios, part.textRatios);
    // Lines and their addresses are appended in the same order of parts, which keeps equal indexes
    // on the same page.
    appendAll(lines, part.lines);
    appendAll(lineAddresses, part.lineAddresses);
}

// Needs the complete link counts and the merged pass. It adds to the counters, so a second call on
// the same pass would count the same pages twice.
void PagePass::countInbound(const LinkCounts& links)
{
    for (const auto& page : htmlPages) {
        const auto inbound = links.inboundOf(page.address);
        // A page at depth 0 is not expected to have inbound links, so it is left out here.
        if (page.inSitemap && inbound == 0 && page.depth != 0) ++counts.sitemapNotLinked;
        // Inbound counts are distinct linking pages: a page linked three times from one other page
        // still has a single inlink.
        if (inbound == 1) ++counts.singleInlink;
    }
    for (std::size_t line = 0; line < lines.size(); ++line)
        lines[line].inbound = links.inboundOf(lineAddresses[line]);
}

// Adds to the totals because a target can come in more than one row, from different parts or from
// the second query of `storedLinkParts`, whose rows carry 0 linking pages and only extra link
// rows.
void LinkCounts::count(const std::vector<std::string>& row)
{
    const auto target = wholeNumber(row[0]);
    inbound[target] += wholeNumber(row[1]);
    rows[target] += wholeNumber(row[2]);
}

// A target without an entry has no counted links and gives 0; `find` also avoids adding an entry
// for it.
std::int64_t LinkCounts::inboundOf(std::int64_t target) const
{
    const auto found = inbound.find(target);
    return found == inbound.end() ? 0 : found->second;
}

void LinkCounts::merge(LinkCounts& part)
{
    for (const auto& [target, sources] : part.inbound)
        inbound[target] += sources;
    for (const auto& [target, count] : part.rows)
        rows[target] += count;
}

namespace {

// Each part reads the links of one run of sources in their stored order; the parts' linking
// pages never overlap, so their counts per target add up.
std::vector<ParallelReads::Part> groupedLinkParts(ParallelReads& reads, const std::string& session)
{
    // A page's link to itself (a skip link to "#main") is none of its inlinks and no internal link
    // (`CrawlFigures::linksAnotherPage`).
    return reads.addressParts("SELECT l.target,COUNT(DISTINCT CASE WHEN l.source!=l.target THEN l.source END),"
                              "SUM(l.source!=l.target) "
                              "FROM link_rows l WHERE l.crawl=" +
                                  storesql::crawlNamed() + " AND l.kind=1",
                              "l.source", " GROUP BY l.target", session);
}

// A finished crawl keeps its links by target, each linking page once, and each page's count of
// distinct link targets: the linking pages per target are a walk of that key, with no sort of
// millions of link rows. A page links a target more than once only with different anchors; only
// the pages whose link rows outnumber their targets (and any source that is no page) are read again
// for those extra rows.
std::vector<ParallelReads::Part> storedLinkParts(ParallelReads& reads, const std::string& session)
{
    // Both sums are the same here, as if each linking page had one link row; the second query
    // supplies the rest. If one page links a target three times and another once, this gives 2 and
    // 2, the second query adds 0 and 2, and the total is 2 pages with 4 link rows.
    auto parts = reads.addressParts("SELECT x.target,SUM(x.source!=x.target),SUM(x.source!=x.target) FROM link_targets x "
                                    "WHERE x.crawl=" +
                                        storesql::crawlNamed() + " AND x.kind=1",
                                    "x.target", " GROUP BY x.target", session);
    // The query below names the crawl in three places, and the numbered parameter makes them share
    // one bound value. A source with 5 link rows and an outbound figure of 4 is read again, while
    // one with 5 and 5 is skipped.
    const std::string crawl = storesql::crawlNamed("?1");
    // The part's run of sources bounds the inner count, which then picks the pages to read again.
    auto repeated = reads.addressParts(
        "SELECT l.target,0,COUNT(*)-1 FROM link_rows l WHERE l.crawl=" + crawl +
            " AND l.kind=1 AND l.source!=l.target AND l.source IN (SELECT n.source FROM (SELECT source,COUNT(*) AS linked FROM link_rows "
            "WHERE crawl=" +
            crawl + " AND kind=1",
        "source",
        " GROUP BY source) n LEFT JOIN page_figures f ON f.crawl=" + crawl +
            " AND f.address=n.source WHERE n.linked>COALESCE(f.outbound,0)) GROUP BY l.source,l.target HAVING "
            "COUNT(*)>1",
        session);
    // The link rows per target are complete only when the results of both sets of parts have been
    // added up.
    parts.insert(parts.end(), std::make_move_iterator(repeated.begin()), std::make_move_iterator(repeated.end()));
    return parts;
}

} // namespace

// Picks one of three sources that give the same columns (target, linking pages, link rows), trying
// the one with the most work already done first. All three therefore suit `LinkCounts::count`.
std::vector<ParallelReads::Part> linkParts(CrawlStore& store, ParallelReads& reads, const std::string& session)
{
    const std::string crawl = storesql::crawlNamed();
    // The link metrics counted a finished crawl's links per target while they walked them.
    const bool counted = store.number("SELECT EXISTS(SELECT 1 FROM link_count_crawls k JOIN figure_sessions f ON "
                                      "f.crawl=k.crawl JOIN target_crawls t ON t.crawl=k.crawl WHERE k.crawl=" +
                                          crawl + ")",
                                      {session}) == 1;
    // This has to be tested before `stored`: a counted crawl also meets the conditions of that
    // query and would then be counted again from its links. The totals are already grouped, so a
    // single part is enough.
    if (counted) {
        return {
            ParallelReads::Part("SELECT target,sources,links FROM target_link_counts WHERE crawl=" + crawl, {session})};
    }
    const bool stored = store.number("SELECT EXISTS(SELECT 1 FROM target_crawls t JOIN figure_sessions f ON "
                                     "f.crawl=t.crawl WHERE t.crawl=" +
                                         crawl + ")",
                                     {session}) == 1;
    return stored ? storedLinkParts(reads, session) : groupedLinkParts(reads, session);
}

void IssuePass::count(const std::vector<std::string>& row)
{
    const auto rank = static_cast<int>(wholeNumber(row[1]));
    // `emplace` keeps an existing entry. That is enough because the query groups by page and the
    // parts cover separate addresses, so an address comes once.
    worst.emplace(wholeNumber(row[0]), rank);
    // Set when the address has at least one finding that is not a notice. An address that is
    // neither "url" nor "unchecked" counts as a file, including one without a page row.
    if (row[2] == "1") {
        if (row[8] == "url") ++issueAddresses;
        else if (row[8] != "unchecked") ++issueFiles;
    }
    if (row[3] == "1") ++duplicateAddresses;
    critical += wholeNumber(row[4]);
    warning += wholeNumber(row[5]);
    info += wholeNumber(row[6]);
    // What remains are severities with none of the three known names: 6 findings with 1 critical,
    // 2 warnings and 2 notices leave 1.
    other += wholeNumber(row[7]) - wholeNumber(row[4]) - wholeNumber(row[5]) - wholeNumber(row[6]);
}

void IssuePass::merge(IssuePass& part)
{
    critical += part.critical;
    warning += part.warning;
    other += part.other;
    info += part.info;
    // Moves the entries out of `part` instead of copying them. An address present on both sides
    // would keep the value already here, but the parts' address ranges do not overlap.
    worst.merge(part.worst);
    duplicateAddresses += part.duplicateAddresses;
    issueAddresses += part.issueAddresses;
    issueFiles += part.issueFiles;
}

// Both values are added for every row, so the vectors keep equal lengths, which `finishWeights`
// relies on.
void Weights::count(const std::vector<std::string>& row)
{
    weights.push_back(wholeNumber(row[0]));
    requests.push_back(wholeNumber(row[1]));
}

void Weights::merge(Weights& part)
{
    appendAll(weights, part.weights);
    appendAll(requests, part.requests);
}

// Severity is turned into a rank so that `MAX` finds the worst one: a page with a notice and a
// warning gives 1. A severity with an unknown name ranks 0 like a notice, but still sets the third
// column, which marks the address as having an issue.
std::vector<ParallelReads::Part> issueParts(ParallelReads& reads, const std::string& session)
{
    // The findings' key starts with the address, so each part reads one run of it in order. The
    // last column says where the address counts among what the issues are on, by the rule of the
    // URLs checked (`PagePass::count`): "url" for one of them; "file" for a file pages load, and
    // none (no row) for the site's robots.txt or a sitemap, whose findings are counted with the
    // files; "unchecked" for a URL not fetched yet, which is in neither whole.
    return reads.addressParts(
        "SELECT i.page,MAX(CASE i.severity WHEN 'critical' THEN 2 WHEN 'warning' THEN 1 ELSE 0 "
        "END),MAX(i.severity!='info'),MAX(i.type IN ('Duplicate title','Duplicate description',"
        "'Exact duplicate content','Near-duplicate content')),SUM(i.severity='critical'),"
        "SUM(i.severity='warning'),SUM(i.severity='info'),COUNT(*),(SELECT CASE WHEN p.source='resource' THEN 'file' "
        "WHEN p.state IN ('queued','fetching') THEN 'unchecked' ELSE 'url' END FROM page_rows p WHERE "
        "p.address=i.page) FROM issue_rows i WHERE i.crawl=" +
            storesql::crawlNamed(),
        "i.page", " GROUP BY i.page", session);
}

// Rows with a weight of 0 are left out, as they would pull both medians down.
std::vector<ParallelReads::Part> weightParts(ParallelReads& reads, const std::string& session)
{
    return reads.addressParts("SELECT weight,requests FROM page_metric_rows WHERE crawl=" + storesql::crawlNamed() +
                                  " AND weight>0",
                              "address", "", session);
}

CrawlReport finishFigures(PagePass& pages, LinkCounts& links, const IssuePass& issues, Weights& weights)
{
    // Has to come first: the next line copies the counters it raises, and `finishPages` ranks the
    // lines by the inbound counts it sets.
    pages.countInbound(links);
    CrawlReport report = pages.counts;
    finishPages(report, pages);
    finishIssues(report, issues, pages.htmlPages);
    finishWeights(report, weights);
    std::vector<std::int64_t> rowsPerTarget;
    rowsPerTarget.reserve(links.rows.size());
    for (const auto& [target, rows] : links.rows) {
        report.internalLinks += rows;
        rowsPerTarget.push_back(rows);
    }

    std::sort(rowsPerTarget.begin(), rowsPerTarget.end(), std::greater<>());
    const auto targets = rowsPerTarget.size();
    // A tenth of the targets, rounded down, but one target when there are fewer than ten: 25
    // targets give 2, 9 give 1, and none gives 0. The descending sort above puts the most-linked
    // targets first.
    const auto topTargets = targets < 10 ? std::min<std::size_t>(1, targets) : targets / 10;
    std::int64_t concentrated = 0;
    for (std::size_t index = 0; index < topTargets; ++index)
        concentrated += rowsPerTarget[index];
    std::int64_t withinThreeClicks = 0;
    // `depthCounts` holds HTML pages only, which matches the whole this number is set against.
    // Depths without pages have no entry and are skipped.
    for (std::int64_t depth = 0; depth <= 3; ++depth) {
        if (auto found = pages.depthCounts.find(depth); found != pages.depthCounts.end())
            withinThreeClicks += found->second;
    }
    const auto duplicates = issues.duplicateAddresses;

    // Each entry is a label, a part, the whole it is measured against and an explanation. No
    // division happens here, so a whole of 0, as in a crawl without images, is passed on as it is.
    // Sitemap coverage is found by subtraction: 40 indexable pages with 10 of them in no sitemap
    // give 30 of 40.
    report.ratios = {
        {"Indexable share", report.potentiallyIndexable, report.htmlPages,
         "HTML pages nothing seen prevents from being indexed"},
        {"Crawl efficiency", report.ok, pages.requests,
         "Requests that returned a working HTML page, against all requests including redirects, errors and files"},
        {"Sitemap coverage", report.potentiallyIndexable - report.indexableNotInSitemap, report.potentiallyIndexable,
         "Indexable pages that are listed in a sitemap"},
        {"Sitemap orphans", report.sitemapNotLinked, pages.sitemapURLs, "Sitemap URLs that no internal link points to"},
        {"Within three clicks", withinThreeClicks, report.htmlPages,
         "HTML pages reachable in three clicks or fewer from the start page"},
        {"Link concentration", concentrated, report.internalLinks,
         "Internal links that point at the most-linked 10% of pages"},
        {"Duplicate share", duplicates, report.htmlPages,
         "Pages sharing a title, description or body with another page"},
        {"Alt text coverage", pages.imagesWithAlt, pages.images,
         "Images with an alt attribute, including empty alt for decorative images"},
        {"Structured data coverage", report.schemaPages, report.ok, "Working HTML pages with JSON-LD or microdata"},
        {"Compressed HTML", report.compressedPages, report.ok, "Working HTML pages sent with gzip, Brotli or zstd"},
    };
    return report;
}

} // namespace talvix
