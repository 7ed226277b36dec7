/*
 * Checks how pasted text is turned into addresses to crawl. parseURLs takes text line by line and
 * gives one list of normalised addresses, while parseList also splits pages from sitemaps,
 * recognises a sitemap document and reports the addresses it refuses. The line cases run as a
 * table of parameters, and the parseList cases compare whole results or their lists. texts() turns
 * the URLs into strings, so a mismatch in order, number or spelling fails a test.
 */
#include "TalvixApp/Model/AddressLists.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

#include <gtest/gtest.h>

namespace talvix {
namespace {

std::vector<std::string> texts(const std::vector<URL>& urls)
{
    std::vector<std::string> result;
    for (const auto& url : urls)
        result.push_back(url.string());
    return result;
}

struct LinesCase {
    // Doubles as the test's name, so it must stay unique after punctuation has been replaced by
    // underscores.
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
        LinesCase{"empty", "", {}}, LinesCase{"blank", "  \n\t\n \r\n", {}},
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
        // GoogleTest accepts letters, digits and underscores in these names, so "bare host"
        // becomes bare_host. The cast matters because isalnum is undefined for negative char
        // values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

} // namespace
} // namespace talvix

namespace talvix {
namespace {

TEST(ParseList, SortsLinesIntoPagesAndSitemaps)
{
    // The path's ending decides, whatever its case and without the query: Sitemap.XML, news.xml.gz
    // and feed.xml?page=2 are sitemaps, but data.xmlx and archive.gz are pages.
    const auto input = AddressLists::parseList("https://a.test/\nhttps://a.test/Sitemap.XML\n"
                                               "https://a.test/news.xml.gz\nhttps://a.test/feed.xml?page=2\n"
                                               "https://a.test/data.xmlx\nhttps://a.test/archive.gz\n");
    EXPECT_FALSE(input.isXML);
    EXPECT_EQ(texts(input.pages),
              (std::vector<std::string>{"https://a.test/", "https://a.test/data.xmlx", "https://a.test/archive.gz"}));
    EXPECT_EQ(texts(input.sitemaps),
              (std::vector<std::string>{"https://a.test/Sitemap.XML", "https://a.test/news.xml.gz",
                                        "https://a.test/feed.xml?page=2"}));
}

TEST(ParseList, ReadsAPastedSitemapDocument)
{
    const auto urlset = AddressLists::parseList(R"(
  <?xml version="1.0" encoding="UTF-8"?>
  <urlset xmlns="http://www.sitemaps.org/schemas/sitemap/0.9">
    <url><loc>https://a.test/b</loc></url><url><loc>ftp://a.test/x</loc></url>
    <url><loc>https://a.test/b</loc></url><url><loc>a.test/c</loc></url>
  </urlset>)");
    EXPECT_TRUE(urlset.isXML);
    // Unlike parseURLs, the document reader keeps a repeated address, so /b appears twice. The ftp
    // entry is left out, and the entry without a scheme gets https.
    EXPECT_EQ(texts(urlset.pages),
              (std::vector<std::string>{"https://a.test/b", "https://a.test/b", "https://a.test/c"}));
    EXPECT_TRUE(urlset.sitemaps.empty());

    const auto index = AddressLists::parseList(R"(<sitemapindex xmlns="http://www.sitemaps.org/schemas/sitemap/0.9">
<sitemap><loc>https://a.test/s1.xml</loc></sitemap></sitemapindex>)");
    EXPECT_TRUE(index.isXML);
    EXPECT_TRUE(index.pages.empty());
    EXPECT_EQ(texts(index.sitemaps), (std::vector<std::string>{"https://a.test/s1.xml"}));

    const auto empty = AddressLists::parseList("<urlset><url><loc>mailto:x</loc></url></urlset>");
    // A document with no usable address still counts as XML; its one entry moves to the refused
    // list with the reason.
    EXPECT_EQ(empty, (ListInput{{}, {}, true, {{"mailto:x", "mailto: is not http: or https:"}}}));
}

TEST(ParseList, TextThatOnlyLooksLikeXMLIsReadAsLines)
{
    const auto broken = AddressLists::parseList("<urlset><url><loc>https://a.test/x</loc></url>\nhttps://b.test/");
    EXPECT_FALSE(broken.isXML);
    EXPECT_EQ(texts(broken.pages), (std::vector<std::string>{"https://b.test/"}));
    EXPECT_EQ(AddressLists::parseList(" \n "), ListInput{});
}

} // namespace
} // namespace talvix

namespace talvix {
namespace {

TEST(ParseList, AddressesNoCrawlCouldFetchAreListedAsRefused)
{
    // One character over the 63 that DNS allows in a label.
    const std::string longHost = std::string(64, 'a') + ".test";
    const std::string trap = "https://a.test/x/x/x/x/x/x/x";
    // The long host appears twice but is refused once, and the refusals keep the order of first
    // appearance.
    const auto input = AddressLists::parseList("https://a.test/\n" + longHost + "\nftp://a.test/f\n" + trap +
                                               "\nhtp://a.test/g\n" + longHost + "\n");
    EXPECT_EQ(texts(input.pages), std::vector<std::string>{"https://a.test/"});
    // Each with the reason the start-address field gives.
    const auto reason = [](const std::string& typed) { return URLNormalizer::seedRefusal(typed).value_or("none"); };
    // If the start field accepted one of these addresses, its reason would read "none" and the
    // comparison would fail, so the two must refuse alike.
    EXPECT_EQ(input.refused, (std::vector<RefusedAddress>{{longHost, reason(longHost)},
                                                          {"ftp://a.test/f", "ftp: is not http: or https:"},
                                                          {trap, reason(trap)},
                                                          {"htp://a.test/g", "htp: is not http: or https:"}}));

    // The trap address inside a document is refused too, without losing the valid entry beside it.
    const auto document = AddressLists::parseList("<urlset><url><loc>" + trap +
                                                  "</loc></url><url><loc>https://a.test/b"
                                                  "</loc></url></urlset>");
    EXPECT_EQ(texts(document.pages), std::vector<std::string>{"https://a.test/b"});
    EXPECT_EQ(document.refused, (std::vector<RefusedAddress>{{trap, reason(trap)}}));
}

} // namespace
} // namespace talvix
