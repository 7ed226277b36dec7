/*
 * Checks three operations on JSON text: indenting it again, splitting it into coloured runs and
 * cutting it to its first lines. Each has a struct for its rows and a parameterised test that
 * compares one result with the expected one; the colouring rows go through runs(), which turns
 * token positions back into text. Broken JSON is part of the input, since these functions work on
 * characters and must give a result for it too.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Foundation/Formatting/JSONFormat.h"

namespace talvix {
namespace {

using JSONFormat::Role;

struct PrettyCase {
    std::string input;
    std::string expected;
};

class JSONPrettyTest : public ::testing::TestWithParam<PrettyCase> {};
TEST_P(JSONPrettyTest, Reindents)
{
    EXPECT_EQ(JSONFormat::pretty(GetParam().input), GetParam().expected);
}
// Commas and brackets inside a string cause no line break, and an escaped quote does not end the
// string. In the row with two backslashes the pair is one escaped backslash, so the next quote
// does close the string and the comma after it breaks the line. An unclosed string runs to the end
// of the text. Closing brackets without an opening one keep the depth at zero, as in the row for
// "]]1".
INSTANTIATE_TEST_SUITE_P(Cases, JSONPrettyTest,
                         ::testing::Values(PrettyCase{"", ""}, PrettyCase{R"({"a":1})", "{\n  \"a\": 1\n}"},
                                           PrettyCase{R"({"a":[1,{"b":true}]})",
                                                      "{\n  \"a\": [\n    1,\n    {\n      \"b\": true\n    }\n  ]\n}"},
                                           PrettyCase{"{}", "{}"}, PrettyCase{"{ \n\t }", "{}"},
                                           PrettyCase{"[ ]", "[]"},
                                           PrettyCase{R"({"a":{},"b":[]})", "{\n  \"a\": {},\n  \"b\": []\n}"},
                                           // The collapse reaches into string values too.
                                           PrettyCase{R"(["{   }"])", "[\n  \"{}\"\n]"},
                                           PrettyCase{"{\"t\":\"a b\tc\"}", "{\n  \"t\": \"a b\tc\"\n}"},
                                           PrettyCase{R"(["say \"hi\", ok"])", "[\n  \"say \\\"hi\\\", ok\"\n]"},
                                           PrettyCase{R"(["a\\",1])", "[\n  \"a\\\\\",\n  1\n]"},
                                           PrettyCase{"not, json", "not,\njson"},
                                           PrettyCase{R"(["open, {)", "[\n  \"open, {"}, PrettyCase{"]]1", "\n]\n]1"},
                                           PrettyCase{"{\r\n\"a\":\r\n1}", "{\n  \"a\": 1\n}"}));

using Run = std::pair<std::string, Role>;

// Cuts the text by each token's byte offset and length, so that a misplaced token shows up as
// wrong text. An offset past the end makes substr throw.
std::vector<Run> runs(const std::string& text)
{
    std::vector<Run> out;
    for (const auto& token : JSONFormat::tokens(text))
        out.emplace_back(text.substr(token.offset, token.length), token.role);
    return out;
}

struct HighlightCase {
    std::string input;
    std::vector<Run> expected;
};

class JSONHighlightTest : public ::testing::TestWithParam<HighlightCase> {};
TEST_P(JSONHighlightTest, ColoursTokens)
{
    EXPECT_EQ(runs(GetParam().input), GetParam().expected);
}
// A string is a key when a colon follows it, with blanks allowed between but no line break: "k",
// newline, colon gives a plain string. A key that starts with @ is a keyword, while the same kind
// of name as a value stays a string. Each blank is a run of its own, but \r\n is one. Numbers and
// words are not validated, so 1.2.3 is a number and truex a keyword.
INSTANTIATE_TEST_SUITE_P(
    Cases, JSONHighlightTest,
    ::testing::Values(
        HighlightCase{"", {}},
        HighlightCase{R"({"a": 1})",
                      {{"{", Role::punctuation},
                       {"\"a\"", Role::key},
                       {":", Role::punctuation},
                       {" ", Role::plain},
                       {"1", Role::number},
                       {"}", Role::punctuation}}},
        HighlightCase{R"("k"  :)",
                      {{"\"k\"", Role::key}, {" ", Role::plain}, {" ", Role::plain}, {":", Role::punctuation}}},
        HighlightCase{"\"k\"\n:", {{"\"k\"", Role::string}, {"\n", Role::plain}, {":", Role::punctuation}}},
        HighlightCase{R"("@type":"@id")",
                      {{"\"@type\"", Role::keyword}, {":", Role::punctuation}, {"\"@id\"", Role::string}}},
        HighlightCase{R"("a\"b")", {{"\"a\\\"b\"", Role::string}}},
        HighlightCase{R"("open)", {{"\"open", Role::string}}},
        HighlightCase{"- 1e-5 1.2.3",
                      {{"-", Role::number},
                       {" ", Role::plain},
                       {"1e-5", Role::number},
                       {" ", Role::plain},
                       {"1.2.3", Role::number}}},
        HighlightCase{"truex,null", {{"truex", Role::keyword}, {",", Role::punctuation}, {"null", Role::keyword}}},
        HighlightCase{"\xC3\xA9t\xC3\xA9 ?",
                      {{"\xC3\xA9t\xC3\xA9", Role::keyword}, {" ", Role::plain}, {"?", Role::plain}}},
        HighlightCase{"\r\n", {{"\r\n", Role::plain}}}));

TEST(JSONHighlightTest, RunsCoverInvalidUTF8)
{
    // The bytes FF and FE never occur in valid UTF-8. Joined in order, the runs must still give
    // back every byte, or the coloured text would differ from its source.
    const std::string text = "[\"\xFF\", \xFE]";
    std::string joined;
    for (const auto& [run, role] : runs(text))
        joined += run;
    EXPECT_EQ(joined, text);
}

struct ShortenedCase {
    std::string text;
    // The most lines kept from the text; the line that tells how many were left out comes on top
    // of these.
    std::size_t lines;
    std::string expected;
};

class JSONShortenedTest : public ::testing::TestWithParam<ShortenedCase> {};
TEST_P(JSONShortenedTest, KeepsFirstLines)
{
    EXPECT_EQ(JSONFormat::shortened(GetParam().text, GetParam().lines, test::englishLocale()), GetParam().expected);
}
// With no lines kept, the result still starts with an empty line before the count. An empty text
// counts as one line. An "a" with 1500 line breaks has 1501 lines, so keeping one leaves 1,500,
// grouped by the locale passed in.
INSTANTIATE_TEST_SUITE_P(Cases, JSONShortenedTest,
                         ::testing::Values(ShortenedCase{"a\nb", 2, "a\nb"}, ShortenedCase{"a\nb", 5, "a\nb"},
                                           ShortenedCase{"a\nb\nc", 1, "a\n  … 2 more lines"},
                                           ShortenedCase{"a\nb", 0, "\n  … 2 more lines"},
                                           ShortenedCase{"", 0, "\n  … 1 more lines"},
                                           ShortenedCase{"a" + std::string(1500, '\n'), 1, "a\n  … 1,500 more lines"}));

} // namespace
} // namespace talvix
