/*
 * Turns the report's figures and settings into the wording, colours and cover measurements that
 * its pages show. The functions keep no state: they work from the values passed in and return new
 * text, rows or slices. Small helpers settle rounding, plurals, blanks and separators for the
 * larger functions, which build the cover, summary, response, problem and method texts.
 * fixFirstEffort depends on an earlier stage, as it looks up the anchor numbers that
 * ReportPlan::finish fills in. Where a crawl has both a page limit and an early stop, the texts
 * mention the limit.
 */
#include "TalvixCore/Screens/Report/ReportText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>

#include "TalvixCore/Foundation/Formatting/FindingCountText.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/Support/EnumText.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Insights/SiteReports/BestPractice.h"
#include "TalvixCore/Insights/SiteReports/FixGuide.h"

namespace talvix::ReportText {

namespace {

// Counts UTF-8 code points: a byte of the form 10xxxxxx continues a character and adds nothing.
std::size_t characters(const std::string& text)
{
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::string joinedParts(const std::vector<std::string>& parts)
{
    std::string out;
    for (const auto& part : parts) {
        // Skipping blanks here lets callers pass optional parts as empty strings without getting a
        // doubled or trailing separator.
        if (part.empty()) continue;
        if (!out.empty()) out += " · ";
        out += part;
    }
    return out;
}

} // namespace

// Keeps rounding from hiding a small rest: 1 of 1000 gives “<1%” and not 0%, and 999 of 1000 gives
// “99%”, so “100%” means the whole. Between 1 and 99 it rounds to the nearest, so 3 of 200 gives
// “2%”. Without a whole there is no share, only a dash.
std::string percent(std::int64_t part, std::int64_t whole)
{
    if (whole < 1) return "—";
    const double x = static_cast<double>(part) / static_cast<double>(whole) * 100;
    if (x > 0 && x < 1) return "<1%";
    if (x > 99 && x < 100) return "99%";
    return std::to_string(static_cast<std::int64_t>(std::round(x))) + "%";
}

// A share above zero shows at least 8 points: 0.01 of 300 would be 3 and becomes 8. Shares of 1 or
// more fill the width and go no further.
double shareFill(double fraction, double width)
{
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(fraction > 0)) return 0;
    return fraction < 1 ? std::max(width * fraction, 8.0) : width;
}

std::vector<CoverageRow> coverageRows(const ReportContent& c)
{
    std::vector<CoverageRow> rows;
    for (const auto& ratio : c.report.ratios)
        rows.push_back({ratio.name, ratio.meaning,
                        ratio.whole < 1 ? 0.0 : static_cast<double>(ratio.part) / static_cast<double>(ratio.whole),
                        percent(ratio.part, ratio.whole), c.count(ratio.part) + " of " + c.count(ratio.whole)});
    return rows;
}

// Treats a name of only spaces and tabs as not given, so callers can test the result instead of
// checking for blanks.
std::optional<std::string> typedName(const std::string& text)
{
    const auto trimmed = text::trimSpacesAndTabs(text);
    if (trimmed.empty()) return std::nullopt;
    return std::string(trimmed);
}

// Raises the first letter of each word and lowers the rest, so “no INDEX” becomes “No Index”. Only
// a space, tab or newline starts a word; a letter after a hyphen is lowered.
std::string capitalised(const std::string& text)
{
    std::string out = text;
    bool start = true;
    for (auto& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of multi-byte UTF-8 characters are left as they are, since changing one alone
        // would break the character. The unsigned byte matters too: toupper and tolower are
        // undefined for negative values.
        if (byte < 0x80) c = static_cast<char>(start ? std::toupper(byte) : std::tolower(byte));
        start = byte == ' ' || byte == '\t' || byte == '\n';
    }
    return out;
}

// Any severity other than the two named gets slate, here and in severityBand.
InkColor severityColor(const std::string& severity)
{
    if (severity == "critical") return ReportInk::critical;
    if (severity == "warning") return ReportInk::warning;
    return ReportInk::slate;
}

// Maps severities as problemAccent in ReportPlan.cpp does, so a change to one without the other
// would make page colours and bands differ.
InkColor severityBand(const std::string& severity)
{
    if (severity == "critical") return ReportInk::criticalBand;
    if (severity == "warning") return ReportInk::warningBand;
    return ReportInk::slate;
}

// The word follows the raw count and not its formatted text: 1 takes the singular, 0 and all
// others the plural.
std::string counted(const ReportContent& c, std::int64_t count, const std::string& one, const std::string& many)
{
    return c.count(count) + " " + (count == 1 ? one : many);
}

// Longer hosts get smaller type in three steps: up to 24 characters 62, up to 38 characters 46,
// beyond that 36. Characters are counted, not bytes.
HostType coverHostType(const std::string& host)
{
    const auto m = characters(host);
    if (m <= 24) return {62, -2.2};
    if (m <= 38) return {46, -1.2};
    return {36, -1.2};
}

// Order decides: without white label the product mark stands whatever the branding holds. With it,
// a logo that is present and decodes comes before a typed name, and the product mark is the
// fallback when neither can be used.
CoverMark coverMark(const ReportContent& c, bool logoDecodes)
{
    if (!c.whiteLabel) return CoverMark::product;
    if (c.branding.logoPNG && logoDecodes) return CoverMark::logo;
    if (typedName(c.branding.name)) return CoverMark::name;
    return CoverMark::product;
}

// With a limit the text gives the limit itself, not the number of pages fetched, and leaves out
// “stopped early”.
std::string coverCovers(const ReportContent& c)
{
    if (c.pageLimit) return "The first " + counted(c, *c.pageLimit, "page", "pages");
    return counted(c, c.report.htmlPages, "page", "pages") + (c.partial ? ", stopped early" : "");
}

std::vector<Fact> coverFacts(const ReportContent& c, const std::string& crawledDate, bool clientLogoDecodes)
{
    std::vector<Fact> facts;
    if (c.project) {
        const auto client = typedName(c.project->clientName);
        // A logo that decodes is enough without a name; the value is then empty and the logo flag
        // carries the fact. Without a project neither is shown.
        if (client || clientLogoDecodes)
            facts.push_back({"Prepared for", client.value_or(""), clientLogoDecodes, true});
    }
    if (c.whiteLabel)
        if (const auto agency = typedName(c.branding.name)) facts.push_back({"Prepared by", *agency, false, true});
    facts.push_back({"Crawled", crawledDate});
    facts.push_back({"Covers", coverCovers(c)});
    return facts;
}

// Fits the facts into the room by giving up as little as possible: first everything at its natural
// width, then narrower gaps, then narrower widths for the facts that may wrap. Facts that don't
// wrap keep their natural width throughout, even if they alone exceed the room.
FactRow coverFactWidths(const std::vector<FactNeed>& facts, double room, double gap, double closest)
{
    FactRow row{{}, gap};
    if (facts.empty()) return row;
    const auto gaps = static_cast<double>(facts.size() - 1);
    double total = 0;
    for (const auto& fact : facts) {
        row.widths.push_back(fact.natural);
        total += fact.natural;
    }
    if (total + gap * gaps <= room) return row;
    if (gaps > 0 && total + closest * gaps <= room) {
        // Natural widths of 400 in a room of 460 with three facts leave 60, so the two gaps are 30
        // each; this lies between closest and gap.
        row.gap = (room - total) / gaps;
        return row;
    }
    // Taking the smaller of the two keeps a closest larger than gap from widening the row.
    if (gaps > 0) row.gap = std::min(gap, closest);
    double left = room - row.gap * gaps;
    std::vector<std::size_t> wrapping;
    double least = 0;
    double most = 0;
    for (std::size_t k = 0; k < facts.size(); ++k) {
        // least adds up the narrowest widths the wrapping facts accept, and left ends as what the
        // fixed ones leave for them.
        if (facts[k].wraps) {
            wrapping.push_back(k);
            least += std::min(facts[k].least, facts[k].natural);
            most = std::max(most, facts[k].natural);
        } else {
            left -= facts[k].natural;
        }
    }
    left = std::max(0.0, left);
    // Even the narrowest widths don't fit, so they shrink in proportion: 100 and 200 in a space of
    // 150 become 50 and 100. The division is sound because least is above left, which is 0 or
    // more.
    if (least > left) {
        for (const std::size_t k : wrapping)
            row.widths[k] = std::min(facts[k].least, facts[k].natural) * left / least;
        return row;
    }
    // One level for every name that gives way: each takes it, within its widest word and its
    // whole width; the level is found by halving, as the widths it gives grow with it.
    const auto widthAt = [&](std::size_t k, double level) {
        // The lower bound is capped at natural because std::clamp needs its bounds in order, and a
        // least width may be the larger one.
        return std::clamp(level, std::min(facts[k].least, facts[k].natural), facts[k].natural);
    };
    const auto sharedAt = [&](double level) {
        double sum = 0;
        for (const std::size_t k : wrapping)
            sum += widthAt(k, level);
        return sum;
    };
    // low stays a level whose widths fit: at 0 each fact has its narrowest width, and those were
    // found to fit above. Naturals of 100, 300 and 400 in a space of 500 settle at level 200,
    // giving 100, 200 and 200.
    double low = 0;
    double high = most;
    // The step limit ends the loop where doubles are too coarse to come within 1e-12 of each
    // other.
    for (int step = 0; step < 200 && high - low > 1e-12; ++step) {
        const double middle = (low + high) / 2;
        (sharedAt(middle) > left ? high : low) = middle;
    }
    // Uses low and not high, so the widths don't add up to more than the space.
    for (const std::size_t k : wrapping)
        row.widths[k] = widthAt(k, low);
    return row;
}

// Full strength above y 470, gone from 740 on and linear between: 605 is halfway and gives 0.5.
double coverFade(double y)
{
    if (y < 470) return 1;
    if (y < 740) return 1 - (y - 470) / 270;
    return 0;
}

// Tests the cases from the emptiest crawl on: no HTML pages, then no issues, then a count of clean
// pages with the critical or warning pages. The sentence about a limit or an early stop is added
// to whichever was chosen.
std::string summaryHeadline(const ReportContent& c)
{
    const auto& r = c.report;
    std::string text;
    if (r.htmlPages == 0) {
        text = "No HTML pages were fetched in this crawl.";
    } else if (r.issues == 0) {
        text = "No critical problems or warnings on " +
               (r.htmlPages == 1 ? std::string("the one page") : "any of the " + c.count(r.htmlPages) + " pages") + ".";
    } else {
        const auto has = [](std::int64_t n) { return n == 1 ? " has" : " have"; };
        text = c.count(r.cleanPages) + " of " + counted(c, r.htmlPages, "page", "pages") + has(r.cleanPages) +
               " no issues. ";
        if (r.criticalPages <= 0) {
            text += "None has a critical problem; " + c.count(r.warningPages) + has(r.warningPages) + " a warning.";
        } else {
            text += c.count(r.criticalPages) + has(r.criticalPages) + " a critical problem";
            const auto problems = c.problems();
            std::size_t criticalGroups = 0;
            for (const auto& group : problems) criticalGroups += group.severity == "critical";
            // A problem is named only if it leads the list as critical, has another critical kind
            // to compare with, and its count is more than half the critical pages. With 10
            // critical pages a count of 6 is named (10 < 12), and a count of 5 is not.
            if (!problems.empty() && problems.front().severity == "critical" && criticalGroups >= 2 &&
                r.criticalPages < 2 * problems.front().count)
                text += ", most often “" + problems.front().type + "”";
            text += ".";
        }
    }
    // The limit is tested first, so a crawl with both a limit and the partial flag gets one
    // sentence, not two.
    if (c.pageLimit)
        text += " This is a partial audit: the crawl stopped at " + c.count(*c.pageLimit) + " pages.";
    else if (c.partial)
        text += " The crawl was stopped early, so this covers part of the site.";
    return text;
}

namespace {

// A status label as a whole number (an optional sign, then digits); none for anything else.
// Digit runs too long for 64 bits count as the largest number of their sign.
std::optional<std::int64_t> statusNumber(const std::string& text)
{
    std::string_view label = text;
    const bool negative = !label.empty() && label.front() == '-';
    // The sign is taken off by hand because std::from_chars doesn't accept a leading “+”. A second
    // sign or a lone one is then turned down by the digit check.
    if (!label.empty() && (label.front() == '+' || label.front() == '-')) label.remove_prefix(1);
    if (label.empty() || label.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::int64_t value = 0;
    const auto result = std::from_chars(label.data(), label.data() + label.size(), value);
    // On overflow from_chars leaves value at 0, so the largest number has to be set here. Its
    // negative also fits, so the sign below can't overflow.
    if (result.ec == std::errc::result_out_of_range) value = std::numeric_limits<std::int64_t>::max();
    return negative ? -value : value;
}

} // namespace

// The range includes from and excludes to, so code 300 counts as redirected and not as working.
// Labels that aren't numbers are left out.
std::int64_t statusCodes(const CrawlReport& report, std::int64_t from, std::int64_t to)
{
    std::int64_t total = 0;
    for (const auto& entry : report.statusCodes)
        if (const auto code = statusNumber(entry.label); code && *code >= from && *code < to) total += entry.count;
    return total;
}

// Has no upper bound, whereas the last slice of responseSlices ends before 1000.
std::int64_t summaryErrors(const CrawlReport& report)
{
    std::int64_t errors = 0;
    for (const auto& entry : report.statusCodes)
        if (const auto code = statusNumber(entry.label); code && *code >= 400) errors += entry.count;
    return errors;
}

// The ranges meet without overlapping, so no code is counted twice. Codes below 200, from 1000 up
// or not numeric are in no slice, so the slices may add up to less than all entries.
std::vector<Slice> responseSlices(const CrawlReport& report)
{
    return {{"Working", statusCodes(report, 200, 300), ReportInk::ok},
            {"Redirected", statusCodes(report, 300, 400), ReportInk::sky},
            {"Not found or refused", statusCodes(report, 400, 500), ReportInk::warning},
            {"Server error", statusCodes(report, 500, 1000), ReportInk::critical}};
}

std::vector<Slice> indexSlices(const CrawlReport& report)
{
    return {{"Potentially indexable", report.potentiallyIndexable, ReportInk::ocean},
            {"Canonical elsewhere", report.canonicalised, ReportInk::mist},
            {"noindex", report.noindex, ReportInk::plum},
            {"Error or redirect", report.notOK, ReportInk::warning}};
}

std::string responsesLead(const ReportContent& c)
{
    const auto& r = c.report;
    return c.count(r.ok) + " of " + counted(c, r.htmlPages, "HTML page", "HTML pages") +
           " load normally, and nothing Kelmar saw stops " + c.count(r.potentiallyIndexable) + " of them from being indexed.";
}

std::string responsesNote(const ReportContent& c)
{
    const auto& r = c.report;
    std::string note = "A crawl can’t tell whether a page is in a search engine’s index, only whether something prevents "
                       "it. Server response is measured from request to last byte; it isn’t how long the page takes to "
                       "load in a browser.";
    // Three endings are possible. 3 blocked and 2 not fetched give “5 addresses were found but not
    // fetched, 3 of them because of robots.txt”; blocked ones alone name robots.txt as the whole
    // reason; unfetched ones alone give none.
    const auto n = r.blocked + r.notFetched;
    if (n >= 1) {
        note += " " + c.count(n) + (n == 1 ? " address was" : " addresses were") + " found but not fetched";
        if (r.blocked > 0 && r.notFetched > 0)
            note += ", " + c.count(r.blocked) + " of them because of robots.txt";
        else if (r.blocked > 0)
            note += " because of robots.txt";
        note += ".";
    }
    return note;
}

// Both bounds are inclusive: 75 is ok, 74 and 50 are warning, 49 is critical. A missing score is
// coloured like the lowest ones.
InkColor healthColor(std::optional<std::int64_t> health)
{
    if (!health) return ReportInk::critical;
    if (*health >= 75) return ReportInk::ok;
    if (*health >= 50) return ReportInk::warning;
    return ReportInk::critical;
}

std::string healthLine(const CrawlReport& report) { return "Site health: " + text::lowercased(report.healthGrade()); }

std::vector<Figure> summaryFigures(const ReportContent& c)
{
    const auto& r = c.report;
    const auto n = r.htmlPages;
    // At least 1, so a crawl without HTML pages doesn't divide by zero; 950 links on 12 pages give
    // 79 per page.
    const auto divisor = n < 2 ? 1.0 : static_cast<double>(n);
    const auto average = static_cast<std::int64_t>(std::round(static_cast<double>(r.internalLinks) / divisor));
    const auto errors = summaryErrors(r);
    return {
        {c.count(r.issues), "issues to fix",
         c.count(r.critical) + " critical, " + c.count(r.issues - r.critical) + " warnings"},
        {c.count(r.potentiallyIndexable), "potentially indexable", "of " + counted(c, n, "HTML page", "HTML pages")},
        {c.count(r.internalLinks), "internal links", c.count(average) + " per page"},
        {Studio::ms(r.p50, c.numbers), "typical server response", "90% answer within " + Studio::ms(r.p90, c.numbers)},
        {counted(c, r.deepest, "click", "clicks"), "to the deepest page",
         counted(c, r.deepestCount, "page", "pages") + " at that depth"},
        {c.count(errors), errors == 1 ? "address with an error" : "addresses with errors", "returned 4xx or 5xx"},
    };
}

// Must match ReportPlan::contentsFrame, which places the clickable rectangles: for 9 entries both
// start at 895. If row height or bottom edge changes in one, links and printed lines drift apart.
double contentsTop(std::size_t entries) { return 1050 - 31 * static_cast<double>((entries + 1) / 2); }

std::string fixFirstIntro(bool hasProblems)
{
    return hasProblems ? "Critical problems, then the warnings that affect the most pages. The number is how many "
                         "pages have each one."
                       : "Nothing here: the crawl found no critical problems or warnings.";
}

std::string fixFirstFootnote(const ReportContent& c, std::int64_t remaining)
{
    // Nothing left over means no footnote; otherwise noun and verb agree, as in “1 more kind of
    // problem follows” and “3 more kinds of problem follow”.
    if (remaining < 1) return {};
    return c.count(remaining) + (remaining == 1 ? " more kind" : " more kinds") + " of problem " +
           (remaining == 1 ? "follows" : "follow") + " later in this report.";
}

std::string fixFirstFix(const ReportContent& c, const std::string& type)
{
    const auto found = c.explanations.find(type);
    // Empty when the crawl kept no explanation for this type.
    return found != c.explanations.end() ? found->second.fix : std::string();
}

std::string fixFirstEffort(const ReportContent& c, const std::string& type, const std::map<std::string, int>& numbers)
{
    std::vector<std::string> parts;
    if (const auto* guide = FixGuide::forIssue(type)) parts.emplace_back(toString(guide->effort));
    // The key must be spelled like the anchor set in ReportPlan::problem. Without a number for it,
    // as before finish has run, the page part is left out.
    if (const auto page = numbers.find("issue-" + type); page != numbers.end())
        parts.push_back("page " + c.count(page->second));
    return joinedParts(parts);
}

// Gathers a problem's texts from three sources that may each be absent: the list's own note, the
// sample issue of this type and the guide. Each field has its own order of preference, and with no
// source it stays empty.
ProblemHeadText problemHead(const ReportContent& c, const IssueGroup& group, const ReportList& list)
{
    ProblemHeadText text;
    const auto found = c.explanations.find(group.type);
    const SEOIssue* sample = found != c.explanations.end() ? &found->second : nullptr;
    const FixGuide* guide = FixGuide::forIssue(group.type);
    // The list's note wins because it belongs to these very rows; next comes the sample's
    // explanation.
    text.lead = list.note ? *list.note : sample ? sample->explanation : std::string();
    text.why = guide ? guide->why : sample ? sample->explanation : std::string();
    text.meta = joinedParts({capitalised(group.severity), group.category,
                             guide ? std::string(toString(guide->effort)) : std::string()});
    // The guide's steps come first, then the sample's fix as a single step. A guide without steps
    // also falls through to the sample.
    if (guide && !guide->reportSteps().empty())
        text.steps = guide->reportSteps();
    else if (sample && !sample->fix.empty())
        text.steps = {sample->fix};
    if (guide) text.example = guide->example;
    text.practice = BestPractice::forIssue(group.type);
    text.addressNote = "Addresses on this site start with " + c.origin();
    // Counts of five digits or more get smaller type: 9999 is still set at 78, 10000 at 56.
    text.countSize = group.count >= 10000 ? 56 : 78;
    // Without a figure the count stays empty, though the unit is still filled.
    if (FindingCountText::hasFigure(group)) text.count = c.count(group.count);
    text.countUnit = FindingCountText::unit(group);
    return text;
}

std::vector<Fact> methodRows(const ReportContent& c, const std::string& startedDate)
{
    std::vector<Fact> rows;
    std::string started = startedDate + " at " + c.seed + ", and ran for " + Studio::clock(c.elapsed) + ".";
    if (c.pageLimit)
        started += " It stopped at its limit of " + c.count(*c.pageLimit) + " pages.";
    else if (c.partial)
        started += " It was stopped before it finished.";
    rows.push_back({"Started", started});
    // Without settings the rows from speed to user agent are left out, while the rows after them
    // are still written.
    if (c.settings) {
        const auto& s = *c.settings;
        const auto parsed = URL::parse(c.seed);
        // Points into parsed, so parsed has to live as long as host is used.
        std::optional<std::string_view> host;
        if (parsed && parsed->hasHost()) host = parsed->host();
        // A rate of 0 or below counts as not set.
        const bool rateSet = s.requestsPerSecond && *s.requestsPerSecond > 0;
        const auto phrase = [&](double rate) {
            return std::string(s.autoSpeed ? "up to " : "at most ") +
                   decimalNumber(rate, 2, c.numbers, Fraction::trimmed) + " requests a second.";
        };
        std::string speed = counted(c, s.concurrency, "connection", "connections") + " at a time, ";
        // A local site runs at the rate set, without a cap, or with no limit at all. Any other
        // site is held to publicRateLimit: a higher rate is reported as that limit, a lower one as
        // it is, and an unset one as the limit.
        if (CrawlSettings::isLocal(host))
            speed += rateSet ? phrase(*s.requestsPerSecond) : "with no request limit, because the site is local.";
        else
            speed += phrase(rateSet ? std::min(*s.requestsPerSecond, CrawlSettings::publicRateLimit)
                                    : CrawlSettings::publicRateLimit);
        rows.push_back({"Speed", speed});
        rows.push_back({"robots.txt", s.respectRobots ? "Respected. Addresses it disallows weren’t fetched."
                                                      : "Ignored for this crawl."});
        // A crawl that found no sitemap has its "No sitemap discovered" finding: the method must
        // not claim it read one.
        const char* sitemaps = !s.useSitemaps   ? "Not used."
                               : c.sitemaps > 0 ? "Read, and the addresses in them were crawled too."
                                                : "Looked for, but none was found.";
        rows.push_back({"Sitemaps", sitemaps});
        rows.push_back({"Subdomains", s.includeSubdomains ? "Included." : "Not included."});
        rows.push_back({"User agent", s.userAgent});
    }
    std::string rendering;
    // Pages that were rendered count first, whatever the settings say. The second case, turned on
    // without result, needs the settings, so without them the text falls to “Not run”.
    if (c.report.renderedPages >= 1)
        rendering = "Run in a browser engine for " + c.count(c.report.renderedPages) + " of " +
                    counted(c, c.report.htmlPages, "HTML page", "HTML pages") + ". Checks on those use the finished page.";
    else if (c.settings && c.settings->renderJavaScript)
        rendering = "Turned on, but no page finished rendering, so checks use the HTML the server sent.";
    else
        rendering = "Not run. Pages that build their content in the browser may look incomplete here.";
    rows.push_back({"JavaScript", rendering});
    rows.push_back({"Server response",
                    "From the start of the request to its last byte. It isn’t how long a page takes to load in a browser."});
    rows.push_back({"Site health", "The average of a score for each HTML page: 100 with no issues, 60 with warnings "
                                   "only, 0 with any critical issue."});
    rows.push_back({"Indexing", "“Potentially indexable” means nothing Kelmar saw prevents it. Only the search engine "
                                "knows what it has indexed."});
    // Added only to the short report, whose lists are cut; the full report needs no such row.
    if (!c.everyPage)
        rows.push_back({"Lists", "This is the short report: each problem lists up to 25 rows. The full report and the "
                                 "Issues CSV have every one."});
    return rows;
}

std::string speedNote(const ReportContent& c)
{
    return "Addresses start with " + c.origin() +
           ". Times are server responses, from request to last byte, not how long the page takes to load in a browser.";
}

} // namespace talvix::ReportText
