/*
 * Pins down the exact wording, figures, colours and layout numbers that the ReportText functions
 * derive from a ReportContent. A test starts from the content english() returns, sets the fields a
 * function reads, and compares the finished string or struct, so a changed comma or rounding rule
 * fails here. Many cases sit in tables that a loop runs through, with the input streamed into the
 * failure message. Several tests go on changing one content object, so their later expectations
 * depend on what earlier lines set. The percent rules checked first turn up again in the coverage
 * rows.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Insights/SiteReports/BestPractice.h"
#include "TalvixCore/Insights/SiteReports/FixGuide.h"
#include "TalvixCore/Screens/Report/ReportText.h"

namespace talvix {
namespace {

using namespace ReportText;

// Builds a new content at each call, so a test can change its copy without touching another test.
// The fixed English number format is what makes expectations such as "1,234" independent of the
// machine's locale.
ReportContent english()
{
    ReportContent c;
    c.seed = "https://site.test/start";
    c.numbers = test::englishLocale();
    return c;
}

TEST(ReportTextTest, Percent)
{
    // Rounding goes to the nearest whole percent, halves up (1 of 8 is 12.5, shown as 13%), but
    // the two ends are kept honest: 995 of 1000 stays at 99% because 100% is kept for a complete
    // share, and 1 of 1000 reads "<1%" because 0% is kept for none. A whole of zero gives a dash
    // instead of a division, and a part above the whole is not capped, so 3 of 2 is 150%.
    const struct {
        std::int64_t part, whole;
        const char* text;
    } cases[] = {{5, 0, "—"},     {0, 10, "0%"},       {1, 1000, "<1%"}, {1, 100, "1%"},   {995, 1000, "99%"},
                 {999, 1000, "99%"}, {1000, 1000, "100%"}, {1, 8, "13%"},    {3, 2, "150%"},  {99, 100, "99%"}};
    for (const auto& c : cases) EXPECT_EQ(percent(c.part, c.whole), c.text) << c.part << "/" << c.whole;
}

TEST(ReportTextTest, ResponsesSlicesAndSentences)
{
    auto c = english();
    // The codes are text and are read as numbers: "+204" counts as 204, so Working is 5 + 1 = 6.
    // 999 joins 503 under Server error, 4 + 1 = 5. "0", "1000" and "x" fall in no slice.
    c.report.statusCodes = {{"200", 5}, {"+204", 1}, {"301", 2}, {"404", 3}, {"503", 4}, {"999", 1},
                            {"0", 7},   {"1000", 8}, {"x", 9}};
    EXPECT_EQ(responseSlices(c.report),
              (std::vector<Slice>{{"Working", 6, ReportInk::ok}, {"Redirected", 2, ReportInk::sky},
                                  {"Not found or refused", 3, ReportInk::warning}, {"Server error", 5, ReportInk::critical}}));
    // The error count has no upper bound, unlike the slices: 3 for 404, 4 for 503, 1 for 999 and 8
    // for 1000 make 16.
    EXPECT_EQ(summaryErrors(c.report), 16);
    // The lead takes its numbers from these three fields and not from the status codes, which
    // still hold six working answers.
    c.report.ok = 1;
    c.report.htmlPages = 1;
    c.report.potentiallyIndexable = 1;
    EXPECT_EQ(responsesLead(c), "1 of 1 HTML page load normally, and nothing Kelmar saw stops 1 of them from being indexed.");
    const std::string fixed = "A crawl can’t tell whether a page is in a search engine’s index, only whether something "
                              "prevents it. Server response is measured from request to last byte; it isn’t how long the "
                              "page takes to load in a browser.";
    // The two counts are added for the total, and robots.txt is named as part of it or as the
    // whole reason: 2 blocked and 5 not fetched give "7 addresses, 2 of them", while 3 and 0 need
    // no split. With both at zero the sentence is left out.
    const struct {
        std::int64_t blocked, notFetched;
        std::string ending;
    } notes[] = {{0, 0, ""},
                 {3, 0, " 3 addresses were found but not fetched because of robots.txt."},
                 {2, 5, " 7 addresses were found but not fetched, 2 of them because of robots.txt."},
                 {0, 1, " 1 address was found but not fetched."}};
    for (const auto& n : notes) {
        c.report.blocked = n.blocked;
        c.report.notFetched = n.notFetched;
        EXPECT_EQ(responsesNote(c), fixed + n.ending);
    }
}

TEST(ReportTextTest, ShareBarsAndCoverageRows)
{
    // A bar for a tiny share is widened so that it can be seen: 0.001 of 300 would be 0.3, and 8
    // is drawn. Zero and negative shares draw nothing, and a share above 1 stops at the full 300.
    const struct {
        double fraction, fill;
    } shares[] = {{0, 0}, {-1, 0}, {0.001, 8}, {0.5, 150}, {1, 300}, {2, 300}};
    for (const auto& s : shares) EXPECT_EQ(shareFill(s.fraction, 300), s.fill) << s.fraction;

    auto c = english();
    // The first row has no pages to measure against, so its fraction must come out as 0 and its
    // percent as a dash. The second keeps its fraction of 1.5; holding the bar to its track is
    // left to shareFill.
    c.report.ratios = {{"Titles", 0, 0, "Pages with a title."}, {"Over", 3, 2, "More than all."},
                       {"Big", 1234, 5000, "Grouped."}};
    const auto rows = coverageRows(c);
    EXPECT_EQ(rows[0], (CoverageRow{"Titles", "Pages with a title.", 0, "—", "0 of 0"}));
    EXPECT_EQ(rows[1].fraction, 1.5);
    EXPECT_EQ(rows[1].percent, "150%");
    EXPECT_EQ(rows[2].counts, "1,234 of 5,000");
    EXPECT_TRUE(coverageRows(english()).empty());
}

TEST(ReportTextTest, CoverHostTypeCountsCharacters)
{
    // The type size drops after 24 characters and again after 38. The last host has 24 characters
    // but takes 25 bytes in UTF-8, so counting bytes would wrongly give it the smaller size of 46.
    const struct {
        std::string host;
        HostType type;
    } cases[] = {{std::string(24, 'a'), {62, -2.2}},
                 {std::string(25, 'a'), {46, -1.2}},
                 {std::string(38, 'a'), {46, -1.2}},
                 {std::string(39, 'a'), {36, -1.2}},
                 {"é" + std::string(23, 'a'), {62, -2.2}}};
    for (const auto& c : cases) EXPECT_EQ(coverHostType(c.host), c.type) << c.host;
}

TEST(ReportTextTest, CoverFactsAndMark)
{
    auto c = english();
    c.report.htmlPages = 12345;
    EXPECT_EQ(coverFacts(c, "20 December 2026"),
              (std::vector<Fact>{{"Crawled", "20 December 2026"}, {"Covers", "12,345 pages"}}));
    c.report.htmlPages = 1;
    EXPECT_EQ(coverCovers(c), "1 page");
    c.report.htmlPages = 0;
    c.partial = true;
    EXPECT_EQ(coverCovers(c), "0 pages, stopped early");
    // A page limit takes over the whole line: neither the page count of 0 nor the early stop is
    // mentioned any more.
    c.pageLimit = 500;
    EXPECT_EQ(coverCovers(c), "The first 500 pages");

    // The agency has a name and a logo here, but whiteLabel is not yet set, so the cover keeps the
    // product mark and shows just the date and the count.
    c.branding.name = "  Agency \t";
    c.branding.logoPNG = "png";
    c.project = ProjectInfo{};
    c.project->clientName = "   ";
    EXPECT_EQ(coverFacts(c, "d").size(), 2u);
    EXPECT_EQ(coverMark(c, true), CoverMark::product);
    // From here the branding applies. Both names are trimmed before they are shown, and they come
    // ahead of the date and the count.
    c.whiteLabel = true;
    c.project->clientName = " Client ";
    // Names may wrap; the date and the count never do.
    EXPECT_EQ(coverFacts(c, "d"), (std::vector<Fact>{{"Prepared for", "Client", false, true},
                                                     {"Prepared by", "Agency", false, true},
                                                     {"Crawled", "d"},
                                                     {"Covers", "The first 500 pages"}}));
    EXPECT_EQ(coverMark(c, true), CoverMark::logo);
    EXPECT_EQ(coverMark(c, false), CoverMark::name);
    // A name of spaces counts as no name, so the mark falls back to the product although logo data
    // is still set.
    c.branding.name = "  ";
    EXPECT_EQ(coverMark(c, false), CoverMark::product);

    // The fade runs in a straight line from 1 at 470 to 0 at 740 and is held at those values
    // outside. At 605 it is (740 - 605) / 270 = 0.5.
    const struct {
        double y, fade;
    } fades[] = {{0, 1}, {470, 1}, {605, 0.5}, {740, 0}, {900, 0}};
    for (const auto& f : fades) EXPECT_DOUBLE_EQ(coverFade(f.y), f.fade) << f.y;
}

// The row is settled in stages. Facts keep their full widths at the wanted gap if they fit, then
// the gap shrinks, and when even the least gap is too wide the wrapping names give up width. Four
// facts of 199, 128, 148 and 83 take 558, which leaves 108 for three gaps of 36.
TEST(ReportTextTest, CoverFactsKeepTheirLineWhileTheRowHoldsThem)
{
    // 666 wide, 46 apart, closing up to 24; "n" is a name that may wrap, "d" a date or count.
    const struct {
        const char* name;
        // A need holds the width on one line, whether the fact may wrap and, where given, the
        // width of its widest word, below which a name should not be squeezed while the row has
        // room.
        std::vector<FactNeed> facts;
        // At the least gap four facts share 666 - 3 × 24 = 594. A date of 148 and a count of 83
        // leave 363 for two names, so each gets 181.5. If one has a word of 250, it takes 250 and
        // the other 113. Words of 300 and 200 exceed 363 together and split it 3 to 2, giving
        // 217.8 and 145.2.
        std::vector<double> widths;
        double gap;
    } cases[] = {
        {"none", {}, {}, 46},
        {"all fit, narrow and wide alike",
         {{140, true}, {95, true}, {145, false}, {85, false}},
         {140, 95, 145, 85},
         46},
        {"exactly the room", {{132, true}, {132, true}, {132, false}, {132, false}}, {132, 132, 132, 132}, 46},
        // Client, agency, date and count of the branded cover: the gap gives way, no fact does.
        {"four that fit closer together",
         {{199, true}, {128, true}, {148, false}, {83, false}},
         {199, 128, 148, 83},
         36},
        {"closest fit", {{200, true}, {150, true}, {150, false}, {94, false}}, {200, 150, 150, 94}, 24},
        // Beyond that only a name gives way, and the narrower name keeps its line.
        {"a long name wraps, nothing else",
         {{400, true}, {120, true}, {148, false}, {83, false}},
         {243, 120, 148, 83},
         24},
        {"two long names share evenly",
         {{400, true}, {300, true}, {148, false}, {83, false}},
         {181.5, 181.5, 148, 83},
         24},
        // A name keeps room for its widest word while the row has it, the other giving way.
        {"a widest word keeps its room",
         {{400, true, 250}, {300, true, 100}, {148, false}, {83, false}},
         {250, 113, 148, 83},
         24},
        {"widest words beyond the row share it by their width",
         {{400, true, 300}, {300, true, 200}, {148, false}, {83, false}},
         {217.8, 145.2, 148, 83},
         24},
        {"a date never breaks", {{60, false}, {700, true}}, {60, 582}, 24},
        {"one alone", {{900, true}}, {666}, 46},
    };
    for (const auto& c : cases) {
        // The arguments after the facts are the row's width, the wanted gap and the least gap. A
        // single fact has no gap to close, so its row reports the wanted 46 even when the fact is
        // cut to 666.
        const auto row = coverFactWidths(c.facts, 666, 46, 24);
        EXPECT_NEAR(row.gap, c.gap, 1e-9) << c.name;
        // This has to be an ASSERT, because the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(row.widths.size(), c.widths.size()) << c.name;
        for (std::size_t k = 0; k < row.widths.size(); ++k)
            EXPECT_NEAR(row.widths[k], c.widths[k], 1e-9) << c.name << " " << k;
    }
}

TEST(ReportTextTest, SummaryHeadline)
{
    const struct {
        // The verb follows the first number and the noun follows the total, hence "1 of 120 pages
        // has". Warnings are mentioned only when no page is critical: 118 warning pages go unsaid
        // beside a single critical one.
        std::int64_t html, issues, clean, warning, critical;
        // A problem is named as the most frequent only when it covers more than half of the
        // critical pages: 16 of 30 is enough and 15 of 30 is not. A single critical page names
        // nothing, although its one group covers it entirely.
        std::vector<IssueGroup> groups;
        // With a limit set, the closing sentence gives the limit; a partial crawl without one is
        // said to have been stopped early.
        std::optional<std::int64_t> limit;
        bool partial;
        const char* headline;
    } cases[] = {
        {1, 0, 1, 0, 0, {}, {}, false, "No critical problems or warnings on the one page."},
        {1200, 0, 1200, 0, 0, {}, {}, false, "No critical problems or warnings on any of the 1,200 pages."},
        {120, 40, 80, 40, 0, {{"W", "warning", "c", 40}}, {}, false,
         "80 of 120 pages have no issues. None has a critical problem; 40 have a warning."},
        {120, 119, 1, 118, 1, {{"C", "critical", "c", 1}}, {}, false,
         "1 of 120 pages has no issues. 1 has a critical problem."},
        {120, 60, 60, 30, 30, {{"Missing title", "critical", "c", 20}, {"B", "critical", "c", 5}}, {}, false,
         "60 of 120 pages have no issues. 30 have a critical problem, most often “Missing title”."},
        {120, 60, 60, 30, 30, {{"A", "critical", "c", 15}, {"B", "critical", "c", 5}}, {}, false,
         "60 of 120 pages have no issues. 30 have a critical problem."},
        {120, 60, 60, 30, 30, {{"A", "critical", "c", 16}, {"B", "critical", "c", 5}}, {}, true,
         "60 of 120 pages have no issues. 30 have a critical problem, most often “A”. The crawl was stopped early, so "
         "this covers part of the site."},
        {5, 4, 1, 4, 0, {}, {}, false, "1 of 5 pages has no issues. None has a critical problem; 4 have a warning."},
        {1, 1, 1, 1, 0, {}, {}, false, "1 of 1 page has no issues. None has a critical problem; 1 has a warning."},
        {0, 0, 0, 0, 0, {}, 500, true,
         "No HTML pages were fetched in this crawl. This is a partial audit: the crawl stopped at 500 pages."},
    };
    for (const auto& k : cases) {
        auto c = english();
        c.report.htmlPages = k.html;
        c.report.issues = k.issues;
        c.report.cleanPages = k.clean;
        c.report.warningPages = k.warning;
        c.report.criticalPages = k.critical;
        c.groups = k.groups;
        c.pageLimit = k.limit;
        c.partial = k.partial;
        EXPECT_EQ(summaryHeadline(c), k.headline);
    }
}

TEST(ReportTextTest, SummaryFiguresErrorsAndRing)
{
    auto c = english();
    c.report.htmlPages = 2;
    c.report.internalLinks = 7;
    c.report.issues = 1234;
    c.report.critical = 34;
    c.report.deepest = 1;
    c.report.deepestCount = 3;
    // Errors are the codes from 400 up, with "+404" read as a number: 1 + 1 + 2 + 1 + 1 = 6. The
    // nine under "other" are not a number and are left out.
    c.report.statusCodes = {{"200", 5}, {"301", 2}, {"404", 1}, {"410", 1}, {"500", 2}, {"503", 1}, {"other", 9}, {"+404", 1}};
    const auto figures = summaryFigures(c);
    // The warnings are what remains of the issues after the critical ones, 1,234 - 34 = 1,200.
    EXPECT_EQ(figures[0], (Figure{"1,234", "issues to fix", "34 critical, 1,200 warnings"}));
    EXPECT_EQ(figures[1].detail, "of 2 HTML pages");
    EXPECT_EQ(figures[2].detail, "4 per page");
    // No response times were set, so both places show a dash rather than a zero that would look
    // like a measurement.
    EXPECT_EQ(figures[3], (Figure{"—", "typical server response", "90% answer within —"}));
    EXPECT_EQ(figures[4], (Figure{"1 click", "to the deepest page", "3 pages at that depth"}));
    EXPECT_EQ(figures[5], (Figure{"6", "addresses with errors", "returned 4xx or 5xx"}));
    // 5 links over 2 pages is 2.5 and must show as 3, so halves go up and not to the even number.
    // The earlier 7 over 2 gives 4 under either rule and could not tell them apart.
    c.report.internalLinks = 5;
    EXPECT_EQ(summaryFigures(c)[2].detail, "3 per page");
    // With no pages the division uses one page instead of zero, so the 5 links are shown as they
    // are.
    c.report.htmlPages = 0;
    EXPECT_EQ(summaryFigures(c)[2].detail, "5 per page");
    c.report.statusCodes = {{"404", 1}};
    EXPECT_EQ(summaryFigures(c)[5].label, "address with an error");

    // The colour changes at exactly 50 and 75, each belonging to the better band. A missing health
    // is coloured like a poor one.
    const struct {
        std::optional<std::int64_t> health;
        InkColor color;
    } rings[] = {{std::nullopt, ReportInk::critical}, {49, ReportInk::critical}, {50, ReportInk::warning},
                 {74, ReportInk::warning},            {75, ReportInk::ok},       {100, ReportInk::ok}};
    for (const auto& r : rings) EXPECT_EQ(healthColor(r.health), r.color) << r.health.value_or(-1);
    EXPECT_EQ(healthLine(CrawlReport{}), "Site health: poor");
    EXPECT_EQ(contentsTop(1), 1019);
    EXPECT_EQ(contentsTop(12), 864);
}

TEST(ReportTextTest, FixFirstLines)
{
    auto c = english();
    EXPECT_EQ(fixFirstFootnote(c, 0), "");
    EXPECT_EQ(fixFirstFootnote(c, 1), "1 more kind of problem follows later in this report.");
    EXPECT_EQ(fixFirstFootnote(c, 2), "2 more kinds of problem follow later in this report.");
    // The expected "Quick fix" below comes from this guide entry, so the test stops here if the
    // title is no longer in the guide.
    ASSERT_NE(FixGuide::forIssue("Broken internal link"), nullptr);
    // The keys are "issue-" followed by the title. The effort and the page number are independent
    // parts: without a guide only the page is left, without a page number only the effort, and
    // without both the text is empty.
    const std::map<std::string, int> numbers{{"issue-Broken internal link", 1234}, {"issue-Unguided", 9}};
    EXPECT_EQ(fixFirstEffort(c, "Broken internal link", numbers), "Quick fix · page 1,234");
    EXPECT_EQ(fixFirstEffort(c, "Broken internal link", {}), "Quick fix");
    EXPECT_EQ(fixFirstEffort(c, "Unguided", numbers), "page 9");
    EXPECT_EQ(fixFirstEffort(c, "Unguided", {}), "");
    EXPECT_EQ(fixFirstFix(c, "Unguided"), "");
    EXPECT_EQ(capitalised("critical"), "Critical");
    // Each word is capitalised and the rest of it lowered, so "sOME" becomes "Some".
    EXPECT_EQ(capitalised("sOME thing"), "Some Thing");
    EXPECT_EQ(severityColor("info"), ReportInk::slate);
}

TEST(ReportTextTest, ProblemHeadFallsBackFromGuideToSample)
{
    auto c = english();
    SEOIssue sample;
    sample.explanation = "Why.";
    sample.fix = "Fix it.";
    // Explanations are looked up by issue title. This title has no guide, so the sample's
    // explanation serves as both lead and reason, and its fix becomes the only step.
    c.explanations["Unguided"] = sample;
    ReportList list;
    const auto bare = problemHead(c, {"Unguided", "notice", "Links", 12345}, list);
    EXPECT_EQ(bare.lead, "Why.");
    EXPECT_EQ(bare.why, "Why.");
    EXPECT_EQ(bare.meta, "Notice · Links");
    EXPECT_EQ(bare.steps, (std::vector<std::string>{"Fix it."}));
    EXPECT_FALSE(bare.example);
    // The five-digit count is set at 56 and the single digit further down at 78, so a large number
    // takes a smaller size.
    EXPECT_EQ(bare.countSize, 56);
    EXPECT_EQ(bare.countUnit, "pages");
    // Only the scheme and host of the seed are shown; its path "/start" is dropped.
    EXPECT_EQ(bare.addressNote, "Addresses on this site start with https://site.test");

    // A note on the list replaces the lead, but the reason still comes from the guide.
    list.note = "A note.";
    const auto* guide = FixGuide::forIssue("Broken internal link");
    const auto guided = problemHead(c, {"Broken internal link", "critical", "Links", 1}, list);
    EXPECT_EQ(guided.lead, "A note.");
    EXPECT_EQ(guided.why, guide->why);
    EXPECT_EQ(guided.meta, "Critical · Links · Quick fix");
    EXPECT_EQ(guided.steps, guide->reportSteps());
    EXPECT_EQ(guided.practice, BestPractice::forIssue("Broken internal link"));
    EXPECT_EQ(guided.countSize, 78);
    EXPECT_EQ(guided.countUnit, "page");

    // With neither guide nor sample the texts stay empty instead of failing, and an empty category
    // leaves no stray separator behind "Warning".
    const auto nothing = problemHead(english(), {"Unguided", "warning", "", 2}, ReportList{});
    EXPECT_EQ(nothing.why, "");
    EXPECT_TRUE(nothing.steps.empty());
    EXPECT_EQ(nothing.meta, "Warning");
    auto odd = english();
    // A seed that has no readable origin is shown whole.
    odd.seed = "not a url";
    EXPECT_EQ(problemHead(odd, {"x", "warning", "", 2}, ReportList{}).addressNote,
              "Addresses on this site start with not a url");
}

TEST(ReportTextTest, MethodRows)
{
    auto c = english();
    // Part seconds are cut off, not rounded, so 59.9 reads 0:59 and not 1:00. Hours appear once
    // they are needed, as in the 1:00:00 further down.
    c.elapsed = 59.9;
    auto rows = methodRows(c, "20 December 2026 at 09:30");
    std::vector<std::string> labels;
    for (const auto& row : rows) labels.push_back(row.label);
    // Without crawl settings the rows that describe them are absent. That makes JavaScript the
    // second row here, a place the speed takes once settings exist.
    EXPECT_EQ(labels, (std::vector<std::string>{"Started", "JavaScript", "Server response", "Site health", "Indexing", "Lists"}));
    EXPECT_EQ(rows[0].value, "20 December 2026 at 09:30 at https://site.test/start, and ran for 0:59.");
    EXPECT_EQ(rows[1].value, "Not run. Pages that build their content in the browser may look incomplete here.");

    const struct {
        std::string seed;
        int concurrency;
        // For a public site the rate is held to 10 a second: 25 becomes 10, and so does a missing
        // rate. A local site keeps a rate of 40, and a missing or zero rate means no limit. A seed
        // that is not a URL gets the public cap.
        std::optional<double> rate;
        // This changes only the wording in these rows: "up to" when the speed adjusts itself, "at
        // most" when it does not.
        bool autoSpeed;
        const char* speed;
    } speeds[] = {
        {"https://site.example/", 7, 5, true, "7 connections at a time, up to 5 requests a second."},
        {"https://site.example/", 1, 25, false, "1 connection at a time, at most 10 requests a second."},
        {"https://site.example/", 2, std::nullopt, true, "2 connections at a time, up to 10 requests a second."},
        {"https://site.example/", 2, 2.5, true, "2 connections at a time, up to 2.5 requests a second."},
        {"https://site.test/", 2, std::nullopt, true, "2 connections at a time, with no request limit, because the site is local."},
        {"https://site.test/", 2, 0, true, "2 connections at a time, with no request limit, because the site is local."},
        {"https://site.test/", 2, 40, true, "2 connections at a time, up to 40 requests a second."},
        {"not a url", 2, 40, true, "2 connections at a time, up to 10 requests a second."},
    };
    for (const auto& s : speeds) {
        auto k = english();
        k.seed = s.seed;
        k.settings = CrawlSettings{};
        k.settings->concurrency = s.concurrency;
        k.settings->requestsPerSecond = s.rate;
        k.settings->autoSpeed = s.autoSpeed;
        EXPECT_EQ(methodRows(k, "d")[1].value, s.speed) << s.seed << " " << s.rate.value_or(-1);
    }

    // Settings, the every-page choice and a page limit bring the table to ten rows and move
    // JavaScript to index 6, which the checks below rely on.
    c.settings = CrawlSettings{};
    c.settings->renderJavaScript = true;
    c.everyPage = true;
    c.pageLimit = 10000;
    c.partial = true;
    c.elapsed = 3600;
    rows = methodRows(c, "d");
    EXPECT_EQ(rows.size(), 10u);
    // The crawl is both partial and limited, and the one closing sentence names the limit as the
    // reason.
    EXPECT_EQ(rows[0].value, "d at https://site.test/start, and ran for 1:00:00. It stopped at its limit of 10,000 pages.");
    EXPECT_EQ(rows[6].value, "Turned on, but no page finished rendering, so checks use the HTML the server sent.");
    c.report.renderedPages = 1;
    c.report.htmlPages = 1;
    // Once the limit is gone, the partial flag still set above gives the other ending, that the
    // crawl was stopped.
    c.pageLimit.reset();
    rows = methodRows(c, "d");
    EXPECT_EQ(rows[6].value, "Run in a browser engine for 1 of 1 HTML page. Checks on those use the finished page.");
    EXPECT_TRUE(rows[0].value.ends_with(" It was stopped before it finished."));

    // The sitemap row says what the crawl found, beside its "No sitemap discovered" when none.
    const struct {
        bool use;
        std::int64_t read;
        const char* text;
    } sitemaps[] = {
        {true, 0, "Looked for, but none was found."},
        {true, 2, "Read, and the addresses in them were crawled too."},
        {false, 0, "Not used."},
    };
    for (const auto& s : sitemaps) {
        c.settings->useSitemaps = s.use;
        c.sitemaps = s.read;
        rows = methodRows(c, "d");
        // The row is found by its label, so this check holds even if other rows are added or
        // moved.
        const auto row =
            std::find_if(rows.begin(), rows.end(), [](const Fact& fact) { return fact.label == "Sitemaps"; });
        // Stops the test before the iterator is dereferenced, which would be undefined at the end
        // of the list.
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->value, s.text) << s.read;
    }
}

} // namespace
} // namespace talvix
