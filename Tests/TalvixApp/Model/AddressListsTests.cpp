#include "TalvixApp/Model/AddressLists.h"

#include <gtest/gtest.h>

namespace talvix {
namespace {

std::vector<std::string> texts(const std::vector<URL>& urls)
{
    std::vector<std::string> result;
    for (const auto& url : urls) result.push_back(url.string());
    return result;
}

struct LinesCase {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
};

class ParseURLs : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ParseURLs, ReadsOneAddressPerLine)
{
    EXPECT_EQ(texts(AddressLists::parseURLs(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    AddressLists, ParseURLs,
    ::testing::Values(
        LinesCase{"empty", "", {}},
        LinesCase{"blank", "  \n\t\n \r\n", {}},
        LinesCase{"bare host", "example.com", {"https://example.com/"}},
        LinesCase{"duplicates by normal form",
                  "https://Example.com/a#top\nHTTPS://example.com:443/a\nhttps://example.com/a",
                  {"https://example.com/a"}},
        LinesCase{"a label, a comma and another address",
                  "https://a.test/x\nhttps://a.test/x\nHome page, https://b.test/",
                  {"https://a.test/x", "https://b.test/"}},
        LinesCase{"spreadsheet row", "Welcome page;https://shop.test/;200", {"https://shop.test/"}},
        LinesCase{"a decimal before the address", "3.2\thttps://shop.test/p\t200", {"https://shop.test/p"}},
        LinesCase{"only a number", "10.0.0.5", {"https://10.0.0.5/"}},
        LinesCase{"quoted cells", "\"  'https://q.test/a'  \",x", {"https://q.test/a"}},
        LinesCase{"typographic quotes stay", "\xE2\x80\x9Chttps://q.test/\xE2\x80\x9D", {}},
        LinesCase{"the first address-like cell decides", "ftp://files.test/a, https://ok.test/", {}},
        LinesCase{"a sentence with a dot is passed over", "See the docs. Please, docs.test", {"https://docs.test/"}},
        LinesCase{"every line break",
                  "a.test\r\nb.test\rc.test\xC2\x85"
                  "d.test\xE2\x80\xA8"
                  "e.test\xE2\x80\xA9"
                  "f.test\x0B"
                  "g.test\x0C"
                  "h.test",
                  {"https://a.test/", "https://b.test/", "https://c.test/", "https://d.test/", "https://e.test/",
                   "https://f.test/", "https://g.test/", "https://h.test/"}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

} // namespace
} // namespace talvix
