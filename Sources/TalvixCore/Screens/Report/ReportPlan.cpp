/*
 * Queues the report's sections as steps at construction; when run, the steps append pages to the
 * shared body_. Sections that carry a list go through listStep and flow, which places the head,
 * hands the rows to flowPlain or flowGrouped and breaks pages against bodyLimit. Pages hold
 * pointers to rows, so lists built here are kept in lists_ and rows made during layout in
 * extraRows_, both deques whose elements stay put as they grow. finish comes after the steps: it
 * numbers the anchors, builds the contents and puts three front pages before the body.
 */
#include "TalvixCore/Screens/Report/ReportPlan.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

#include "TalvixCore/Foundation/Formatting/FindingCountText.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Screens/Export/ExportChoices.h"

namespace talvix {

namespace {

// Page breaks are decided against this y; from continuationTop down to it a continuation page has
// 964 points for rows.
constexpr double bodyLimit = 1052;
// The least space in which a list may start under its head; with less left, flow starts the rows
// on a continuation page.
constexpr double headRoom = 110;
constexpr double continuationTop = 88;
// Rows span x 64 to 730, which leaves 64 points free on either side of the 794-point sheet.
constexpr double listLeft = 64;
constexpr double listWidth = 666;

using Row = ReportList::Row;

std::size_t characterCount(const std::string& text)
{
    // Counts UTF-8 code points by skipping continuation bytes, so “café” is 4 and not 5.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Only adds an “s”, so it suits nouns such as page, click and link; a count of 0 takes the plural.
std::string plural(std::int64_t count, const char* noun) { return std::string(noun) + (count == 1 ? "" : "s"); }

InkColor problemAccent(const IssueGroup& group)
{
    if (group.severity == "critical") return ReportInk::criticalBand;
    if (group.severity == "warning") return ReportInk::warningBand;
    return ReportInk::slate;
}

} // namespace

double reportNoteColumn(const std::vector<std::size_t>& noteLengths)
{
    // Returns before the division below, which would divide by zero; place reads the 0 as no note
    // column.
    if (noteLengths.empty()) return 0;
    std::size_t sum = 0;
    // The cap keeps one long note from setting the width: five notes of 10 and one of 2000 average
    // 41 and get 260, where the full length would average 341 and get 330.
    for (const auto length : noteLengths) sum += std::min<std::size_t>(length, 200);
    // Integer division drops the fraction, so lengths 28 and 29 average 28 and still get 190.
    const auto average = sum / noteLengths.size();
    return average <= 28 ? 190 : average <= 60 ? 260 : 330;
}

// Tests the content for each section now, but makes no pages until the steps run. map_ is built
// from content_, so content_ has to stay declared before it. The steps capture this and measure_
// is a reference, so both the plan and the measure must stay in place while steps are run.
ReportPlan::ReportPlan(ReportContent content, const ReportMeasure& measure)
    : content_(std::move(content)), measure_(measure), map_(RadialMap::make(*content_.graph, content_.critical))
{
    const auto& c = content_;
    const bool html = c.report.htmlPages > 0;
    if (c.home) {
        steps_.push_back([this] { single(ReportView::firstImpressions, ReportInk::teal, "look", "First impressions"); });
        steps_.push_back([this] { single(ReportView::sharing, ReportInk::teal, "share", "When someone shares it"); });
    }
    if (c.graph->count() > 1)
        steps_.push_back([this] { single(ReportView::map, ReportInk::teal, "map", "How the site is built"); });
    if (c.authority && !c.authority->sections.empty())
        steps_.push_back([this] { single(ReportView::authority, ReportInk::teal, "authority", "Where internal links lead"); });
    if (html) {
        steps_.push_back([this] { single(ReportView::responses, ReportInk::ocean, "responses", "Responses and indexing"); });
        steps_.push_back([this] { single(ReportView::coverage, ReportInk::ocean, "coverage", "Coverage"); });
        steps_.push_back([this] { single(ReportView::weight, ReportInk::ocean, "weight", "Files and page weight"); });
        steps_.push_back([this] { speed(); });
        steps_.push_back([this] { single(ReportView::answers, ReportInk::plum, "ai", "AI crawlers and answers"); });
        steps_.push_back([this] { single(ReportView::structuredData, ReportInk::plum, "schema", "Structured data"); });
    }
    if (c.strategy && !c.strategy->pages.empty()) {
        const auto& s = *c.strategy;
        steps_.push_back([this] { single(ReportView::topics, ReportInk::teal, "topics", "What the site publishes"); });
        if (s.sections.size() > 1 || !s.templates.empty())
            steps_.push_back(
                [this] { single(ReportView::sections, ReportInk::teal, "sections", "Sections and page templates"); });
        steps_.push_back([this] { single(ReportView::publishing, ReportInk::teal, "publishing", "How often it publishes"); });
        if (s.funnelPages() > 0)
            steps_.push_back([this] { single(ReportView::funnel, ReportInk::teal, "funnel", "The funnel"); });
        if (c.gaps && c.gapSite)
            steps_.push_back([this] { single(ReportView::gaps, ReportInk::teal, "gaps", "Competitor analysis"); });
    }
    if (c.outbound && c.outbound->totalLinks > 0) steps_.push_back([this] { outbound(); });
    const auto problems = c.problems();
    // Each step owns a copy of its group, because the local problems vector is gone by the time
    // the step runs.
    for (std::size_t k = 0; k < problems.size(); ++k)
        steps_.push_back([this, group = problems[k], first = k == 0] { problem(group, first); });
    if (!c.notices().empty()) steps_.push_back([this] { notices(); });
    steps_.push_back([this] { single(ReportView::method, ReportInk::slate, "method", "How this crawl was run"); });
}

void ReportPlan::runAll()
{
    for (const auto& step : steps_) step();
}

// Adds one page without list rows. Its outline title, at level 0, also becomes its line in the
// contents through bodyContents.
void ReportPlan::single(ReportView view, InkColor color, std::string anchor, std::string title)
{
    ReportPage page;
    page.color = color;
    page.view = view;
    page.anchor = std::move(anchor);
    page.outline = ReportPage::Outline{std::move(title), 0};
    body_.push_back(std::move(page));
}

// Takes the list over and returns a reference that later calls leave valid, since a deque does not
// move its elements on push_back. Page heads and placed rows point into it.
const ReportList& ReportPlan::keep(ReportList list)
{
    lists_.push_back(std::move(list));
    return lists_.back();
}

void ReportPlan::listStep(ReportHead head, InkColor color, const std::string& title, const ReportList& list,
                          std::string anchor, ReportPage::Outline outline)
{
    // Kept as an index because flow appends to body_, which may reallocate. The page at this index
    // is the one with the head, and it alone gets the anchor and the outline entry, not its
    // continuation pages.
    const auto start = body_.size();
    ReportPage page;
    page.view = ReportView::listHead;
    // Must be set before flow, which passes the page with its head to headHeight.
    head.list = &list;
    page.head = std::move(head);
    flow(std::move(page), color, title, list);
    body_[start].anchor = std::move(anchor);
    body_[start].outline = std::move(outline);
}

void ReportPlan::speed()
{
    const auto& c = content_;
    ReportList list;
    if (!c.report.slowest.empty()) {
        list.rows.push_back(Row{Row::Kind::heading, "Slowest server responses", std::nullopt, "total time", std::nullopt, false});
        for (const auto& line : c.report.slowest) {
            auto note = Studio::ms(line.duration, c.numbers);
            if (line.ttfb) note += " · first byte " + Studio::ms(*line.ttfb, c.numbers);
            list.rows.push_back(Row{Row::Kind::item, c.printedAddress(line.url), line.url, note, std::nullopt, true});
        }
    }
    if (!c.report.mostLinked.empty()) {
        list.rows.push_back(Row{Row::Kind::heading, "Most-linked pages, two or more clicks deep", std::nullopt,
                                "links from", std::nullopt, false});
        for (const auto& line : c.report.mostLinked) {
            // Reads on from the heading's “links from”: 12 inbound at depth 3 gives “12 pages · 3
            // clicks deep”.
            const auto note = c.count(line.inbound) + " " + plural(line.inbound, "page") + " · " + c.count(line.depth) +
                              " " + plural(line.depth, "click") + " deep";
            list.rows.push_back(Row{Row::Kind::item, c.printedAddress(line.url), line.url, note, std::nullopt, true});
        }
    }
    // With neither slow nor linked pages the step adds no page, so the “speed” anchor and its
    // contents entry don't exist either.
    if (list.rows.empty()) return;
    listStep({ReportHead::Kind::speed, {}, nullptr}, ReportInk::ocean, "Pages to look at", keep(std::move(list)),
             "speed", {"Pages to look at", 0});
}

void ReportPlan::outbound()
{
    const auto& c = content_;
    ReportList list;
    // The short report keeps its promise here too: the most linked websites, and a count of the rest.
    const auto& domains = c.outbound->domains;
    const auto listed = c.everyPage ? domains.size() : std::min<std::size_t>(domains.size(), perProblemCap);
    if (listed < domains.size())
        list.more = c.count(static_cast<std::int64_t>(domains.size() - listed)) + " more websites are in the outbound domains CSV.";
    for (const auto& domain : std::span(domains).first(listed)) {
        auto note = c.count(domain.links) + " " + plural(domain.links, "link") + " on " + c.count(domain.pages) + " " +
                    plural(domain.pages, "page");
        if (domain.broken >= 1) note += " · " + c.count(domain.broken) + " broken";
        // Only the printed text goes through reportCut; the address beside it is built from the
        // whole host.
        list.rows.push_back(
            Row{Row::Kind::item, reportCut(domain.host, 600), "https://" + domain.host, note, std::nullopt, true});
    }
    listStep({ReportHead::Kind::outbound, {}, nullptr}, ReportInk::teal, "Links to other websites",
             keep(std::move(list)), "outbound", {"Links to other websites", 0});
}

void ReportPlan::problem(const IssueGroup& group, bool first)
{
    const auto found = content_.lists.find(group.type);
    // A problem without a list still gets its head page. The empty list is kept in the plan
    // because the head stores a pointer to it beyond this call.
    const ReportList& list = found != content_.lists.end() ? found->second : keep(ReportList{});
    const auto start = body_.size();
    listStep({ReportHead::Kind::problem, group.type, nullptr}, problemAccent(group), group.type, list,
             "issue-" + group.type, {group.type, 1});
    // listStep has put the head page at start by now. Later problems get no group entry and so
    // stand under this one in the outline.
    if (first)
        body_[start].outlineGroup = ReportPage::Outline{
            content_.problems().size() == 1 ? "The problem, in detail" : "Every problem, with its pages", 0};
}

void ReportPlan::notices()
{
    ReportList list;
    for (const auto& group : content_.notices()) {
        const auto sample = content_.explanations.find(group.type);
        // A type without an explanation is still listed, with an empty note.
        list.rows.push_back(Row{Row::Kind::notice, group.type, std::nullopt,
                                sample != content_.explanations.end() ? sample->second.explanation : std::string(),
                                std::nullopt, false, FindingCountText::counted(group, content_.numbers)});
    }
    listStep({ReportHead::Kind::notices, {}, nullptr}, ReportInk::slate, "Notices", keep(std::move(list)), "notices",
             {"Notices", 0});
}

// Moves the filled page into the body and turns the same variable into a blank continuation page.
// It doesn't know y, so each caller resets y to continuationTop itself.
void ReportPlan::closePage(ReportPage& page, InkColor color, const std::string& title)
{
    body_.push_back(std::move(page));
    page = ReportPage{};
    page.color = color;
    page.continued = title + ", continued";
}

void ReportPlan::flow(ReportPage head, InkColor color, const std::string& title, const ReportList& list)
{
    head.color = color;
    head.viewHeight = std::max(0.0, measure_.headHeight(head));
    ReportPage page = std::move(head);
    double y = page.viewHeight + 10;
    // A head of 940 puts y at 950 and leaves 102 points, less than headRoom, so the head stands
    // alone and the rows begin on the next page. Without rows no extra page is opened.
    if (!list.rows.empty() && bodyLimit - y < headRoom) {
        closePage(page, color, title);
        y = continuationTop;
    }
    // Both layouts take page and y by reference and leave them at the last open page and the y
    // below its rows, which is where the closing line goes.
    if (list.isPlain())
        flowPlain(list, page, y, color, title);
    else
        flowGrouped(list, page, y, color, title);
    if (!list.more.empty()) {
        // The closing line takes 8 points of space and 30 of height, so it moves on whole when 40
        // are not left.
        if (y + 40 > bodyLimit) {
            closePage(page, color, title);
            y = continuationTop;
        }
        // This row is in no list, so extraRows_ owns it; a pointer to a local row would dangle
        // once flow returns.
        extraRows_.push_back(Row{Row::Kind::item, list.more, std::nullopt, "", std::nullopt, false});
        page.rows.push_back({&extraRows_.back(), {listLeft, y + 8, listWidth, 30}, false, std::nullopt, 0});
    }
    // The open page is pushed here even for an empty list, so flow adds at least one page, which
    // listStep relies on.
    body_.push_back(std::move(page));
}

// Each round finds how many rows from s on fit the page, places them, and closes the page unless
// the list is done. Rows run down the left column before the right one. On return y lies below the
// longer column.
void ReportPlan::flowPlain(const ReportList& list, ReportPage& page, double& y, InkColor color, const std::string& title)
{
    const auto n = list.rows.size();
    if (n == 0) return;
    const bool two = n >= 13;
    // Two columns fill the list width: 313 + 40 between + 313 = 666, which is why the second one
    // starts 353 further right.
    const double columnWidth = two ? 313 : listWidth;
    std::vector<double> heights(n);
    for (std::size_t i = 0; i < n; ++i)
        heights[i] = measure_.rowHeight(list.rows[i].text, ReportFont::mono, columnWidth, true) + 12;
    const auto sum = [&](std::size_t from, std::size_t to) {
        return std::accumulate(heights.begin() + static_cast<std::ptrdiff_t>(from),
                               heights.begin() + static_cast<std::ptrdiff_t>(to), 0.0);
    };
    for (std::size_t s = 0;;) {
        const double space = bodyLimit - y;
        std::vector<std::size_t> ends;
        std::size_t r = s;
        // A column always takes its first row, so a row taller than the page still moves on.
        for (int column = 0; column < (two ? 2 : 1); ++column) {
            if (r < n) {
                double total = heights[r++];
                while (r < n && total + heights[r] <= space) total += heights[r++];
            }
            // When the first column has taken every row, the second ends at the same index and is
            // empty until the balancing below.
            ends.push_back(r);
        }
        // On the last page the columns are evened out: the right one starts at the first row whose
        // middle reaches half the total height. With 14 rows of 30, half is 210; row 6 has its
        // middle at 195 and row 7 at 225, so each column gets 7.
        if (two && r == n) {
            const double half = sum(s, n) / 2;
            std::size_t m = n;
            for (std::size_t i = s; i < n; ++i)
                if (sum(s, i) + heights[i] / 2 >= half) {
                    m = i;
                    break;
                }
            // The even split is taken only if both parts fit the space; otherwise the first fill
            // stands.
            if (sum(s, m) <= space && sum(m, n) <= space) ends[0] = m;
        }
        double bottom = y;
        std::size_t from = s;
        for (std::size_t column = 0; column < ends.size(); ++column) {
            double at = y;
            for (std::size_t i = from; i < ends[column]; ++i) {
                page.rows.push_back({&list.rows[i],
                                     {listLeft + static_cast<double>(column) * 353, at, columnWidth, heights[i]},
                                     false,
                                     std::nullopt,
                                     0});
                at += heights[i];
            }
            bottom = std::max(bottom, at);
            from = ends[column];
        }
        if (r == n) {
            y = bottom;
            return;
        }
        closePage(page, color, title);
        s = r;
        y = continuationTop;
    }
}

// Places headings and rows in one pass. j counts the rows since the last heading, so stripes start
// afresh under each heading and carry on across a page break. top is where rows begin on the open
// page, so y > top means that a row is already there.
void ReportPlan::flowGrouped(const ReportList& list, ReportPage& page, double& y, InkColor color,
                             const std::string& title)
{
    std::vector<std::size_t> noteLengths;
    for (const auto& row : list.rows)
        if (row.kind == Row::Kind::item && !row.note.empty()) noteLengths.push_back(characterCount(row.note));
    const double noteWidth = reportNoteColumn(noteLengths);
    double top = y;
    const Row* heading = nullptr;
    std::size_t j = 0;
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        const auto& row = list.rows[i];
        if (row.kind == Row::Kind::heading) {
            heading = &row;
            j = 0;
        } else {
            ++j;
        }
        auto placed = place(row, row.kind == Row::Kind::item && j % 2 == 1, noteWidth);
        const bool isHeading = row.kind == Row::Kind::heading;
        const double gap = isHeading && y > top ? 16 : 0;
        // Counts the next row's height with the heading's, so a heading is not left as the last
        // row of a page. At y 1000 a heading of 38 with its gap would fit, but with a row of 30 it
        // reaches 1084 and moves on.
        const double extra =
            isHeading && i + 1 < list.rows.size() ? place(list.rows[i + 1], false, noteWidth).frame.height : 0;
        double at = y + gap;
        // Without y > top, a row too tall for the space would close a page that has no rows yet.
        if (y + gap + placed.frame.height + extra > bodyLimit && y > top) {
            closePage(page, color, title);
            top = continuationTop;
            y = continuationTop;
            // An item that moves on gets a copy of its heading above it. The copy is a new row in
            // extraRows_, as the original must keep its own note on the earlier page.
            if (row.kind == Row::Kind::item && heading) {
                auto copy = *heading;
                copy.note = "continued";
                extraRows_.push_back(std::move(copy));
                auto repeated = place(extraRows_.back(), false, noteWidth);
                repeated.frame.y = continuationTop;
                page.rows.push_back(repeated);
                y = continuationTop + repeated.frame.height;
            }
            // Drops the gap too, so a heading that moved starts right at the top.
            at = y;
        }
        placed.frame.y = at;
        page.rows.push_back(placed);
        y = at + placed.frame.height;
    }
}

// Measures one row and leaves its y at 0 for flowGrouped to set. It changes nothing in the plan,
// so a row can be measured ahead of its turn. The result points at the row passed in, which must
// therefore outlive the pages.
PlacedRow ReportPlan::place(const Row& row, bool striped, double noteWidth) const
{
    PlacedRow placed{&row, {listLeft, 0, listWidth, 0}, false, std::nullopt, 0};
    const double x = listLeft;
    const double width = listWidth;
    switch (row.kind) {
    case Row::Kind::heading: {
        // A note 55.3 wide takes 56 + 4 = 60 points, so it begins at x 654 and the text gets 560,
        // or 510 beside a code. Notes stop at 260 to leave the text room.
        const double w = std::min(std::ceil(measure_.lineWidth(row.note, ReportFont::note)) + 4, 260.0);
        const double textWidth = width - 32 - w - 14 - (row.code ? 50 : 0);
        placed.frame.height =
            measure_.rowHeight(row.text, row.mono ? ReportFont::monoBold : ReportFont::textBold, textWidth, row.mono) + 20;
        placed.noteX = x + width - 16 - w;
        return placed;
    }
    case Row::Kind::item: {
        double textHeight = 0;
        if (row.mono && noteWidth > 0) {
            // With a note column of 190 the text gets 424: 16 inset + 424 + 24 between + 190 + 12
            // at the right make 666.
            textHeight = measure_.rowHeight(row.text, ReportFont::mono, width - noteWidth - 52, true);
            placed.noteX = x + width - noteWidth - 12;
        } else if (row.mono) {
            textHeight = measure_.rowHeight(row.text, ReportFont::mono, width - 32, true);
        } else {
            textHeight = measure_.rowHeight(row.text, ReportFont::note, width - 32, false);
        }
        // An empty note takes no height, while any other takes 18 or more. flowGrouped passes a
        // width of 0 only when no item has a note, so nothing is wrapped at 0 here.
        const double noteHeight =
            row.note.empty() ? 0 : std::max(std::ceil(measure_.wrappedHeight(row.note, ReportFont::note, noteWidth)), 18.0);
        placed.frame.height = std::max(textHeight, noteHeight) + 12;
        placed.striped = striped;
        placed.inset = 16;
        return placed;
    }
    case Row::Kind::notice:
        // A notice is at least 64 high, even with an empty note: 18 for the text and 46 around it.
        placed.frame.height =
            std::max(std::ceil(measure_.wrappedHeight(row.note, ReportFont::text, width - 130)), 18.0) + 46;
        return placed;
    }
    return placed;
}

std::vector<ReportPlan::ContentsEntry> ReportPlan::bodyContents() const
{
    std::vector<ContentsEntry> entries;
    for (std::size_t i = 0; i < body_.size(); ++i) {
        const auto& page = body_[i];
        if (!page.anchor || !page.outline) continue;
        // The first problem page gives the group's title and the later ones, at level 1, give
        // nothing, so the contents have one line for all problems. Continuation pages have no
        // anchor and are skipped above.
        if (page.outlineGroup)
            entries.push_back({*page.anchor, page.outlineGroup->title, ReportInk::criticalBand, 0});
        else if (page.outline->level == 0)
            entries.push_back({*page.anchor, page.outline->title, page.color, 0});
    }
    return entries;
}

ReportRect ReportPlan::contentsFrame(std::size_t index, std::size_t count)
{
    // Entries fill the left column first and the block ends at y 1050. With 9 entries there are 5
    // rows, so entry 6 is in the second column's second row, at x 419 and y 926.
    const auto rows = std::max<std::size_t>((count + 1) / 2, 1);
    const auto column = index / rows;
    const auto row = index % rows;
    return {64 + 355 * static_cast<double>(column), 1050 - static_cast<double>(rows - row) * 31, 311, 31};
}

std::vector<IssueGroup> ReportPlan::fixFirst() const
{
    auto problems = content_.problems();
    if (problems.size() > 10) problems.resize(10);
    return problems;
}

// Reads body_ as the steps left it, so they must have run before; otherwise the problem links and
// contents would have no pages to lead to.
std::vector<ReportPage> ReportPlan::finish()
{
    numbers_ = {{"summary", 2}, {"fix", 3}};
    // Cover, summary and fix-first are pages 1 to 3, so the first body page is page 4.
    for (std::size_t i = 0; i < body_.size(); ++i)
        if (body_[i].anchor) numbers_[*body_[i].anchor] = static_cast<int>(i) + 4;
    contents_ = {{"fix", "Fix these first", ReportInk::indigo, 0}};
    for (auto& entry : bodyContents()) contents_.push_back(std::move(entry));
    for (auto& entry : contents_) {
        const auto found = numbers_.find(entry.anchor);
        // 0 stands for an anchor without a page.
        entry.page = found != numbers_.end() ? found->second : 0;
    }

    std::vector<ReportPage> pages;
    pages.reserve(body_.size() + 3);
    ReportPage cover;
    cover.color = ReportInk::night;
    cover.view = ReportView::cover;
    cover.dark = true;
    cover.outline = ReportPage::Outline{"Cover", 0};
    pages.push_back(std::move(cover));

    ReportPage summary;
    summary.color = ReportInk::indigo;
    summary.view = ReportView::summary;
    summary.anchor = "summary";
    summary.outline = ReportPage::Outline{"Summary", 0};
    // Each rectangle depends on the final number of entries, so contents_ has to be complete
    // before this page is made.
    for (std::size_t j = 0; j < contents_.size(); ++j)
        summary.jumps.push_back({contentsFrame(j, contents_.size()), contents_[j].anchor});
    pages.push_back(std::move(summary));

    ReportPage fix;
    fix.color = ReportInk::indigo;
    fix.view = ReportView::fixFirst;
    fix.anchor = "fix";
    fix.outline = ReportPage::Outline{"Fix these first", 0};
    const auto shown = fixFirst();
    // The links cover rows of 80 points from y 232 down, ten of them ending at 1032. Their anchors
    // must be spelled as problem spells them.
    for (std::size_t k = 0; k < shown.size(); ++k)
        fix.jumps.push_back({{64, 232 + 80 * static_cast<double>(k), 666, 80}, "issue-" + shown[k].type});
    pages.push_back(std::move(fix));

    // Copied, not moved, so body() keeps its pages; the copies still point at rows owned by the
    // plan and its content.
    pages.insert(pages.end(), body_.begin(), body_.end());
    return pages;
}

} // namespace talvix
