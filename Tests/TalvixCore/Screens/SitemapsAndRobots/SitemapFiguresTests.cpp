/*
 * Checks the wording, tones and presets that SitemapFigures and RobotsTab derive from plain
 * records, with no screen or crawl involved. The helper builds a SitemapFile with healthy
 * defaults, so a test spells out only the fields it cares about. These records, together with
 * hand-written issue groups and lint findings, go straight into the functions, and the results are
 * compared as exact English text. The RobotsTab tests follow a robots.txt from being split into
 * pieces, through the colour of a line, to findings grouped by line or by file.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/SitemapsAndRobots/RobotsTab.h"
#include "TalvixCore/Screens/SitemapsAndRobots/SitemapFigures.h"

namespace talvix {
namespace {

// The defaults describe a file of 2000 bytes that answered 200 and was named in robots.txt. The
// URL is built before kind is moved into the record; the other way round, it would be made from a
// moved-from string.
SitemapFile file(std::string kind, std::int64_t entries, std::string source = "robots.txt", std::int64_t status = 200,
                 std::int64_t bytes = 2000)
{
    SitemapFile made;
    made.url = "https://shop.example/" + kind + ".xml";
    made.kind = std::move(kind);
    made.entries = entries;
    made.status = status;
    made.bytes = bytes;
    made.source = std::move(source);
    return made;
}

TEST(SitemapFigures, SubtitleAndTiles)
{
    const auto& locale = test::englishLocale();
    EXPECT_EQ(SitemapFigures::subtitle({}, locale), "0 sitemaps \u00B7 0 URLs listed");
    EXPECT_EQ(SitemapFigures::subtitle({file("urlset", 1)}, locale), "1 sitemap \u00B7 1 URL listed");
    // An index's 3 entries are sitemaps, not URLs, so only the two URL sets are added up: 10,000 +
    // 2,500 = 12,500.
    const std::vector<SitemapFile> files{file("index", 3), file("urlset", 10'000, "sitemap index"),
                                         file("urlset", 2'500, "sitemap index")};
    EXPECT_EQ(SitemapFigures::subtitle(files, locale), "3 sitemaps \u00B7 12,500 URLs listed");
    const std::vector<IssueGroup> checks{{"Empty sitemap", "warning", "Sitemaps", 2},
                                         {"Sitemap too large", "critical", "Sitemaps", 1}};
    auto tiles = SitemapFigures::tiles(files, checks, std::nullopt, std::nullopt, locale);
    EXPECT_EQ(tiles[0].note, "1 index \u00B7 0 unreadable");
    EXPECT_EQ(tiles[1].value, "12,500");
    // An absent count prints as 0 but keeps the ink tone. A real count, such as the 4 passed
    // further down, turns the same tile to warning.
    EXPECT_EQ(tiles[2].value, "0");
    EXPECT_EQ(tiles[2].tone, FigureTone::ink) << "no report yet";
    EXPECT_EQ(tiles[2].preset, SitemapFigures::indexableNotListed());
    EXPECT_EQ(tiles[3].preset, SitemapFigures::sitemapOrphans());
    // The value adds up the groups' counts, 2 + 1 = 3, while the note counts the groups
    // themselves, hence 2 checks.
    EXPECT_EQ(tiles[4].value, "3");
    EXPECT_EQ(tiles[4].note, "2 checks failed");
    // One critical group is enough to colour the whole tile; with the warning group alone it goes
    // back to ink.
    EXPECT_EQ(tiles[4].tone, FigureTone::critical);
    tiles = SitemapFigures::tiles(files, {checks[0]}, 4, 0, locale);
    EXPECT_EQ(tiles[2].tone, FigureTone::warning);
    EXPECT_EQ(tiles[4].note, "1 check failed");
    EXPECT_EQ(tiles[4].tone, FigureTone::ink);
    // A notice is named beside the problems, never counted among them.
    tiles = SitemapFigures::tiles(files, {checks[0], {"Robots.txt unavailable", "info", "Sitemaps", 1}}, 4, 0, locale);
    EXPECT_EQ(tiles[4].value, "2");
    EXPECT_EQ(tiles[4].note, "1 check failed \u00B7 1 notice");
}

TEST(SitemapFigures, UnitWordsOfEveryCheck)
{
    const std::vector<std::pair<std::string, std::string>> units{
        {"Sitemap URL redirects", "URL"},        {"Sitemap URL returns an error", "URL"},
        {"Sitemap URL blocked by robots.txt", "URL"}, {"Non-canonical URL in sitemap", "URL"},
        {"Sitemap unreadable", "sitemap"},      {"Sitemap too large", "sitemap"},
        {"Sitemap has invalid lastmod", "sitemap"}, {"Sitemap lastmod in the future", "sitemap"},
        {"Duplicate URLs in sitemap", "URL"},   {"Insecure URLs in sitemap", "URL"},
        {"Sitemap not in robots.txt", "sitemap"}, {"Empty sitemap", "URL"},
        {"Noindex in sitemap", "URL"},          {"No sitemap discovered", "URL"},
    };
    // Equal sizes plus the contains check in the loop make the table the complete list of types.
    // Adding a type to sitemapTypes fails here until its unit word is written down too.
    ASSERT_EQ(units.size(), SitemapFigures::sitemapTypes().size());
    for (const auto& [type, unit] : units) {
        EXPECT_TRUE(SitemapFigures::sitemapTypes().contains(type)) << type;
        EXPECT_EQ(SitemapFigures::unitWord(type), unit) << type;
    }
    // unitWord answers URL for an empty sitemap, yet its row counts sitemaps, so checkRow does not
    // simply pass that word through for this type.
    const auto& locale = test::englishLocale();
    // Two empty sitemaps are two files, not two of the URLs they fail to list.
    EXPECT_EQ(SitemapFigures::checkRow({"Empty sitemap", "warning", "", 2}, locale).count, "2 sitemaps");
    EXPECT_EQ(SitemapFigures::checkRow({"Sitemap too large", "critical", "", 1}, locale).count, "1 sitemap");
    EXPECT_EQ(SitemapFigures::checkRow({"Sitemap too large", "notice", "", 1}, locale).dot, FigureTone::info);
    const std::vector<IssueGroup> groups{{"Missing title", "critical", "", 3}, {"Empty sitemap", "warning", "", 2},
                                         {"sitemap too large", "warning", "", 2}};
    // Missing title is not a sitemap check and the lower-case spelling does not match, which
    // leaves only Empty sitemap.
    EXPECT_EQ(SitemapFigures::sitemapChecks(groups).size(), 1u) << "exact, case-sensitive types";
}

TEST(SitemapFigures, ACheckHandsThePagesScreenItsIssueInThePreset)
{
    // The type is copied unchanged into both label and issue, so it must be spelled as the check
    // spells it. Sorting by depth ascending puts the shallowest pages first.
    const auto preset = SitemapFigures::checkPages("Empty sitemap");
    EXPECT_EQ(preset.label, "Empty sitemap");
    EXPECT_EQ(preset.issue, "Empty sitemap");
    EXPECT_EQ(preset.tab, "");
    EXPECT_EQ(preset.sort, "depth");
    EXPECT_TRUE(preset.ascending);
    EXPECT_EQ(SitemapFigures::indexableNotListed().status, "notInSitemap");
    EXPECT_EQ(SitemapFigures::sitemapOrphans().label, "Sitemap orphans");
}

TEST(SitemapFigures, FileRows)
{
    const auto& locale = test::englishLocale();
    // A status of 0 and a size of 0 print as dashes instead of figures, and the tone stays neutral
    // rather than counting as an error. The kind unreachable is still worded as a URL set.
    auto row = SitemapFigures::fileRow(file("unreachable", 0, "default location", 0, 0), locale);
    EXPECT_FALSE(row.good);
    EXPECT_EQ(row.size, "\u2014");
    EXPECT_EQ(row.status, "\u2014");
    EXPECT_EQ(row.statusTone, FigureTone::ink2);
    EXPECT_EQ(row.detail, "URL set \u00B7 found via default location");
    row = SitemapFigures::fileRow(file("index", 3), locale);
    EXPECT_TRUE(row.good);
    EXPECT_EQ(row.detail, "Sitemap index \u00B7 found via robots.txt");
    EXPECT_EQ(row.entries, "3 sitemaps");
    EXPECT_EQ(row.size, "2 KB");
    SitemapFile broken = file("unreadable", 1, "list", 503);
    // A problem text takes the place of the kind and source in detail, while the entries column is
    // still filled in.
    broken.problem = "Not XML";
    row = SitemapFigures::fileRow(broken, locale);
    EXPECT_TRUE(row.problem);
    EXPECT_EQ(row.detail, "Not XML");
    EXPECT_EQ(row.entries, "1 URL");
    // One status from each range: success stays quiet, a redirect warns, a client error is
    // critical and a server error has a tone of its own.
    const std::vector<std::pair<std::int64_t, FigureTone>> tones{
        {200, FigureTone::ink2}, {301, FigureTone::warning}, {404, FigureTone::critical}, {503, FigureTone::serverError}};
    for (const auto& [status, tone] : tones)
        EXPECT_EQ(SitemapFigures::fileRow(file("urlset", 1, "robots.txt", status), locale).statusTone, tone) << status;
    EXPECT_EQ(SitemapFigures::noFiles(true), "Sitemaps were turned off for this crawl.");
    EXPECT_EQ(SitemapFigures::noFiles(false), "No sitemap was found in robots.txt or at /sitemap.xml.");
}

TEST(RobotsTab, PiecesMatchTheLintsNumbering)
{
    // The carriage return and the line feed each end a piece, so Disallow is the third piece and
    // not the second. Treating the pair as one break would put later rows out of step with the
    // lint's line numbers.
    const auto crlf = RobotsTab::pieces("User-agent: *\r\nDisallow: /a\r\n");
    EXPECT_EQ(crlf, (std::vector<std::string_view>{"User-agent: *", "", "Disallow: /a", "", ""}))
        << "every second row empty";
    EXPECT_EQ(RobotsTab::pieces("a\n\nb"), (std::vector<std::string_view>{"a", "", "b"}));
    // A UTF-8 byte order mark is dropped; left in, it would stick to the name of the first
    // directive.
    EXPECT_EQ(RobotsTab::pieces("\xEF\xBB\xBFUser-agent: *").front(), "User-agent: *");
}

TEST(RobotsTab, LineColours)
{
    using Colour = RobotsTab::Colour;
    // Leading blanks and letter case do not matter, and a comment sign wins over a directive
    // written after it. Only the start of the word is compared, which is why disallowed-thing
    // takes the disallow colour.
    const std::vector<std::pair<std::string, Colour>> cases{
        {"# Sitemap: https://x/s.xml", Colour::comment}, {"   User-agent: bot", Colour::userAgent},
        {"\tDISALLOW: /", Colour::disallow},            {"Allow: /a", Colour::allow},
        {"sitemap: https://x/s.xml", Colour::sitemap},  {"Noindex: /x", Colour::plain},
        {"Crawl-delay: 5", Colour::plain},              {"", Colour::plain},
        {"disallowed-thing", Colour::disallow},
    };
    for (const auto& [line, colour] : cases)
        EXPECT_EQ(RobotsTab::colour(line), colour) << line;
}

TEST(RobotsTab, FindingsByLine)
{
    const auto& locale = test::englishLocale();
    // The five findings go different ways: the map ends up with two keys, one finding belongs to
    // the file as a whole, and the one on line -1 still counts as a note.
    const std::vector<RobotsLintFinding> findings{{0, "warning", "No sitemap"}, {3, "warning", "A"},
                                                  {3, "critical", "B"}, {99, "info", "C"}, {-1, "info", "D"}};
    const auto map = RobotsTab::lineMap(findings);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(3).size(), 2u);
    // Findings on one line keep the order they came in, so B stays second although it is the more
    // severe.
    EXPECT_EQ(map.at(3)[1].message, "B");
    EXPECT_EQ(RobotsTab::fileFindings(findings).size(), 1u);
    EXPECT_EQ(RobotsTab::noteCount(findings, locale), "5 notes") << "every line value counts";
    EXPECT_EQ(RobotsTab::noteCount({findings[0]}, locale), "1 note");
    EXPECT_EQ(RobotsTab::noteCount({}, locale), "No problems found");
}

// The tab names what the Issues screen lists when robots.txt could not be read.
TEST(RobotsTab, AnUnavailableFileIsAFindingOfTheWholeFile)
{
    const std::vector<IssueGroup> groups{{"Missing H1", "warning", "Content", 3},
                                         {"Robots.txt unavailable", "info", "Crawlability", 1}};
    const auto all = RobotsTab::findings({}, groups, "HTTP 404");
    ASSERT_EQ(RobotsTab::fileFindings(all).size(), 1u);
    EXPECT_EQ(all[0].severity, "info");
    EXPECT_NE(all[0].message.find("HTTP 404"), std::string::npos) << all[0].message;
    EXPECT_EQ(RobotsTab::noteCount(all, test::englishLocale()), "1 note");
    // groups[0] is a different issue, so no finding is added and the status text goes unused.
    EXPECT_TRUE(RobotsTab::findings({}, {groups[0]}, "HTTP 200").empty());
}

} // namespace
} // namespace talvix
