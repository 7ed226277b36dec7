#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "TalvixCore/Analysis/Analyzer/SEOText.h"
#include "TalvixCore/Foundation/Formatting/Graphemes.h"
#include "TalvixCore/Foundation/Formatting/TextFit.h"

namespace talvix {
namespace {

using Kind = TextFit::Kind;

// One unit per character, so that a room reads as a number of characters.
double characters(std::string_view text)
{
    return static_cast<double>(graphemes(text).size());
}

struct FitCase {
    std::string name;
    Kind kind;
    std::string text;
    double width;
    std::vector<std::string> expected;
};

class TextFitTest : public ::testing::TestWithParam<FitCase> {};
TEST_P(TextFitTest, GivesWayByKind)
{
    const FitCase& c = GetParam();
    const auto lines = TextFit::fit(c.kind, c.text, c.width, characters);
    EXPECT_EQ(lines, c.expected);
    // Whatever the kind, only a number ever goes past its room.
    if (c.kind != Kind::number) {
        for (const std::string& line : lines)
            EXPECT_LE(characters(line), c.width) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextFitTest,
    ::testing::Values(
        // Addresses: whole when they fit, else shortened in the middle with start and end showing.
        FitCase{"AddressThatFits", Kind::address, "/library/asyncio.html", 21, {"/library/asyncio.html"}},
        FitCase{"AddressDropsMiddleFolders",
                Kind::address,
                "/library/python/3/asyncio-task.html",
                30,
                {"/library/…/3/asyncio-task.html"}},
        FitCase{"AddressDropsAllMiddleFolders",
                Kind::address,
                "/library/python/3/asyncio-task.html",
                28,
                {"/library/…/asyncio-task.html"}},
        FitCase{"AddressIndexPageKeepsItsFolder",
                Kind::address,
                "/library/asyncio-task/index.html",
                29,
                {"…/asyncio-task/index.html"}},
        FitCase{"AddressClosingSlashKeepsItsFolder",
                Kind::address,
                "/docs/library/asyncio-streams/",
                24,
                {"/docs/…/asyncio-streams/"}},
        FitCase{"AddressWithHostKeepsTheHost",
                Kind::address,
                "https://docs.example.org/3/library/functions.html",
                41,
                {"https://docs.example.org/…/functions.html"}},
        FitCase{"AddressQueryStaysWithTheEnd",
                Kind::address,
                "/shop/tents/list?page=12&sort=price",
                31,
                {"/shop/…/list?page=12&sort=price"}},
        // The start goes whole or not at all: "/3.1…" would read as another version, "/3.11…/" as
        // another folder.
        FitCase{"AddressStartWholeBeforeTheEnd", Kind::address, "/3.11/_images/win_installer.png", 25,
                {"/3.11/…/win_installer.png"}},
        FitCase{"AddressStartNeverCutBeforeItsSlash", Kind::address, "/3.11/_images/logging_flow.png", 23,
                {"…/logging_flow.png"}},
        FitCase{"AddressStartNeverCutInItsName", Kind::address, "/3.11/_images/win_installer.png", 23,
                {"…/win_installer.png"}},
        // A host may be cut at its end, a folder after it never.
        FitCase{"AddressHostCutAtItsEnd", Kind::address, "https://docs.example.org/3/library/functions.html", 30,
                {"https://docs.e…/functions.html"}},
        FitCase{"AddressHostCutNeverInTheFolderAfterIt", Kind::address,
                "https://docs.example.org/3.11/_images/win_installer.png", 43, {"https://docs.example.or…/win_installer.png"}},
        FitCase{"AddressHostTooShortToTell", Kind::address, "https://docs.example.org/3/library/functions.html", 27,
                {"…/functions.html"}},
        FitCase{"AddressEndAloneWhenTheStartCannotShow", Kind::address, "/library/asyncio-task/index.html", 25,
                {"…/asyncio-task/index.html"}},
        FitCase{"AddressIndexPageFolderWholeBeforeItsFileName", Kind::address, "/3.11/distributing/index.html", 20,
                {"…/distributing/…"}},
        FitCase{"AddressEndCutBeforeTheIndexEllipsis", Kind::address, "/library/asyncio-subprocess/index.html", 21,
                {"…/asyncio-…bprocess/…"}},
        FitCase{"AddressEndCutBeforeItsExtension", Kind::address, "/library/asyncio-subprocess.html", 16,
                {"…/asyn…cess.html"}},
        FitCase{"AddressIndexPageNameStandsAsAnEllipsis", Kind::address, "/3.11/c-api/index.html", 12, {"…/c-api/…"}},
        FitCase{"AddressTooNarrowForWholeEnd", Kind::address, "/library/asyncio-task/index.html", 12, {"…/asyn…ask/…"}},
        FitCase{"AddressTooNarrowForAnyOfItsName", Kind::address, "/library/asyncio-task/index.html", 5, {"…sk/…"}},
        FitCase{"AddressWithoutFolders", Kind::address, "glossary-of-terms.html", 12, {"glossa….html"}},
        FitCase{"AddressCutToNothingShowsNothing", Kind::address, "/glossary.html", 1, {}},
        // Numbers are never cut, whatever the room.
        FitCase{"NumberThatFits", Kind::number, "124 bytes", 9, {"124 bytes"}},
        FitCase{"NumberWiderThanItsRoom", Kind::number, "79,629 / 90,128", 10, {"79,629 / 90,128"}},
        FitCase{"NumberWithItsUnitWiderThanItsRoom", Kind::number, "862 bytes", 7, {"862 bytes"}},
        // Names and titles keep their start, where they differ, and never lose part of a number.
        FitCase{"NameThatFits", Kind::name, "Meta-ExternalAgent", 18, {"Meta-ExternalAgent"}},
        FitCase{"NameKeepsItsStart",
                Kind::name,
                "Importing Modules \u2014 Python 3.11.2 documentation",
                20,
                {"Importing Modules \u2014\u2026"}},
        FitCase{"NameKeepsANumberWhole", Kind::name, "Python 3.11.2 documentation", 14, {"Python 3.11.2\u2026"}},
        FitCase{"NameLeavesOutANumberThatCannotShowWhole", Kind::name, "Python 3.11.2 documentation", 13,
                {"Python\u2026"}},
        FitCase{"NameCutToNothingShowsNothing", Kind::name, "Other Language Changes", 1, {}},
        // Sentences wrap at blanks; a word wider than a line is broken, never lost.
        FitCase{"SentenceThatFits", Kind::sentence, "76 characters", 20, {"76 characters"}},
        FitCase{"SentenceWraps",
                Kind::sentence,
                "147 words of its own (1,203 on the page); its siblings have a median of 1,169",
                30,
                {"147 words of its own (1,203 on", "the page); its siblings have a", "median of 1,169"}},
        FitCase{"SentenceThatFitsKeepsOneBlankBetweenWords", Kind::sentence, "  two   words ", 20, {"two words"}},
        FitCase{"SentenceWrapsAwayItsBlanks", Kind::sentence, "  two   words ", 5, {"two", "words"}},
        FitCase{"SentenceKeepsItsLineBreaks", Kind::sentence, "First line\nsecond", 40, {"First line", "second"}},
        FitCase{"SentenceBreaksAWordWiderThanALine",
                Kind::sentence,
                "see /library/asyncio-task.html",
                12,
                {"see", "/library/asy", "ncio-task.ht", "ml"}},
        FitCase{"SentenceEmpty", Kind::sentence, "", 10, {}},
        // Labels show whole or not at all.
        FitCase{"LabelThatFits", Kind::label, "/tutorial/", 10, {"/tutorial/"}},
        FitCase{"LabelLeftOut", Kind::label, "/tutorial/", 9, {}},
        FitCase{"LabelInNoRoom", Kind::label, "First and main content", 0, {}}),
    [](const auto& info) { return info.param.name; });

// Layouts ask for rooms narrower than any character while they settle: nothing is lost there
// either, each character (a letter with its accent) taking a line of its own.
TEST(TextFitSentenceTest, ARoomNarrowerThanACharacterKeepsEveryCharacter)
{
    for (const double room : {0.0, 0.5}) {
        EXPECT_EQ(TextFit::sentence("a ne\u0301e", room, characters),
                  (std::vector<std::string>{"a", "n", "e\u0301", "e"}))
            << room;
    }
}

struct RoomsCase {
    std::string text;
    double room;
    std::size_t lines; // 0: a sentence; else a name on at most this many lines
    std::vector<std::string> expected;
    TextFit::Rooms rooms;
};

// The rooms noted for a text's lines are those its parts' widths allow: the same lines show from
// the widest part that fitted up to the narrowest that did not.
TEST(TextFitRoomsTest, LinesHoldForTheRoomsNoted)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const std::vector<RoomsCase> cases{
        {"two words", 5, 0, {"two", "words"}, {5, 9}},
        {"a bc", 0, 0, {"a", "b", "c"}, {-infinity, 1}},
        {"Other Language Changes", 16, 2, {"Other Language", "Changes"}, {14, 22}},
    };
    for (const RoomsCase& c : cases) {
        const auto linesIn = [&](double room, TextFit::Rooms* rooms) {
            const TextFit::Measure measure = rooms ? TextFit::noting(characters, room, *rooms) : characters;
            return c.lines == 0 ? TextFit::sentence(c.text, room, measure)
                                : TextFit::wrapped(c.text, room, measure, c.lines);
        };
        TextFit::Rooms rooms;
        EXPECT_EQ(linesIn(c.room, &rooms), c.expected) << c.text;
        EXPECT_EQ(rooms, c.rooms) << c.text;
        EXPECT_TRUE(rooms.holds(c.room));
        EXPECT_EQ(linesIn(std::max(rooms.least, -1.0), nullptr), c.expected) << c.text;
        EXPECT_EQ(linesIn(rooms.most - 0.1, nullptr), c.expected) << c.text;
    }
}

struct ShortenedCase {
    std::string text;
    double width;
    std::string expected;
};

TEST(TextFitShortenedTest, CutsTheEndOnly)
{
    const std::vector<ShortenedCase> cases{
        {"Café Zürich & Söhne GmbH", 24, "Café Zürich & Söhne GmbH"},
        {"Café Zürich & Söhne GmbH", 12, "Café Zürich…"},
        {"Café", 2, "C…"},
        {"Café", 0, ""},
    };
    for (const ShortenedCase& c : cases)
        EXPECT_EQ(TextFit::shortened(c.text, c.width, characters), c.expected) << c.text << " in " << c.width;
}

// Titles of one site share their ends (" — Python 3.11.2 documentation") and differ at their
// starts: shortened at their ends, they read apart in any room of a few characters.
TEST(TextFitShortenedTest, TitlesThatShareTheirEndReadApart)
{
    const std::vector<std::string> titles{"Importing Modules \u2014 Python 3.11.2 documentation",
                                          "Introduction \u2014 Python 3.11.2 documentation",
                                          "Type Objects \u2014 Python 3.11.2 documentation",
                                          "Index \u2014 Python 3.11.2 documentation"};
    for (double room = 4; room <= 50; ++room) {
        std::set<std::string> shown;
        for (const std::string& title : titles) {
            const std::string fitted = TextFit::shortened(title, room, characters);
            EXPECT_LE(characters(fitted), room) << title << " in " << room;
            EXPECT_FALSE(fitted.ends_with(" \u2026")) << fitted;
            shown.insert(fitted);
        }
        EXPECT_EQ(shown.size(), titles.size()) << "in " << room;
    }
}

struct WrappedCase {
    std::string text;
    double width;
    std::size_t lines;
    std::vector<std::string> expected;
};

// A name takes more lines between its words, up to its limit, before its end is cut; a word is
// never split across lines.
TEST(TextFitWrappedTest, ANameBreaksBetweenItsWordsBeforeItIsCut)
{
    const std::vector<WrappedCase> cases{
        {"Other Language Changes", 22, 2, {"Other Language Changes"}},
        {"Other Language Changes", 16, 2, {"Other Language", "Changes"}},
        {"Other Language Changes", 8, 2, {"Other", "Languag\u2026"}},
        {"Other Language Changes", 8, 3, {"Other", "Language", "Changes"}},
        {"Other Language Changes", 6, 1, {"Other\u2026"}},
        // A word wider than a line is cut on its line, not split onto the next.
        {"Canonicalised elsewhere", 8, 2, {"Canonic\u2026"}},
        {"Python 3.11.2 documentation", 10, 2, {"Python", "3.11.2 do\u2026"}},
        {"", 10, 2, {}},
        {"Other", 10, 0, {}},
    };
    for (const WrappedCase& c : cases) {
        const auto lines = TextFit::wrapped(c.text, c.width, characters, c.lines);
        EXPECT_EQ(lines, c.expected) << c.text << " in " << c.width << " on " << c.lines;
        EXPECT_LE(lines.size(), c.lines);
        for (const std::string& line : lines)
            EXPECT_LE(characters(line), c.width) << line;
    }
}

// A line of figures drops whole parts from its end, so that no count loses its unit; a marker
// says that parts were left out.
TEST(TextFitPartsTest, DropsWholeFiguresFromTheEnd)
{
    const std::vector<ShortenedCase> cases{
        {"527 HTML \u00B7 23 images & files", 28, "527 HTML \u00B7 23 images & files"},
        {"527 HTML \u00B7 23 images & files", 27, "527 HTML \u00B7 \u2026"},
        {"531 URLs \u00B7 72,791 internal links", 20, "531 URLs \u00B7 \u2026"},
        {"2,151 issues \u00B7 530 URLs \u00B7 2,576 notices", 30, "2,151 issues \u00B7 530 URLs \u00B7 \u2026"},
        {"2,151 issues \u00B7 530 URLs \u00B7 2,576 notices", 25, "2,151 issues \u00B7 \u2026"},
        // Too narrow for the first part with its marker: the first part alone, whole or shortened.
        {"531 URLs \u00B7 72,791 internal links", 9, "531 URLs"},
        {"531 URLs \u00B7 72,791 internal links", 5, "531\u2026"},
        {"no separator in this text", 10, "no separa\u2026"},
    };
    for (const ShortenedCase& c : cases) {
        const std::string shown = TextFit::parts(c.text, c.width, characters);
        EXPECT_EQ(shown, c.expected) << c.text << " in " << c.width;
        EXPECT_LE(characters(shown), c.width) << c.text << " in " << c.width;
    }
}

struct SplitCase {
    double room, first, second, gap, least;
    TextFit::Split expected;
};

// Two texts on one line: both whole when they fit, else the second keeps its least room and the
// first gives way to it; whatever is left goes to the second.
TEST(TextFitSplitTest, TheSecondKeepsItsLeastRoom)
{
    const std::vector<SplitCase> cases{
        {400, 150, 200, 8, 160, {150, 242}},
        {300, 150, 200, 8, 160, {132, 160}},
        {300, 100, 300, 8, 160, {100, 192}},
        {300, 250, 40, 8, 160, {250, 42}},
        {100, 150, 200, 8, 160, {0, 92}},
        {4, 150, 200, 8, 160, {0, 0}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(TextFit::split(c.room, c.first, c.second, c.gap, c.least), c.expected)
            << c.room << " " << c.first << " " << c.second;
}

// Pages of one folder that differ only at the end of their names stay apart when shortened,
// in every room down to the one that leaves a few characters of each name.
TEST(TextFitAddressTest, SiblingsThatDifferAtTheirEndsReadApart)
{
    const std::vector<std::string> pages{"/3.11/genindex-A.html", "/3.11/genindex-B.html",
                                         "/3.11/genindex-Symbols.html", "/3.11/genindex-all.html",
                                         "/3.11/genindex-_.html"};
    const std::vector<std::string> folders{"/3.11/c-api/index.html", "/3.11/faq/index.html",
                                           "/3.11/howto/index.html", "/3.11/library/index.html"};
    EXPECT_EQ(TextFit::address(pages[0], 14, characters), "…/gen…x-A.html");
    EXPECT_EQ(TextFit::address(pages[2], 10, characters), "…bols.html");
    for (const auto& siblings : {pages, folders})
        for (double room = 8; room <= 20; ++room) {
            std::set<std::string> shown;
            for (const std::string& sibling : siblings)
                shown.insert(TextFit::address(sibling, room, characters));
            EXPECT_EQ(shown.size(), siblings.size()) << siblings.front() << " in " << room;
        }
}

// Evidence gives way in its middle, but a number goes whole or not at all: what shows never reads
// as another number.
TEST(TextFitEvidenceTest, ShortensTextNeverANumber)
{
    const std::vector<ShortenedCase> cases{
        {"No Content-Encoding \u00B7 13,011 bytes", 34, "No Content-Encoding \u00B7 13,011 bytes"},
        {"No Content-Encoding \u00B7 13,011 bytes", 26, "No Cont\u2026ing \u00B7 13,011 bytes"},
        {"No Content-Encoding \u00B7 13,011 bytes", 16, "No\u2026 13,011 bytes"},
        // Too narrow for the number: it is left out whole.
        {"No Content-Encoding \u00B7 13,011 bytes", 10, "No Co\u2026ytes"},
        {"1,200 of 4,500 images", 13, "\u20264,500 images"},
        {"/bugs.html and 1 more", 15, "/bug\u2026and 1 more"},
        {"13\u202F011 bytes", 9, "13\u202F011 \u2026s"},
        {"", 0, ""},
    };
    for (const ShortenedCase& c : cases) {
        const std::string shown = TextFit::evidence(c.text, c.width, characters);
        EXPECT_EQ(shown, c.expected) << c.text << " in " << c.width;
        EXPECT_LE(characters(shown), c.width) << c.text << " in " << c.width;
    }
}

// Whatever the address and the room, the shortened address fits, or nothing shows.
TEST(TextFitAddressTest, EveryRoomOfAwkwardAddresses)
{
    const std::vector<std::string> addresses{"/",       "/api/",         "//",          "a",        "/a//b///",
                                             "?q=1",    "#top",          "https://",    "https://h", "https://h/",
                                             "x/y/z",   "/é/ü/índex.htm", "/a/b?c/d#e/f", "…/…/…"};
    for (const std::string& address : addresses)
        for (double room = 0; room <= characters(address) + 1; ++room) {
            const std::string shown = TextFit::address(address, room, characters);
            EXPECT_LE(characters(shown), room) << address << " in " << room << ": " << shown;
            if (characters(address) <= room) {
                EXPECT_EQ(shown, address);
            }
        }
}

// The rules hold for any measure that grows with the text, such as the core's own font table.
TEST(TextFitMeasureTest, WorksWithTheFontTable)
{
    const auto pixels = [](std::string_view text) { return SEOText::pixelWidth(text, 13); };
    const std::string path = "/library/asyncio-task/index.html";
    const double room = pixels(path) - 1;
    const std::string shown = TextFit::address(path, room, pixels);
    EXPECT_LE(pixels(shown), room);
    EXPECT_EQ(shown, "…/asyncio-task/index.html");
    for (const std::string& line :
         TextFit::sentence("718 / 600 pixels · 76 characters · may be shortened in results", 150, pixels))
        EXPECT_LE(pixels(line), 150) << line;
}

} // namespace
} // namespace talvix
