/*
 * Checks the texts, numbers and tones that the outbound links screen derives from an
 * OutboundReport. Most reports are filled in by hand, while the attribute test feeds rows through
 * OutboundPass to get one as a crawl would. Figures are formatted with a fixed English locale, so
 * separators and decimal points don't depend on the machine. Several tests change one report or
 * sort step by step, so their checks rely on the lines before them.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Insights/SiteReports/OutboundPass.h"
#include "TalvixCore/Screens/Outbound/OutboundFigures.h"

namespace talvix {
namespace {

using Domain = OutboundReport::Domain;

// Builds a domain with just the fields a test cares about; the rest keep their defaults. The
// category and the followed count come last so that most calls can leave them out.
Domain domain(std::string host, std::int64_t links, std::string category = "Other", std::int64_t follow = 0)
{
    Domain made;
    made.host = std::move(host);
    made.links = links;
    made.category = std::move(category);
    made.follow = follow;
    return made;
}

TEST(OutboundFigures, CountLineAndTiles)
{
    const auto& locale = test::englishLocale();
    OutboundReport report;
    EXPECT_EQ(OutboundFigures::countLine(report, locale), "0 domains \u00B7 0 links");
    report.domains = {domain("a.example", 1)};
    report.totalLinks = 1;
    EXPECT_EQ(OutboundFigures::countLine(report, locale), "1 domain \u00B7 1 link");
    // Tiles are addressed by position, so reordering them breaks these checks: 0 is the domains, 3
    // the links per HTML page, 4 the followed share and 5 the broken links.
    auto tiles = OutboundFigures::tiles(report, locale);
    EXPECT_EQ(tiles[0].note, "") << "no categories";
    EXPECT_EQ(tiles[3].value, "0.0") << "no HTML pages";
    // Nothing was checked yet, so the tile shows a dash and a hint, not a zero that would read as
    // a good result.
    EXPECT_EQ(tiles[5].value, "\u2014");
    EXPECT_EQ(tiles[5].note, "turn on Check external links");
    EXPECT_FALSE(tiles[5].tone);

    // Shares round to whole percents with halves going up: 1 of 8 is 12.5 and shows 13%, 1 of 200
    // is 0.5 and shows 1%. No links at all gives a dash, as there is nothing to divide by.
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> shares{
        {2, 3, "67%"}, {1, 8, "13%"}, {1, 200, "1%"}, {1234, 1234, "100%"}, {0, 0, "\u2014"}};
    for (const auto& [follow, total, expected] : shares) {
        report.follow = follow;
        report.totalLinks = total;
        EXPECT_EQ(OutboundFigures::tiles(report, locale)[4].value, expected);
    }
    report.categories = {{"Social networks", 4}};
    report.htmlPages = 3;
    report.totalLinks = 8;
    report.checked = 5;
    report.broken = 2;
    tiles = OutboundFigures::tiles(report, locale);
    EXPECT_EQ(tiles[0].note, "most: social networks");
    // 8 links over 3 HTML pages is 2.67, shown with one decimal.
    EXPECT_EQ(tiles[3].value, "2.7");
    EXPECT_EQ(tiles[5].value, "2");
    EXPECT_EQ(tiles[5].note, "of 5 checked");
    EXPECT_EQ(tiles[5].tone, FigureTone::critical);
}

TEST(OutboundFigures, AttributeSlicesCountPlainNofollowPerLink)
{
    // One sponsored link without nofollow and one plain nofollow link: the plain one keeps its slice.
    const std::vector<std::string> addresses = {"", "https://s.example/a", "https://x.example/1", "https://x.example/2",
                                                "https://x.example/3", "https://x.example/4"};
    OutboundPass pass;
    pass.count({"1", "2", "", "sponsored", "-1"});
    pass.count({"1", "3", "", "nofollow", "-1"});
    pass.count({"1", "4", "", "nofollow ugc", "-1"});
    pass.count({"1", "5", "", "", "-1"});
    // The pass works with ids and asks for addresses through this callback, which must return them
    // in the order of the ids. at() throws on an id outside the list, so a wrong one can't pass
    // quietly.
    const auto report = pass.finish(1, [&](const std::vector<std::int64_t>& ids) {
        std::vector<std::string> urls;
        for (const auto id : ids)
            urls.push_back(addresses.at(static_cast<std::size_t>(id)));
        return urls;
    });
    const auto slices = OutboundFigures::attributeSlices(report);
    ASSERT_EQ(slices.size(), 4u);
    EXPECT_EQ(slices[0].count, 1);
    EXPECT_EQ(slices[1].label, "nofollow");
    EXPECT_EQ(slices[1].count, 1) << "nofollow minus sponsored minus ugc would give 0";
    EXPECT_EQ(slices[2].count, 1);
    EXPECT_EQ(slices[3].count, 1);
    // Two links carry nofollow, one plain and one with ugc. The report counts both, while the
    // slice above counts just the plain one.
    EXPECT_EQ(report.nofollow, 2) << "the tags and the file keep every nofollow link";

    OutboundReport fifty;
    fifty.nofollow = 50;
    fifty.sponsored = 30;
    fifty.ugc = 30;
    // Labels can overlap on one link, so plain subtraction would give 50 - 30 - 30 = -10.
    EXPECT_EQ(OutboundFigures::attributeSlices(fifty)[1].count, 0) << "never below 0";
}

TEST(OutboundFigures, CategorySlicesTopPagesAndAdvice)
{
    const auto& locale = test::englishLocale();
    OutboundReport report;
    // Seven categories with falling counts from 7 to 1, two more than there are distinct tones:
    // the sixth and seventh share the muted one.
    for (int index = 0; index < 7; ++index)
        report.categories.push_back({"c" + std::to_string(index), 7 - index});
    const auto slices = OutboundFigures::categorySlices(report);
    EXPECT_EQ(slices[0].tone, FigureTone::accent);
    EXPECT_EQ(slices[4].tone, FigureTone::critical);
    EXPECT_EQ(slices[5].tone, FigureTone::ink3);
    EXPECT_EQ(slices[6].tone, FigureTone::ink3);
    for (int index = 0; index < 10; ++index)
        report.topPages.push_back({"https://s.example/p" + std::to_string(index) + "?a=1", 1200, 3});
    const auto pages = OutboundFigures::topPages(report, locale);
    // Ten pages go in and six come out. The path drops scheme and host but keeps the query, which
    // tells these pages apart.
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(pages[0].path, "/p0?a=1");
    EXPECT_EQ(pages[0].figures, "1,200 \u00B7 3 dom.");
    // Without insecure links there is no advice at all, not an empty text.
    EXPECT_FALSE(OutboundFigures::advice(report, locale));
    report.insecure = 1;
    EXPECT_EQ(OutboundFigures::advice(report, locale),
              "1 outbound link use http://. Where the destination supports HTTPS, link to https:// instead.");
}

TEST(OutboundFigures, FilterAndStableMultiKeySort)
{
    const auto& locale = test::englishLocale();
    OutboundReport report;
    // Three domains tie on links and two on followed, so the order of the results shows which key
    // decides and what happens on a tie.
    report.domains = {domain("b.example", 5, "Social networks", 1), domain("a.example", 5, "Other", 4),
                      domain("c.example", 5, "Other", 1), domain("d.example", 2, "Social networks", 2)};
    using Column = OutboundFigures::Column;
    std::vector<OutboundFigures::SortKey> sort{{Column::links, false}};
    // rows returns positions in report.domains, so the report itself is never reordered.
    EXPECT_EQ(OutboundFigures::rows(report, "", sort), (std::vector<std::size_t>{0, 1, 2, 3}))
        << "equal links keep the report's order";
    // The filter ignores case and looks at the category too: no host here contains "social".
    EXPECT_EQ(OutboundFigures::rows(report, "SOCIAL", sort), (std::vector<std::size_t>{0, 3}));
    EXPECT_EQ(OutboundFigures::rows(report, "zzz", sort), (std::vector<std::size_t>{}));
    // The blank isn't trimmed away; it matches the space inside "Social networks".
    EXPECT_EQ(OutboundFigures::rows(report, " ", sort), (std::vector<std::size_t>{0, 3})) << "a blank is text";
    // A click on a new column puts it in front of the older keys. Followed starts with the largest
    // count, 4, 2, 1, 1, and goes by the number and not the share, or d.example with 2 of 2 would
    // lead.
    sort = OutboundFigures::clicked(sort, Column::followed);
    EXPECT_EQ(OutboundFigures::rows(report, "", sort), (std::vector<std::size_t>{1, 3, 0, 2}));
    // A second click on the leading column turns its direction round, giving 1, 1, 2, 4.
    sort = OutboundFigures::clicked(sort, Column::followed);
    EXPECT_EQ(OutboundFigures::rows(report, "", sort), (std::vector<std::size_t>{0, 2, 3, 1}))
        << "ties on followed broken by links, then the report's order";
    // Names start in ascending order, unlike the counts.
    sort = OutboundFigures::clicked(sort, Column::domain);
    EXPECT_EQ(OutboundFigures::rows(report, "", sort), (std::vector<std::size_t>{1, 0, 2, 3}));
    // Links, followed and domain: the repeated click replaced its key and added none.
    EXPECT_EQ(sort.size(), 3u);

    Domain unchecked = domain("x.example", 4);
    // A dash means not checked, which differs from the 0 of a domain that was checked and had
    // nothing broken.
    EXPECT_EQ(OutboundFigures::broken(unchecked, locale), (OutboundFigures::Cell{"\u2014", FigureTone::ink3}));
    unchecked.checked = 2;
    EXPECT_EQ(OutboundFigures::broken(unchecked, locale), (OutboundFigures::Cell{"0", FigureTone::ink3}));
    unchecked.broken = 3;
    EXPECT_EQ(OutboundFigures::broken(unchecked, locale), (OutboundFigures::Cell{"3", FigureTone::critical}));
    EXPECT_EQ(OutboundFigures::followedTip(domain("x", 4, "Other", 3), locale), "3 of 4 followed");
    EXPECT_EQ(OutboundFigures::followedTip(domain("x", 2500, "Other", 2202), locale), "2,202 of 2,500 followed");
    // No links gives a share of 0, where a plain division would yield NaN.
    EXPECT_DOUBLE_EQ(OutboundFigures::followedShare(domain("x", 0)), 0);
}

TEST(OutboundFigures, TagsBadgesAndTargets)
{
    const auto& locale = test::englishLocale();
    Domain quiet = domain("x.example", 3);
    // The followed tag stays even at 0, while the other tags appear only when their count is above
    // 0.
    EXPECT_EQ(OutboundFigures::tags(quiet, locale),
              (std::vector<OutboundFigures::DomainTag>{{"0 followed", std::nullopt}}));
    Domain busy = domain("y.example", 9, "Other", 1);
    busy.nofollow = 2;
    busy.sponsored = 1;
    busy.ugc = 1;
    busy.insecure = 1234;
    busy.broken = 1;
    const auto tags = OutboundFigures::tags(busy, locale);
    // All six counts are above 0 here, so each has its tag and the positions below are fixed.
    ASSERT_EQ(tags.size(), 6u);
    EXPECT_EQ(tags[2], (OutboundFigures::DomainTag{"1 sponsored", FigureTone::warning}));
    EXPECT_EQ(tags[4].text, "1,234 http");
    EXPECT_EQ(tags[5].tint, FigureTone::critical);

    // A status of -1 gives no badge and 0 gives ERR. A redirect such as 301 counts as fine, a 404
    // doesn't.
    const std::vector<std::pair<std::int64_t, std::optional<OutboundFigures::Badge>>> badges{
        {-1, std::nullopt}, {0, OutboundFigures::Badge{"ERR", FigureTone::critical}},
        {301, OutboundFigures::Badge{"301", FigureTone::ok}}, {404, OutboundFigures::Badge{"404", FigureTone::critical}}};
    for (const auto& [status, badge] : badges)
        EXPECT_EQ(OutboundFigures::badge(status), badge) << status;
    // Both schemes are cut wherever they occur, also inside the query, not just at the start.
    EXPECT_EQ(OutboundFigures::shownTarget("https://a.example/?u=https://b.example&v=http://c"), "a.example/?u=b.example&v=c");

    OutboundReport report;
    report.domains = {busy};
    // The result points into report.domains and is compared by address, so it's usable only while
    // the report lives unchanged. Host names must match in case.
    EXPECT_EQ(OutboundFigures::find(report, std::string("y.example")), &report.domains[0]);
    EXPECT_EQ(OutboundFigures::find(report, std::string("Y.example")), nullptr);
    // The flag chooses between the domain table and the list of links, here and in the export
    // title.
    EXPECT_EQ(OutboundFigures::fileName("shop.example", true), "shop.example-outbound-domains.csv");
    EXPECT_EQ(OutboundFigures::fileName("", false), "-outbound-links.csv");
    EXPECT_EQ(OutboundFigures::exportTitle(false), "Exporting outbound links");
}

} // namespace
} // namespace talvix
