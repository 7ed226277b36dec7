/*
 * Checks the sitemap XML written for a list of pages, byte for byte. files gives the complete set
 * of documents and serves as the reference: preview must equal the first lines of its first
 * document, and file must equal the document at the same position. The remaining tests cover the
 * split at 50,000 addresses, empty lists and the index that names several sitemaps.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Insights/SiteReports/XMLSitemap.h"

namespace talvix {
namespace {

IndexablePage page(std::string url, std::string lastmod = "")
{
    return IndexablePage{std::move(url), "", "", 0, std::move(lastmod)};
}

constexpr std::string_view head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";

TEST(XMLSitemapTest, WritesOneEntryLinePerPageWithValidDates)
{
    // Addresses count as raw text, so the & of an already escaped "&amp;" is escaped again. A date
    // in another form, such as 05/01/2024, drops the lastmod element but keeps the page.
    const std::vector<IndexablePage> pages = {
        page("https://example.com/?a=1&b='2'", "2024-05-01"),
        page("https://example.com/x&amp;y", "2024-05-01T08:30:00+02:00"),
        page("https://example.com/<q>", "05/01/2024"),
        page("https://example.com/\"d\"", ""),
    };
    EXPECT_EQ(XMLSitemap::files(pages, true),
              std::vector<std::string>{std::string(head) +
                                       "  <url><loc>https://example.com/?a=1&amp;b=&apos;2&apos;</loc>"
                                       "<lastmod>2024-05-01</lastmod></url>\n"
                                       "  <url><loc>https://example.com/x&amp;amp;y</loc>"
                                       "<lastmod>2024-05-01T08:30:00+02:00</lastmod></url>\n"
                                       "  <url><loc>https://example.com/&lt;q&gt;</loc></url>\n"
                                       "  <url><loc>https://example.com/&quot;d&quot;</loc></url>\n"
                                       "</urlset>\n"});
    const auto undated = XMLSitemap::files(pages, false).front();
    EXPECT_EQ(undated.find("<lastmod>"), std::string::npos);
}

TEST(XMLSitemapTest, PreviewIsTheFirstLinesOfTheFirstDocument)
{
    // Works out the expected preview the slow way, by splitting the finished document. A final
    // newline leaves an empty last line that counts: of "a\nb\n", two lines are "a\nb" and three
    // are the whole text.
    const auto firstLines = [](const std::string& text, std::size_t count) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (true) {
            const auto end = text.find('\n', start);
            lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        // The minimum keeps a request for more lines than exist from adding empty ones.
        lines.resize(std::min(count, lines.size()));
        std::string joined;
        for (std::size_t index = 0; index < lines.size(); ++index)
            joined += (index ? "\n" : "") + lines[index];
        return joined;
    };
    for (std::size_t count : {0, 1, 57, 58, 59, 60, 200}) {
        std::vector<IndexablePage> pages;
        for (std::size_t index = 0; index < count; ++index)
            pages.push_back(page("https://example.com/p" + std::to_string(index), index % 2 ? "2024-01-02" : ""));
        for (std::size_t lines : {0, 1, 2, 60}) {
            EXPECT_EQ(XMLSitemap::preview(pages, true, lines),
                      firstLines(XMLSitemap::files(pages, true).front(), lines))
                << count << " pages, " << lines << " lines";
        }
    }
    // One page over the limit forces a second document, and the changed last address shows which
    // page landed there. The repeated addresses are all kept.
    std::vector<IndexablePage> many(50'001, page("https://example.com/x"));
    many.back().url = "https://example.com/last";
    const auto documents = XMLSitemap::files(many, false);
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(XMLSitemap::file(many, false, 0), documents[0]);
    EXPECT_EQ(XMLSitemap::file(many, false, 1), documents[1]);
    EXPECT_EQ(XMLSitemap::file({}, true, 0), XMLSitemap::files({}, true).front());
    // No pages still make one document, while an exact multiple such as 150,000 adds no empty
    // fourth.
    EXPECT_EQ(XMLSitemap::documentCount(0), 1u);
    EXPECT_EQ(XMLSitemap::documentCount(50'000), 1u);
    EXPECT_EQ(XMLSitemap::documentCount(50'001), 2u);
    EXPECT_EQ(XMLSitemap::documentCount(150'000), 3u);
}

TEST(XMLSitemapTest, EmptyListGivesOneEmptyDocument)
{
    EXPECT_EQ(XMLSitemap::files({}, true), std::vector<std::string>{std::string(head) + "</urlset>\n"});
}

TEST(XMLSitemapTest, SplitsAfterFiftyThousandAddresses)
{
    std::vector<IndexablePage> pages;
    for (int index = 0; index < 50'000; ++index)
        pages.push_back(page("https://example.com/" + std::to_string(index)));
    EXPECT_EQ(XMLSitemap::files(pages, false).size(), 1u);
    pages.push_back(page("https://example.com/last"));
    const auto documents = XMLSitemap::files(pages, false);
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[1], std::string(head) + "  <url><loc>https://example.com/last</loc></url>\n</urlset>\n");
    // The first document closes directly after address 49999, so the extra page is neither
    // repeated nor lost at the split.
    EXPECT_NE(documents[0].find("<loc>https://example.com/49999</loc></url>\n</urlset>\n"), std::string::npos);
}

TEST(XMLSitemapTest, IndexListsLocationsInOrder)
{
    const std::string indexHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<sitemapindex xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";
    EXPECT_EQ(XMLSitemap::index({"https://example.com/sitemap-1.xml", "https://example.com/sitemap-2.xml?a&b"}),
              indexHead + "  <sitemap><loc>https://example.com/sitemap-1.xml</loc></sitemap>\n"
                          "  <sitemap><loc>https://example.com/sitemap-2.xml?a&amp;b</loc></sitemap>\n"
                          "</sitemapindex>\n");
    // An empty index has a blank line before its closing tag, unlike the empty urlset above.
    EXPECT_EQ(XMLSitemap::index({}), indexHead + "\n</sitemapindex>\n");
}

} // namespace
} // namespace talvix
