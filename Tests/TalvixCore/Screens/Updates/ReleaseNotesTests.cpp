/*
 * Checks the steps that make release notes ready to show: feed or downloaded notes become
 * Markdown-like text, that text is split by line into headings, bullets and paragraphs, and the
 * marks inside a line become styled runs. The steps are tested apart from each other, on strings
 * in memory, with tables that give the exact result. Bytes that aren't UTF-8 are refused with an
 * empty optional, both when a download is read and when inline marks are read.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Screens/Updates/InlineMarkdown.h"
#include "TalvixCore/Screens/Updates/ReleaseNotesBlocks.h"
#include "TalvixCore/Screens/Updates/ReleaseNotesText.h"

namespace talvix {
namespace {

TEST(ReleaseNotesText, MakesTextOfTheFeedsHTML)
{
    struct Case {
        const char* html;
        const char* text;
    };
    // An opening li becomes a line feed and "- ", a heading becomes "### " whatever its
    // attributes, and a closing p becomes a line feed. Names match in lower case, so LI is merely
    // removed, and entities stay as written. Whatever stands between < and > counts as a tag: "a <
    // b and c > d" loses the middle and keeps the two spaces around it. An empty <> and a < that
    // is never closed stay.
    const Case cases[] = {
        {"<ul><li>one</li><li>two</li></ul>", "\n- one\n- two"},
        {"<h2 class=\"x\">Fixes</h2>", "\n### Fixes\n"},
        {"<p>First</p><p>Second</p>", "First\nSecond\n"},
        {"a<br>b<br/>c<br />d<br >e", "a\nb\nc\nd\ne"},
        {"<LI>shouting</LI>", "shouting"},
        {"Fish &amp; chips", "Fish &amp; chips"},
        {"<h7>no heading</h7>", "no heading"},
        {"a < b and c > d", "a  d"},
        {"<b>bold</b> <a href=\"https://k.example\">link</a>", "bold link"},
        {"unclosed <tag", "unclosed <tag"},
        {"empty <> tag", "empty <> tag"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReleaseNotesText::fromHTML(c.html), c.text) << c.html;
}

TEST(ReleaseNotesText, ConvertsItemNotesUnlessTheyAreMarkdown)
{
    struct Case {
        std::optional<std::string> format;
        const char* notes;
    };
    const std::string html = "<li>one</li>";
    // The format is compared exactly: "markdown" keeps the notes as they are, while "Markdown",
    // "html" and no format at all go through the HTML conversion.
    for (const Case& c : {Case{"markdown", "<li>one</li>"}, Case{std::nullopt, "\n- one"}, Case{"html", "\n- one"},
                          Case{"Markdown", "\n- one"}}) {
        UpdateItem item;
        item.notes = html;
        item.notesFormat = c.format;
        EXPECT_EQ(ReleaseNotesText::ofItem(item), c.notes) << c.format.value_or("none");
    }
    EXPECT_EQ(ReleaseNotesText::ofItem(UpdateItem{}), "");
}

TEST(ReleaseNotesText, ReadsDownloadedNotes)
{
    EXPECT_EQ(ReleaseNotesText::ofDownload("## Plain\n- a", "text/plain"), "## Plain\n- a");
    EXPECT_EQ(ReleaseNotesText::ofDownload("<li>a</li>", "text/html"), "\n- a");
    // Labelled as plain text, but tags all the same.
    EXPECT_EQ(ReleaseNotesText::ofDownload("<li>a</li>", "text/plain"), "\n- a");
    // Without a type the content decides: tags bring on the conversion, and the text on the next
    // line, which has none, passes unchanged.
    EXPECT_EQ(ReleaseNotesText::ofDownload("<li>a</li>", std::nullopt), "\n- a");
    EXPECT_EQ(ReleaseNotesText::ofDownload("caf\xC3\xA9", std::nullopt), "caf\xC3\xA9");
    // E9 opens a three-byte UTF-8 sequence that is never completed, and C0 on the next line can't
    // occur in UTF-8. Either one voids the whole text; nothing is repaired or replaced.
    EXPECT_FALSE(ReleaseNotesText::ofDownload("caf\xE9", "text/plain"));
    EXPECT_FALSE(ReleaseNotesText::ofDownload("\xC0\xAF", "text/plain"));
}

using Kind = ReleaseNotesBlock::Kind;

TEST(ReleaseNotesBlocks, SplitsLinesIntoHeadingsBulletsAndParagraphs)
{
    struct Case {
        const char* name;
        const char* markdown;
        std::vector<ReleaseNotesBlock> blocks;
    };
    // Empty lines are dropped before trimming, so "   " survives as an empty paragraph. Trimming,
    // which covers Unicode spaces too, comes before the marker test: "- " shrinks to "-", lacks
    // the space a bullet needs and becomes a paragraph. A bullet sheds its marker and one space,
    // so "-   wide" keeps two. A heading sheds the whole run of # signs and spaces: "## # Title"
    // gives "Title".
    const Case cases[] = {
        {"empty", "", {}},
        {"only line feeds", "\n\n\n", {}},
        {"spaces only", "   ", {{Kind::paragraph, ""}}},
        {"heading and bullets",
         "## Fixes\n- one\n- two",
         {{Kind::heading, "Fixes"}, {Kind::bullet, "one"}, {Kind::bullet, "two"}}},
        {"indented bullet", "  - indented", {{Kind::bullet, "indented"}}},
        {"not bullets", "-item\n+ item", {{Kind::paragraph, "-item"}, {Kind::paragraph, "+ item"}}},
        {"lone hyphen", "- ", {{Kind::paragraph, "-"}}},
        {"asterisk forms", "*word* more\n* word", {{Kind::paragraph, "*word* more"}, {Kind::bullet, "word"}}},
        {"heading runs",
         "#Title\n## # Title\n###",
         {{Kind::heading, "Title"}, {Kind::heading, "Title"}, {Kind::heading, ""}}},
        {"numbered stays", "1. first", {{Kind::paragraph, "1. first"}}},
        {"spaces after marker stay", "-   wide", {{Kind::bullet, "  wide"}}},
        {"blank lines dropped", "\na\n\nb\n", {{Kind::paragraph, "a"}, {Kind::paragraph, "b"}}},
        {"CRLF lines",
         "## Fixes\r\n- one\r\n\r\n- two\r\n",
         {{Kind::heading, "Fixes"}, {Kind::bullet, "one"}, {Kind::bullet, "two"}}},
        {"tabs and wide spaces trimmed", "\t\xE2\x80\x83- item\xC2\xA0", {{Kind::bullet, "item"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(releaseNotesBlocks(c.markdown), c.blocks) << c.name;
}

InlineRun plain(std::string text)
{
    InlineRun run;
    run.text = std::move(text);
    return run;
}
// The braces below fill InlineRun by position, so the four flags must follow the order of its
// members: emphasis, strong, code, strike.
InlineRun styled(std::string text, bool emphasis, bool strong, bool code, bool strike)
{
    return InlineRun{std::move(text), emphasis, strong, code, strike, std::nullopt};
}
InlineRun linked(std::string text, std::optional<std::string> link)
{
    InlineRun run = plain(std::move(text));
    run.link = std::move(link);
    return run;
}

TEST(InlineMarkdown, ReadsTheInlineStyles)
{
    struct Case {
        const char* text;
        std::vector<InlineRun> runs;
    };
    // Styles add up when nested: in "*a **b** c*" the middle run is both emphasis and strong. Code
    // spans keep their content literally, and the double-backtick form sheds one space at both
    // ends. Marks between spaces or inside a word stay text. A link to something other than a web
    // address keeps just its label; as the address ends at the first ")",
    // "[bad](javascript:alert(1)) end" leaves "bad" and ") end", joined in one plain run.
    const Case cases[] = {
        {"*word* more", {styled("word", true, false, false, false), plain(" more")}},
        {"_word_", {styled("word", true, false, false, false)}},
        {"**bold** and __bold__",
         {styled("bold", false, true, false, false), plain(" and "), styled("bold", false, true, false, false)}},
        {"***both***", {styled("both", true, true, false, false)}},
        {"`a *b* c`", {styled("a *b* c", false, false, true, false)}},
        {"`` a`b ``", {styled("a`b", false, false, true, false)}},
        {"~~gone~~ here", {styled("gone", false, false, false, true), plain(" here")}},
        {"*a **b** c*",
         {styled("a ", true, false, false, false), styled("b", true, true, false, false),
          styled(" c", true, false, false, false)}},
        {"[site](https://kelmar.example/a)", {linked("site", "https://kelmar.example/a")}},
        {"<https://kelmar.example>", {linked("https://kelmar.example", "https://kelmar.example")}},
        {"[bad](javascript:alert(1)) end", {plain("bad) end")}},
        {"[file](file:///etc/passwd)", {plain("file")}},
        {"[relative](/notes)", {plain("relative")}},
        {"2 * 3 * 4", {plain("2 * 3 * 4")}},
        {"snake_case_name", {plain("snake_case_name")}},
        {"unclosed *star and `tick", {plain("unclosed *star and `tick")}},
        {"\\*not\\* emphasis", {plain("*not* emphasis")}},
        {"  spaces   stay  ", {plain("  spaces   stay  ")}},
        {"[no address]", {plain("[no address]")}},
    };
    for (const Case& c : cases) {
        const auto runs = readInlineMarkdown(c.text);
        // Stops the test here, because reading *runs from an empty optional would be undefined.
        ASSERT_TRUE(runs) << c.text;
        EXPECT_EQ(*runs, c.runs) << c.text;
    }
}

TEST(InlineMarkdown, FailsOnTextThatIsNotUTF8)
{
    // One bad byte fails the whole text, even though the *x* after it is well formed.
    EXPECT_FALSE(readInlineMarkdown("caf\xE9 *x*"));
}

TEST(InlineMarkdown, OpensOnlyWebAddresses)
{
    // The scheme is matched without regard to case.
    for (const char* yes : {"https://kelmar.example", "http://kelmar.example/x", "HTTPS://K.EXAMPLE"})
        EXPECT_TRUE(isWebAddress(yes)) << yes;
    for (const char* no : {"", "https://", "javascript:alert(1)", "file:///etc/passwd", "ftp://k.example", "/relative",
                           "mailto:a@k.example"})
        EXPECT_FALSE(isWebAddress(no)) << no;
}

} // namespace
} // namespace talvix
