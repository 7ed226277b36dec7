/*
 * Checks the wording and figures of two report pages, structured data and outbound links, without
 * drawing anything. Each test fills a ReportContent, calls schemaPage or outboundHead and compares
 * the text, rows or slices that come back. The structured data page shares one line budget between
 * its type rows and its code sample, so the number of types decides how much code is shown. Most
 * tests change one content step by step, so later checks build on the values set before them.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Insights/SiteReports/BestPractice.h"
#include "TalvixCore/Screens/Report/DataPageText.h"

namespace talvix {
namespace {

using namespace ReportText;

// The number locale is fixed to English, because the expected texts hold grouped figures such as
// "1,200".
ReportContent content()
{
    ReportContent c;
    c.numbers = test::englishLocale();
    return c;
}

// A JSON-LD block that pretty-prints to `lines` lines.
std::string block(int lines)
{
    std::string json = "{";
    // The two braces take a line each, so lines - 2 keys fill the rest: block(10) has k0 to k7.
    // The comma goes before each key but the first.
    for (int k = 0; k < lines - 2; ++k) json += (k ? ",\"k" : "\"k") + std::to_string(k) + "\":1";
    return json + "}";
}

// An empty list still gives a home page with extras, which is a different case from a home page
// without extras.
void setBlocks(ReportContent& c, std::vector<std::string> blocks)
{
    PageRecord home;
    home.extras = PageExtras{};
    home.extras->schemaJSON = std::move(blocks);
    c.home = home;
}

TEST(DataPageTextTest, SchemaIntroAndTypes)
{
    auto c = content();
    c.report.schemaPages = 12, c.report.ok = 340;
    EXPECT_EQ(schemaPage(c).intro, "12 of 340 working pages carry structured data, which tells search engines what a page "
                                   "is about in a form they can read.");
    // The noun follows the number of working pages, here 1; with no structured data at all a
    // sentence without figures takes over.
    c.report.schemaPages = 1, c.report.ok = 1;
    EXPECT_TRUE(schemaPage(c).intro.starts_with("1 of 1 working page carry structured data,"));
    c.report.schemaPages = 0;
    EXPECT_TRUE(schemaPage(c).intro.starts_with("No working page carries structured data,"));

    const auto page = schemaPage(c);
    EXPECT_TRUE(page.types.empty());
    EXPECT_EQ(page.budget, 24u);
    EXPECT_FALSE(page.code);
    EXPECT_EQ(page.practice, BestPractice::forIssue("Structured data problem"));

    // A count of zero is also the largest count here; the share must come out as 0, not as a
    // division by zero.
    c.report.schemaTypes = {{"Nothing", 0}};
    EXPECT_EQ(schemaPage(c).types, (std::vector<SchemaTypeRow>{{"Nothing", 0.0, "0 pages"}}));
    // Each type row costs one line of code: the budget is 25 with one row, 21 with five and 18
    // with eight. With no types it is 24, not 26.
    EXPECT_EQ(schemaPage(c).budget, 25u);
    // Thirteen types are now listed and the first eight are kept in the order given, so the empty
    // one still leads. Shares are measured against the largest count: 8 gives 1.0 and 1 gives 1/8
    // = 0.125.
    for (int k = 0; k < 12; ++k) c.report.schemaTypes.push_back({"T" + std::to_string(k), k == 0 ? 8 : 1});
    const auto many = schemaPage(c);
    ASSERT_EQ(many.types.size(), 8u);
    EXPECT_EQ(many.budget, 18u);
    EXPECT_EQ(many.types[1], (SchemaTypeRow{"T0", 1.0, "8 pages"}));
    EXPECT_EQ(many.types[2], (SchemaTypeRow{"T1", 0.125, "1 page"}));
}

TEST(DataPageTextTest, SchemaCodeAndNote)
{
    // The type rows set the budget, and the note appears only if lines were cut or the page has
    // several blocks. The last case fills its budget of 18 exactly, so nothing is cut and no note
    // is due.
    const struct {
        int typeRows;
        int lines;
        int blocks;
        std::size_t shown;
        std::optional<std::string> note;
    } cases[] = {
        {0, 10, 1, 10, std::nullopt},
        {0, 10, 2, 10, "one of 2 blocks on the page."},
        {5, 40, 1, 21, "The first 21 of 40 lines."},
        {8, 40, 3, 18, "The first 18 of 40 lines, one of 3 blocks on the page."},
        {8, 18, 1, 18, std::nullopt},
    };
    for (const auto& k : cases) {
        auto c = content();
        for (int t = 0; t < k.typeRows; ++t) c.report.schemaTypes.push_back({"T" + std::to_string(t), 1});
        // The blocks are identical, so the result doesn't depend on which of them is shown.
        setBlocks(c, std::vector<std::string>(static_cast<std::size_t>(k.blocks), block(k.lines)));
        const auto page = schemaPage(c);
        ASSERT_TRUE(page.code) << k.lines;
        // Newlines plus one is the line count, which also means that the code must not end in a
        // newline.
        EXPECT_EQ(std::count(page.code->begin(), page.code->end(), '\n') + 1, static_cast<long>(k.shown)) << k.lines;
        EXPECT_EQ(page.note, k.note) << k.lines << " lines, " << k.blocks << " blocks";
    }
    auto c = content();
    setBlocks(c, {});
    EXPECT_FALSE(schemaPage(c).code);
    c.home->extras.reset();
    EXPECT_FALSE(schemaPage(c).code);
}

TEST(DataPageTextTest, OutboundHead)
{
    auto c = content();
    OutboundReport r;
    // The head needs only the number of domains here, so default entries will do.
    r.domains.resize(1);
    r.totalLinks = 1, r.linkingPages = 1;
    auto one = outboundHead(c, r);
    EXPECT_EQ(one.summary, "1 link to 1 other website, from 1 page.");
    EXPECT_EQ(one.listHeading, "The website linked to");
    EXPECT_EQ(one.check, "Kelmar didn\u2019t check whether these links work in this crawl.");

    r.domains.resize(1200);
    r.totalLinks = 4000, r.linkingPages = 30;
    r.follow = 3960, r.nofollow = 40, r.sponsored = 5, r.ugc = 3;
    r.broken = 2;
    c.everyPage = true;
    const auto many = outboundHead(c, r);
    EXPECT_EQ(many.summary, "4,000 links to 1,200 other websites, from 30 pages.");
    EXPECT_EQ(many.listHeading, "All 1,200 websites, most linked first");
    // The short report lists the 25 most linked; 25 or fewer are all listed either way.
    c.everyPage = false;
    EXPECT_EQ(outboundHead(c, r).listHeading, "The 25 most linked of 1,200 websites");
    r.domains.resize(25);
    // Still in the short report: with 25 domains nothing is left out, so the heading may say
    // "All".
    EXPECT_EQ(outboundHead(c, r).listHeading, "All 25 websites, most linked first");
    r.domains.resize(1200);
    // Sponsored and ugc links are taken out of the nofollow figure, 40 - 5 - 3 = 32, so that the
    // slices add up to the 4,000 links.
    EXPECT_EQ(many.marking, (std::vector<Slice>{{"Followed", 3960, ReportInk::teal}, {"nofollow", 32, ReportInk::sky},
                                                {"sponsored", 5, ReportInk::plum}, {"ugc", 3, ReportInk::mist}}));
    EXPECT_EQ(many.check, one.check); // unchecked, whatever `broken` holds
    // Now the two exceed nofollow, 40 - 30 - 20 = -10, and the slice is held at 0.
    r.sponsored = 30, r.ugc = 20;
    EXPECT_EQ(outboundHead(c, r).marking[1].count, 0);

    // Any count of checked addresses above zero replaces the "didn't check" sentence; zero, one
    // and several broken links each have their own wording.
    const struct {
        std::int64_t checked, broken;
        const char* text;
    } checks[] = {{1, 0, "1 linked address checked, none broken."},
                  {120, 1, "120 linked addresses checked, 1 broken link found."},
                  {1500, 12, "1,500 linked addresses checked, 12 broken links found."}};
    for (const auto& k : checks) {
        r.checked = k.checked, r.broken = k.broken;
        EXPECT_EQ(outboundHead(c, r).check, k.text);
    }
}

} // namespace
} // namespace talvix
