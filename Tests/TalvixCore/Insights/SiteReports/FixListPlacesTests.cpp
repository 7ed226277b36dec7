/*
 * Checks the part of the fix list that names the places to repair: grouping, cutting at a limit,
 * and the detail shown after each address. Each test fills the fixture's crawl with pages, links
 * and findings, renders the whole document and looks for exact excerpts in it. The details come
 * from different sources, such as the stored page, the links pointing at an address or the
 * finding's own text, so the setup of a finding matters as much as its type. Addresses on the
 * crawled site appear as paths, and others in full.
 */
#include <gtest/gtest.h>

#include "ReportCrawl.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"

namespace talvix {
namespace {

using test::ReportCrawl;

// GoogleTest builds a new fixture for each test, so each starts with an empty crawl and nothing
// carries over.
class FixListPlacesTest : public ::testing::Test {
protected:
    PageRecord page(const std::string& path, const std::string& title = "Page")
    {
        auto record = ReportCrawl::htmlPage(crawl.address(path));
        record.title = title;
        return record;
    }
    // Leaves the optional second argument out and turns both switches off, so tests here vary only
    // the limit. Without a limit, every place is expected in the text.
    std::string document(std::optional<std::int64_t> limit = std::nullopt)
    {
        return CrawlReports(crawl.store()).fixList(crawl.id(), std::nullopt, FixListOptions{false, false, limit});
    }
    // Searches for substrings, so other parts of the document may change freely. An excerpt of
    // several lines must occur as one block, though, which also fixes the order and blank lines
    // within it. On failure the whole document is printed.
    void expectLines(const std::string& text, const std::vector<std::string>& lines)
    {
        for (const auto& line : lines)
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n\n" << text;
    }

    ReportCrawl crawl;
};

// Seven pages in two groups of equal titles, five and two, meet a limit of 3. The limit counts
// pages across the groups: the first group uses it up, and the 4 left over are its other two pages
// plus both pages of the second.
TEST_F(FixListPlacesTest, DuplicateGroupsStopAtTheLimit)
{
    for (int index = 0; index < 5; ++index) {
        auto record = page("/shop/item-" + std::to_string(index), "Shoes | Acme");
        record.headings = {{1, "Item " + std::to_string(index)}};
        crawl.page(record);
        crawl.issue(record.url, "Duplicate title", "warning");
    }
    for (const auto* path : {"/a", "/b"}) {
        crawl.page(page(path, "Same"));
        crawl.issue(crawl.address(path), "Duplicate title", "warning");
    }
    // The sentence on a shared template counts all seven findings, not just the three shown: 5 of
    // 7 is about 71 percent.
    const auto text = document(3);
    expectLines(text, {"5 of 7 are under `/shop/`, so look for a shared template first.\n\n"
                       "**5 pages** use `Shoes | Acme`:\n\n"
                       "- [ ] `/shop/item-0` · main heading `Item 0`\n"
                       "- [ ] `/shop/item-1` · main heading `Item 1`\n"
                       "- [ ] `/shop/item-2` · main heading `Item 2`\n\n"
                       "…and 4 more pages. Export the full list from Kelmar when these are done.\n\n"});
    // A group that has no room left gets no heading either, so no empty group appears.
    EXPECT_EQ(text.find("use `Same`"), std::string::npos);
}

// Pages with equal content hashes form a group even though their titles differ, so the title is
// what tells them apart. `/print/a` is stored first but listed second, so the order isn't that of
// insertion.
TEST_F(FixListPlacesTest, ContentDuplicatesListTitles)
{
    for (const auto* path : {"/print/a", "/a"}) {
        auto record = page(path, std::string("Copy of ") + path);
        record.contentHash = "same";
        crawl.page(record);
        crawl.issue(record.url, "Exact duplicate content", "warning");
    }
    expectLines(document(), {"**2 pages** have the same content:\n\n"
                             "- [ ] `/a` · title `Copy of /a`\n"
                             "- [ ] `/print/a` · title `Copy of /print/a`\n\n"});
}

TEST_F(FixListPlacesTest, FindingDetailsFollowTheirType)
{
    // Twelve images without alt text exceed the ten that one line names, so the line ends with
    // "and 2 more".
    auto gallery = page("/gallery");
    for (int index = 0; index < 12; ++index)
        gallery.images.push_back({crawl.address("/i" + std::to_string(index)), {}});
    crawl.page(gallery);
    crawl.issue(gallery.url, "Missing image alt attribute", "warning", "12 images");
    // Without a title, the main heading identifies the page. `/bare` below has neither, and its
    // line says so.
    auto untitled = page("/untitled", "");
    untitled.headings = {{1, "Big heading"}};
    crawl.page(untitled);
    crawl.issue(untitled.url, "Missing title", "warning");
    crawl.page(page("/bare", ""));
    crawl.issue(crawl.address("/bare"), "Missing title", "warning");
    // No page is stored for this address, so the hops come from the finding's text. Each hop is
    // shortened on its own: two become paths and the one on the other host stays whole.
    crawl.issue(crawl.address("/chain"), "Redirect chain", "warning",
                crawl.address("/chain") + " → " + crawl.address("/step") + " → https://other.test/end");
    crawl.issue(crawl.address("/near"), "Near-duplicate content", "warning", "Similar to " + crawl.address("/twin"));
    // The detail joins two sources here: "301" from the finding and the final address from the
    // stored page.
    auto moved = page("/moved");
    moved.finalURL = crawl.address("/final");
    crawl.page(moved);
    crawl.issue(moved.url, "Sitemap URL redirects", "warning", "301");
    // Nothing links here, which gives "not linked on this site". The image, script and stylesheet
    // cases that follow count the pages that load the file instead.
    crawl.issue(crawl.address("/lost"), "Client error", "critical", "HTTP 404");
    crawl.issue(crawl.address("/logo.png"), "Client error", "critical", "HTTP 410");
    crawl.link(crawl.address("/gallery"), crawl.address("/logo.png"), "image");
    crawl.link(crawl.address("/bare"), crawl.address("/logo.png"), "image");
    // A script and a stylesheet that pages load are used there, though no page links to them.
    crawl.issue(crawl.address("/jquery.js"), "Client error", "critical", "HTTP 404");
    crawl.link(crawl.address("/gallery"), crawl.address("/jquery.js"), "script");
    crawl.link(crawl.address("/bare"), crawl.address("/jquery.js"), "script");
    crawl.link(crawl.address("/untitled"), crawl.address("/jquery.js"), "script");
    crawl.issue(crawl.address("/site.css"), "Client error", "critical", "HTTP 404");
    // One page loads this file as a style and another links to it, so the two kinds are counted
    // separately: "used on 1 page, linked on 1 page".
    crawl.link(crawl.address("/gallery"), crawl.address("/site.css"), "style");
    crawl.link(crawl.address("/bare"), crawl.address("/site.css"), "link");
    // The address begins with the same characters as the site's origin but belongs to another
    // host, so it must not be shortened to a path.
    crawl.issue("https://example.com.evil.test/x", "Noindex", "warning", "noindex");

    const auto text = document();
    // Builds the expected line with `/i0` to `/i9`, the first ten images in page order.
    std::string many = "- [ ] `/gallery` · images ";
    for (int index = 0; index < 10; ++index)
        many += (index > 0 ? ", `/i" : "`/i") + std::to_string(index) + "`";
    expectLines(text, {many + " and 2 more\n", "- [ ] `/untitled` · main heading `Big heading`\n",
                       "- [ ] `/bare` · no main heading either\n",
                       "- [ ] `/chain` · goes through `/chain` → `/step` → `https://other.test/end`\n",
                       "- [ ] `/near` · similar to `/twin`\n", "- [ ] `/moved` · `301` · ends at `/final`\n",
                       "- [ ] `/logo.png` · `HTTP 410` · used on 2 pages\n",
                       "- [ ] `/lost` · `HTTP 404` · not linked on this site\n",
                       "- [ ] `/jquery.js` · `HTTP 404` · used on 3 pages\n",
                       "- [ ] `/site.css` · `HTTP 404` · used on 1 page, linked on 1 page\n",
                       "- [ ] `https://example.com.evil.test/x` · `noindex`\n"});
}

// The findings sit on the pages that use the image, but the list turns this round and groups them
// under the image, since one repair may settle several pages. The status in the heading comes from
// the image's own record, and an empty alt text is left out of its line.
TEST_F(FixListPlacesTest, BrokenImagesNameTheirPagesAndAltTexts)
{
    auto image = page("/missing.png");
    image.status = 404;
    image.contentType = "image/png";
    crawl.page(image);
    for (auto [path, alt] : std::vector<std::pair<const char*, const char*>>{{"/one", ""}, {"/two", "A shoe"}}) {
        crawl.page(page(path));
        crawl.link(crawl.address(path), image.url, "image", alt);
        crawl.issue(crawl.address(path), "Broken image reference", "critical");
    }
    expectLines(document(), {"**`/missing.png`** · HTTP 404. Used on 2 pages:\n\n"
                             "- [ ] `/one`\n"
                             "- [ ] `/two` · alt text `A shoe`\n\n"});
}

} // namespace
} // namespace talvix
