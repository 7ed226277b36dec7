/*
 * Checks what the Pages table and quick look show for a page: texts, colour tones, figures and
 * headings. Most tests start from a PageRecord turned into a PageRow by PageRow::of, or fill a
 * PageRow directly, and compare the resulting cells in full, tone included. A missing value and a
 * real zero are kept apart in many of the checks, since they are drawn differently. One test also
 * reads the inspector's facts, so that both places agree on the canonical.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Screens/Inspector/InspectorFacts.h"
#include "TalvixCore/Screens/Pages/Indexability.h"
#include "TalvixCore/Screens/Pages/PageCells.h"
#include "TalvixCore/Screens/Pages/PageRow.h"

namespace talvix {
namespace {

using T = FigureTone;
using Cell = PageCells::Cell;

// The starting point for the indexability cases is an HTML page that was fetched, has no canonical
// and carries no robots rule, so it comes out as "Indexable" until a case changes it.
PageRecord fetched(int status = 200)
{
    PageRecord page("https://a.test/p", 1);
    page.state = "done";
    page.status = status;
    page.finalURL = page.url;
    page.contentType = "text/html; charset=utf-8";
    return page;
}

TEST(IndexabilityTest, TheFirstRuleThatHoldsDecides)
{
    struct Case {
        std::string name;
        std::function<void(PageRecord&)> change;
        Indexability expected;
    };
    // The order of the rules shows in the rows that break two at once: 404 and 301 win over
    // noindex. A robots value of "none" counts as noindex. The last three rows declare no
    // canonical, yet read "Canonicalised", because that is the result left over when no other rule
    // holds: a page still queued, a type other than HTML, or a 2xx answer with an error is not
    // called indexable.
    const std::vector<Case> cases{
        {"404 with noindex", [](auto& p) { p.status = 404; p.robots = {"noindex"}; }, {"Error 404", T::critical}},
        {"error without response", [](auto& p) { p.state = "error"; p.status = 0; }, {"Error 0", T::critical}},
        {"301 with noindex", [](auto& p) { p.status = 301; p.robots = {"noindex"}; }, {"Redirects", T::warning}},
        {"blocked", [](auto& p) { p.state = "blocked"; p.status = 0; }, {"Blocked", T::ink3}},
        {"robots none", [](auto& p) { p.robots = {"none"}; }, {"noindex", T::warning}},
        {"no canonical", [](auto&) {}, {"Indexable", T::ok}},
        {"self canonical", [](auto& p) { p.canonicals = {p.url}; }, {"Indexable", T::ok}},
        {"canonical elsewhere", [](auto& p) { p.canonicals = {"https://a.test/q"}; }, {"Canonicalised", T::info}},
        {"queued", [](auto& p) { p.state = "queued"; p.status = 0; }, {"Canonicalised", T::info}},
        {"an image", [](auto& p) { p.contentType = "image/png"; }, {"Canonicalised", T::info}},
        {"2xx with an error", [](auto& p) { p.error = "cut short"; }, {"Canonicalised", T::info}},
    };
    for (const auto& [name, change, expected] : cases) {
        // Each row alters its own new page, so changes do not add up.
        PageRecord page = fetched();
        change(page);
        EXPECT_EQ(Indexability::of(PageRow::of(page)), expected) << name;
    }
}

TEST(PageCellsTest, StatusAndResponseTones)
{
    // The word "blocked" replaces the status number only for the blocked state; a finished page
    // without a status shows "0". Client errors, redirects and server errors have tones of their
    // own, while a success such as 299 stays neutral.
    const std::vector<std::tuple<std::string, int, Cell>> statuses{
        {"blocked", 0, {"blocked", T::ink2}}, {"done", 0, {"0", T::ink2}},    {"done", 404, {"404", T::critical}},
        {"done", 301, {"301", T::warning}},   {"done", 503, {"503", T::serverError}}, {"done", 299, {"299", T::ink2}},
    };
    for (const auto& [state, status, expected] : statuses) {
        PageRow row;
        row.state = state;
        row.status = status;
        EXPECT_EQ(PageCells::status(row), expected) << state << status;
    }
    // The tone follows the exact seconds and the text the rounded milliseconds. So 0.7999 reads
    // "800 ms" like 0.8 but keeps the normal tone, as it lies below the limit. Zero means no
    // measurement and gives a dash, while 0.0004 would round to 0 and reads "<1 ms" instead.
    const std::vector<std::pair<double, Cell>> responses{
        {0, {"\u2014", T::ink}},          {0.0004, {"<1 ms", T::ink}},       {0.25, {"250 ms", T::ink}},
        {0.8, {"800 ms", T::warning}},   {1.6, {"1,600 ms", T::serverError}}, {0.7999, {"800 ms", T::ink}},
    };
    for (const auto& [seconds, expected] : responses) {
        PageRow row;
        row.responseTime = seconds;
        EXPECT_EQ(PageCells::response(row, test::englishLocale()), expected) << seconds;
    }
}

TEST(PageCellsTest, MissingValuesAreDrawnFaint)
{
    PageRow row;
    // A negative depth stands for an unknown one and is drawn as a dash.
    row.depth = -1;
    row.responseTime = 0.25;
    EXPECT_EQ(PageCells::title(row), (Cell{"\u2014", T::ink3}));
    EXPECT_EQ(PageCells::depth(row, test::englishLocale()), (Cell{"\u2014", T::ink2}));
    row.depth = 1200;
    EXPECT_EQ(PageCells::depth(row, test::englishLocale()), (Cell{"1,200", T::ink2}));
    EXPECT_EQ(PageCells::depthTag(row, test::englishLocale()), "depth 1,200");
    row.depth = -1;
    // The two halves are toned separately: the missing first-byte time is faint while the response
    // time beside it is not.
    EXPECT_EQ(PageCells::timing(row, test::englishLocale()),
              (std::pair<Cell, Cell>{{"\u2014 / ", T::ink3}, {"250 ms", T::ink}}));
    EXPECT_EQ(PageCells::score(row), (Cell{"\u2014", T::ink2}));
    EXPECT_EQ(PageCells::weight(row, std::locale::classic()), (Cell{"\u2014", T::ink2}));
    EXPECT_EQ(PageCells::issues(row, test::englishLocale()), (Cell{"\u2014", T::ink3}));
    // A plain size of 0 is a real figure, unlike the missing weight above, which gets a dash.
    EXPECT_EQ(PageCells::size(0, std::locale::classic()), (Cell{"0 bytes", T::ink}));
    row.title = "Shoes";
    row.linkScore = 42.5;
    // Weight is optional: a set 0 reads "0 bytes", where an unset one gave a dash.
    row.weight = 0;
    row.issueCount = 1234;
    row.ttfb = 0.05;
    // Surrounding spaces, capitals and the parameter after the semicolon must all go before the
    // type is shown.
    row.contentType = " Image/PNG ; q=1";
    EXPECT_EQ(PageCells::title(row), (Cell{"Shoes", T::ink}));
    EXPECT_EQ(PageCells::score(row), (Cell{"43", T::ink})) << "halves away from zero";
    EXPECT_EQ(PageCells::weight(row, std::locale::classic()), (Cell{"0 bytes", T::ink}));
    EXPECT_EQ(PageCells::issues(row, test::englishLocale()), (Cell{"1,234", T::ink}));
    EXPECT_EQ(PageCells::timing(row, test::englishLocale()).first.text, "50 ms / ");
    EXPECT_EQ(PageCells::mediaType(row), (Cell{"image/png", T::ink2}));
    EXPECT_EQ(PageCells::size(24'000, std::locale::classic()), (Cell{"24 KB", T::ink}));
    // A score that is not a number is treated like a missing one, not printed.
    row.linkScore = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(PageCells::score(row).text, "\u2014");
}

TEST(PageCellsTest, SortValuesStandInForMissingScoreAndWeight)
{
    PageRow row;
    // A missing score sorts as -1, which keeps it apart from a real score of 0. A missing weight
    // sorts as 0, so for sorting it equals a weight of zero, although the cells draw the two
    // differently.
    EXPECT_EQ(row.sortScore(), -1);
    EXPECT_EQ(row.sortWeight(), 0);
    row.linkScore = 7;
    row.weight = 900;
    EXPECT_EQ(row.sortScore(), 7);
    EXPECT_EQ(row.sortWeight(), 900);
}

TEST(PageCellsTest, QuickLookFigures)
{
    PageRecord page = fetched(503);
    page.depth = -1;
    page.bytes = 0;
    page.responseTime = 0;
    page.inbound = 1234;
    page.outbound = 5;
    page.inSitemap = true;
    // The canonical reads as the inspector names it, by the one rule: a canonical declared where no
    // search engine can follow it is "unusable", never an address that looks like a working one,
    // and one canonical naming another address beside the page's own points elsewhere.
    const std::vector<PageExtras::UnusableCanonical> unusable{{"link[rel=canonical]", "file:///srv/docs/index.html"}};
    // Two names are checked for each case, the quick look's and the inspector's, because both must
    // follow the same rule. Where the page's own address and another are declared, the other one
    // decides, whichever comes first. It is shown without its host but with its query, as in
    // /other?x=1. An unusable canonical counts only when no usable one is declared.
    const struct {
        std::vector<std::string> declared;
        std::vector<PageExtras::UnusableCanonical> inVain;
        const char* quickLook;
        const char* inspector;
    } canonicals[] = {
        {{}, {}, "none", "None"},
        {{page.url}, {}, "self", "Self-referencing"},
        {{"https://a.test/other?x=1", page.url}, {}, "/other?x=1", "Points elsewhere"},
        {{page.url, "https://a.test/other"}, {}, "/other", "Points elsewhere"},
        {{}, unusable, "unusable", "Unusable"},
        {{page.url}, unusable, "self", "Self-referencing"},
    };
    for (const auto& c : canonicals) {
        SCOPED_TRACE(c.inspector);
        page.canonicals = c.declared;
        // Creates new extras for each case, so the unusable canonicals of an earlier one cannot
        // linger.
        page.extras.emplace();
        page.extras->unusableCanonicals = c.inVain;
        const auto figures = PageCells::keyFigures(PageRow::of(page), test::englishLocale());
        ASSERT_EQ(figures.size(), 6u);
        EXPECT_EQ(figures[4], (PageCells::Figure{"Canonical", c.quickLook}));
        EXPECT_EQ(InspectorFacts::indexability(page)[3].value(), c.inspector);
    }
    // Back to a page without canonicals or extras before the remaining figures are read.
    page.canonicals.clear();
    page.extras.reset();
    const auto figures = PageCells::keyFigures(PageRow::of(page), test::englishLocale());
    // A response time of 0 gives a dash, while an HTML size of 0 bytes is shown as it stands.
    EXPECT_EQ(figures[0], (PageCells::Figure{"Server response", "\u2014"}));
    EXPECT_EQ(figures[1], (PageCells::Figure{"HTML size", "0 bytes"}));
    EXPECT_EQ(figures[2], (PageCells::Figure{"Inlinks", "1,234"}));
    EXPECT_EQ(figures[3], (PageCells::Figure{"Outlinks", "5"}));
    EXPECT_EQ(figures[5], (PageCells::Figure{"In sitemap", "yes"}));
    // The record's depth is -1, which the depth cell of the table draws as a dash; the tag reads 0
    // instead.
    EXPECT_EQ(PageCells::depthTag(PageRow::of(page), test::englishLocale()), "depth 0");
    EXPECT_EQ(PageCells::statusTint(503), T::serverError);
    EXPECT_EQ(PageCells::statusTint(404), T::critical);
    // Without a response there is nothing to colour, so no tint comes back at all.
    EXPECT_EQ(PageCells::statusTint(0), std::nullopt);
    // The heading counts the page's issues as its row does; its notices are named apart.
    const auto finding = [](Severity severity) {
        SEOIssue issue;
        issue.severity = severity;
        return issue;
    };
    // The heading counts the list it is given: 1,200 warnings and 1 critical make 1,201. The 5
    // notices added next leave that number unchanged and follow it as a separate part, which is
    // left out when there are none and turns singular at 1.
    std::vector<SEOIssue> loaded(1200, finding(Severity::warning));
    loaded.push_back(finding(Severity::critical));
    const auto row = PageRow::of(page);
    EXPECT_EQ(PageCells::issuesHeading(row, loaded, test::englishLocale()), "Issues on this page \u00B7 1,201");
    loaded.insert(loaded.end(), 5, finding(Severity::info));
    EXPECT_EQ(PageCells::issuesHeading(row, loaded, test::englishLocale()), "Issues on this page \u00B7 1,201 \u00B7 5 notices");
    EXPECT_EQ(PageCells::issuesHeading(row, {finding(Severity::info)}, test::englishLocale()), "Issues on this page \u00B7 0 \u00B7 1 notice");
    EXPECT_EQ(PageCells::issuesHeading(row, {}, test::englishLocale()), "Issues on this page \u00B7 0");
}

// A file (an image, a script, a download) has no canonical, HTML size or outlinks: its quick look
// tells what the Images screen tells of it. An HTML answer that failed is still read as a page.
TEST(PageCellsTest, QuickLookOfAFile)
{
    using Figures = std::vector<PageCells::Figure>;
    // The last two rows are no files: an HTML answer with status 404, and a row with no type at
    // all. Their figures stay empty because only the number of entries, six, is checked for them.
    const struct {
        const char* type;
        int status;
        bool file;
        bool picture;
        std::int64_t referencing;
        Figures figures;
        const char* heading;
    } cases[] = {
        {"image/png",
         200,
         true,
         true,
         3,
         {{"Dimensions", "640 \u00D7 400 px"},
          {"Server response", "120 ms"},
          {"Size", "48 KB"},
          {"Type", "image/png"},
          {"Referenced by", "3 pages"}},
         "Issues on this file \u00B7 0"},
        {"application/pdf; charset=binary",
         404,
         true,
         false,
         1,
         {{"Server response", "120 ms"}, {"Size", "48 KB"}, {"Type", "application/pdf"}, {"Referenced by", "1 page"}},
         "Issues on this file \u00B7 0"},
        {"text/html; charset=utf-8", 404, false, false, 1, {}, "Issues on this page \u00B7 0"},
        {"", 0, false, false, 0, {}, "Issues on this page \u00B7 0"},
    };
    for (const auto& c : cases) {
        // Every row gets the same timing and size, 0.12 s and 48,000 bytes, so "120 ms" and "48
        // KB" repeat in the table and only type, status and references vary.
        PageRow row;
        row.url = "https://a.test/logo.png";
        row.state = "done";
        row.status = c.status;
        row.contentType = c.type;
        row.responseTime = 0.12;
        row.bytes = 48'000;
        row.inbound = c.referencing;
        EXPECT_EQ(row.isFile(), c.file) << c.type;
        EXPECT_EQ(PageCells::showsPicture(row), c.picture) << c.type;
        // The dimensions come once the picture is in, and only for a picture.
        const auto figures = PageCells::keyFigures(row, test::englishLocale(), PageCells::PixelSize{640, 400});
        if (c.file)
            EXPECT_EQ(figures, c.figures) << c.type;
        else
            EXPECT_EQ(figures.size(), 6u) << c.type;
        // Without a pixel size the rest of the list must be unchanged. Skipping the first expected
        // entry works only while "Dimensions" comes first in the table.
        if (c.picture)
            EXPECT_EQ(PageCells::keyFigures(row, test::englishLocale()),
                      Figures(c.figures.begin() + 1, c.figures.end()));
        EXPECT_EQ(PageCells::issuesHeading(row, {}, test::englishLocale()), c.heading) << c.type;
    }
}

TEST(PageCellsTest, TheQuickLookListsThePagesUsingAnImage)
{
    // Makes numbered addresses with a query, starting at p1, so the first listed path can be
    // checked and shown to keep its query.
    const auto pages = [](int count) {
        std::vector<std::string> urls;
        for (int at = 1; at <= count; ++at)
            urls.push_back("https://a.test/docs/p" + std::to_string(at) + ".html?v=1");
        return urls;
    };
    // The addresses read and the total are separate, since the total can be larger than the list
    // that was loaded. At most 8 paths are listed, and the rest is counted from the total: 1331 -
    // 8 = 1,323. With 12 read, 4 are still held back although they are known.
    const struct {
        int read;
        std::int64_t total;
        std::size_t listed;
        std::optional<std::string> more;
    } cases[] = {
        {0, 0, 0, std::nullopt},
        {1, 1, 1, std::nullopt},
        {8, 8, 8, std::nullopt},
        {8, 9, 8, "and 1 more page"},
        {8, 1331, 8, "and 1,323 more pages"},
        {12, 12, 8, "and 4 more pages"},
    };
    for (const auto& c : cases) {
        const auto list = PageCells::usingPages(pages(c.read), c.total, test::englishLocale());
        EXPECT_EQ(list.paths.size(), c.listed) << c.total;
        EXPECT_EQ(list.more, c.more) << c.total;
        // The first element of an empty vector may not be read, and the row without pages lists
        // none.
        if (!list.paths.empty()) EXPECT_EQ(list.paths.front(), "/docs/p1.html?v=1");
    }
}

} // namespace
} // namespace talvix
