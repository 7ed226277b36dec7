/*
 * Checks how LLMSTxt turns a list of indexable pages into Markdown: a title line, a quoted
 * summary, notes, then a heading for each first folder with links to its pages. The larger tests
 * compare generated text; the smaller ones call the helpers for titles, site names, headings and
 * sections directly. All input is built in memory, with no crawl behind it.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Insights/SiteReports/AIVisibility.h"
#include "TalvixCore/Insights/SiteReports/LLMSTxt.h"

namespace talvix {
namespace {

// The path is appended to the host as it stands, so it has to start with a slash, and a test can
// pass characters that need escaping.
IndexablePage page(const std::string& path, std::string title = "", std::string description = "")
{
    return IndexablePage{"https://example.com" + path, std::move(title), std::move(description), 0, ""};
}

TEST(LLMSTxtTest, WritesTitleSummaryNotesAndSections)
{
    // Name and summary are brought onto one line: outer blanks go and the CRLF becomes a space.
    // The notes are trimmed at their ends but keep their inner line break.
    LLMSTxt::Options options("  Acme Outdoor \n", "Trail gear for wet ground.\r\nShipped across Europe.");
    options.notes = "\n  Prices include VAT.\nReturns within 30 days.  \n";
    // Five of the seven titles end in "| Acme", which is more than half, so that ending is taken
    // as the site name and cut from the link texts. "| Other" is not the site name and stays.
    const std::vector<IndexablePage> pages = {
        page("/", "Home | Acme", "Shoes and jackets\nfor the trail."),
        page("/about", "About us | Acme"),
        page("/blog/wet-trails", "Running wet trails | Acme", "How to keep your footing."),
        page("/shoes/trail", "Trail shoes | Acme"),
        page("/blog/mud", "Mud (and more) | Acme"),
        page("/shoes/road", "[New] Road shoes | Other"),
        page("/getting-started/x(1)", ""),
    };
    // Square brackets in a title become round ones and round ones in an address are
    // percent-encoded, since either could end a Markdown link too early. Pages without a folder go
    // under "Pages", and a page without a title is linked by its path.
    EXPECT_EQ(LLMSTxt::generate(pages, options), "# Acme Outdoor\n"
                                                 "\n"
                                                 "> Trail gear for wet ground. Shipped across Europe.\n"
                                                 "\n"
                                                 "Prices include VAT.\nReturns within 30 days.\n"
                                                 "\n"
                                                 "## Pages\n"
                                                 "\n"
                                                 "- [Home](https://example.com/): Shoes and jackets for the trail.\n"
                                                 "- [About us](https://example.com/about)\n"
                                                 "\n"
                                                 "## Blog\n"
                                                 "\n"
                                                 "- [Running wet trails](https://example.com/blog/wet-trails): How to "
                                                 "keep your footing.\n"
                                                 "- [Mud (and more)](https://example.com/blog/mud)\n"
                                                 "\n"
                                                 "## Shoes\n"
                                                 "\n"
                                                 "- [Trail shoes](https://example.com/shoes/trail)\n"
                                                 "- [(New) Road shoes | Other](https://example.com/shoes/road)\n"
                                                 "\n"
                                                 "## Getting started\n"
                                                 "\n"
                                                 "- [/getting-started/x(1)](https://example.com/getting-started/"
                                                 "x%281%29)\n");
    options.descriptions = false;
    EXPECT_EQ(LLMSTxt::generate(pages, options).find("Shoes and jackets"), std::string::npos);
}

TEST(LLMSTxtTest, EmptyInputsGiveOnlyTheTitleLine)
{
    // The title line is written even for an empty name, which leaves the space after the #.
    EXPECT_EQ(LLMSTxt::generate({}, LLMSTxt::Options("", "")), "# \n");
    EXPECT_EQ(LLMSTxt::generate({}, LLMSTxt::Options("Acme", "One line.")), "# Acme\n\n> One line.\n");
    // A page whose address cannot be read gives neither a link nor a section.
    EXPECT_EQ(LLMSTxt::generate({IndexablePage{"not an address", "x", "", 0, ""}}, LLMSTxt::Options("A", "")), "# A\n");
}

TEST(LLMSTxtTest, SectionsBeyondTheLimitGoToOptionalWithFiveLinks)
{
    std::vector<IndexablePage> pages;
    // Twelve sections: s0 has 20 pages, s1 19, ... s11 9; s10 and s11 are the smallest.
    for (int section = 0; section < 12; ++section) {
        // Section n gets 20 - n pages, so s9 has 11, s10 has 10 and s11 has 9. With the default
        // limit of ten sections the last two lose their own headings.
        for (int index = 0; index < 20 - section; ++index) {
            pages.push_back(page("/s" + std::to_string(section) + "/p" + std::to_string(index), "T"));
        }
    }
    LLMSTxt::Options options("A", "");
    const auto text = LLMSTxt::generate(pages, options);
    EXPECT_NE(text.find("## S9\n"), std::string::npos);
    EXPECT_EQ(text.find("## S10\n"), std::string::npos);
    // Cuts from the heading to the end of the text, so the line count below also proves that
    // nothing follows the optional section.
    const auto optional = text.substr(text.find("## Optional\n"));
    // Two line ends for the heading and the blank line under it, then five links each from s10 and
    // s11.
    EXPECT_EQ(std::count(optional.begin(), optional.end(), '\n'), 2 + 5 + 5);
    EXPECT_NE(optional.find("/s10/p4)"), std::string::npos);
    EXPECT_EQ(optional.find("/s10/p5)"), std::string::npos);
    EXPECT_NE(optional.find("/s11/p4)"), std::string::npos);

    // With no sections allowed, all of them move to Optional, beginning with the largest.
    options.maxSections = 0;
    const auto none = LLMSTxt::generate(pages, options);
    EXPECT_TRUE(none.starts_with("# A\n\n## Optional\n\n- [T](https://example.com/s0/p0)\n"));

    options.maxSections = 10;
    // A limit of zero links still leaves the headings in place, with nothing but blank lines
    // between them.
    options.perSection = 0;
    EXPECT_NE(LLMSTxt::generate(pages, options).find("## S0\n\n\n\n## S1\n"), std::string::npos);
}

TEST(LLMSTxtTest, SectionsKeepTheirFirstPagesInInputOrder)
{
    std::vector<IndexablePage> pages;
    for (int index = 0; index < 25; ++index)
        pages.push_back(page("/docs/" + std::to_string(index), "Doc"));
    const auto text = LLMSTxt::generate(pages, LLMSTxt::Options("A", ""));
    // The default is 20 links a section, so pages 0 to 19 stay. The other five are dropped and do
    // not move to Optional, as the text ends with page 19.
    EXPECT_NE(text.find("/docs/19)\n"), std::string::npos);
    EXPECT_EQ(text.find("/docs/20)"), std::string::npos);
    EXPECT_TRUE(text.ends_with("/docs/19)\n"));
}

TEST(LLMSTxtTest, TitlesSplitAtTheirLastSeparator)
{
    // The last separator wins whatever its kind, so "A - B | C" splits at the bar. A separator
    // with only blanks after it is no separator, and the title comes back unchanged, trailing
    // blanks included.
    const std::vector<std::pair<std::string, LLMSTxt::TitleParts>> cases = {
        {"A | B | C", {"A | B", "C"}},
        {"Plan – Acme", {"Plan", "Acme"}},
        {"Plan — Acme", {"Plan", "Acme"}},
        {"Plan · Acme", {"Plan", "Acme"}},
        {"Plan :: Acme", {"Plan", "Acme"}},
        {"Shoes - ", {"Shoes - ", std::nullopt}},
        {"Shoes |  \t", {"Shoes |  \t", std::nullopt}},
        {"A - B | C", {"A - B", "C"}},
        {"No separator", {"No separator", std::nullopt}},
    };
    for (const auto& [title, expected] : cases)
        EXPECT_EQ(LLMSTxt::split(title), expected) << title;
}

TEST(LLMSTxtTest, SiteNameNeedsMoreThanHalfOfThePages)
{
    auto titled = [](std::vector<std::string> titles) {
        std::vector<IndexablePage> pages;
        for (auto& title : titles)
            pages.push_back(page("/", title));
        return pages;
    };
    // Three of five is more than half. Titles without a separator count towards the total too: in
    // the next case two of four is exactly half and gives no name, although both titles that have
    // an ending agree.
    EXPECT_EQ(LLMSTxt::siteName(titled({"a | Acme", "b | Acme", "c | Acme", "d | Other", "e"})), "Acme");
    EXPECT_EQ(LLMSTxt::siteName(titled({"a | Acme", "b | Acme", "c", "d"})), std::nullopt);
    EXPECT_EQ(LLMSTxt::siteName({}), std::nullopt);
}

TEST(LLMSTxtTest, HeadingsReadLikeWords)
{
    EXPECT_EQ(LLMSTxt::heading("/getting-started"), "Getting started");
    EXPECT_EQ(LLMSTxt::heading("/user_guides"), "User guides");
    EXPECT_EQ(LLMSTxt::heading("/caf%C3%A9"), "Café");
    EXPECT_EQ(LLMSTxt::heading("/FAQ"), "FAQ");
    EXPECT_EQ(LLMSTxt::heading("/élan/"), "Élan");
    // "%-n" is no valid percent escape, so the path cannot be decoded and is returned as it is,
    // slash included.
    EXPECT_EQ(LLMSTxt::heading("/100%-natural"), "/100%-natural");
}

// A section is headed as its pages' titles write its path word, words in capitals included.
TEST(LLMSTxtTest, SectionHeadingsFollowTheSitesOwnSpelling)
{
    // The path word is looked up in the titles with punctuation and spaces set aside: "whatsnew"
    // finds "What’s New" and "c-api" finds "C API". No title contains "misc", so that heading is
    // made from the path alone.
    const auto text = LLMSTxt::generate({page("/c-api/abstract.html", "Abstract Objects Layer"),
                                         page("/c-api/index.html", "Python/C API Reference Manual"),
                                         page("/faq/general.html", "General Python FAQ"),
                                         page("/whatsnew/3.11.html", "What\u2019s New In Python 3.11"),
                                         page("/using/unix.html", "Using Python on Unix platforms"),
                                         page("/misc/a.html", "Nothing to see")},
                                        LLMSTxt::Options("Docs", ""));
    for (const auto* heading : {"\n## C API\n", "\n## FAQ\n", "\n## What\u2019s New\n", "\n## Using\n", "\n## Misc\n"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading << " in\n" << text;
}

TEST(LLMSTxtTest, EmptyTitlesLinkWithTheirPath)
{
    // A title made of blanks and a line break counts as empty, just like "".
    const auto text = LLMSTxt::generate({page("/", ""), page("/docs/intro", " \n ")}, LLMSTxt::Options("A", ""));
    EXPECT_NE(text.find("- [/](https://example.com/)\n"), std::string::npos);
    EXPECT_NE(text.find("- [/docs/intro](https://example.com/docs/intro)\n"), std::string::npos);
}

TEST(LLMSTxtTest, GroupingOnceGivesTheSameTextAsGenerating)
{
    std::vector<IndexablePage> many;
    // Forty pages over 13 folders: /s0 gets four and the others three each. The limits of 1 link
    // and 3 sections therefore cut something, while 20 and 30 cut nothing.
    for (int index = 0; index < 40; ++index)
        many.push_back(page("/s" + std::to_string(index % 13) + "/p" + std::to_string(index), "P | Acme", "d"));
    many.push_back(page("/", "Home | Acme"));
    many.push_back({"not an address", "Broken", "", 0, ""});
    const std::vector<std::vector<IndexablePage>> lists = {
        {}, {page("/")}, {page("/a/b", "x"), page("/", "y"), page("/a/c", "[z]")}, many};
    for (const auto& pages : lists) {
        // Grouped once, outside the option loops: the same sections must serve every limit and
        // both description settings, so nothing from the options may go into them.
        const auto sections = LLMSTxt::group(pages);
        for (int perSection : {1, 20}) {
            for (int maxSections : {0, 3, 30}) {
                for (bool descriptions : {true, false}) {
                    LLMSTxt::Options options("Acme", "Shop");
                    options.perSection = perSection;
                    options.maxSections = maxSections;
                    options.descriptions = descriptions;
                    EXPECT_EQ(LLMSTxt::generate(pages, sections, options), LLMSTxt::generate(pages, options))
                        << pages.size() << " pages, " << perSection << "/" << maxSections;
                }
            }
        }
    }
}

TEST(AIVisibilityTest, SectionIsTheFirstFolderOfTheDecodedPath)
{
    // The last part of a path is the page and not a folder, with or without a closing slash, so
    // /about/ belongs to "/". Empty parts from doubled slashes are skipped.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://example.com/", "/"},
        {"https://example.com/about", "/"},
        {"https://example.com/about/", "/"},
        {"https://example.com/blog/first-post", "/blog"},
        {"https://example.com/blog/2024/05/x", "/blog"},
        {"https://example.com//blog//x", "/blog"},
        {"https://example.com/caf%C3%A9/menu", "/café"},
    };
    for (const auto& [address, expected] : cases)
        EXPECT_EQ(AIVisibility::section(address), expected) << address;
}

} // namespace
} // namespace talvix
