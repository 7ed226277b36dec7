/*
 * Compares the exact text of CSV cells and lines: cells are quoted, quotes inside them doubled,
 * and lines end in CRLF.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Foundation/Support/Csv.h"

namespace talvix {
namespace {

TEST(Csv, CellsAreQuotedAndFormulasDefused)
{
    // Only the first character makes a formula: "=", "+", "-", "@", a tab or a carriage return
    // gains an apostrophe, while "a=b" stays.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "\"\""},
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1", "\"'+1\""},
        {"-1", "\"'-1\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\tx", "\"'\tx\""},
        {"\rx", "\"'\rx\""},
        {"a=b", "\"a=b\""},
        {"line\nbreak", "\"line\nbreak\""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(csv::cell(text), expected) << text;
    EXPECT_EQ(csv::line({"a", "b,c"}), "\"a\",\"b,c\"\r\n");
}

} // namespace
} // namespace talvix
