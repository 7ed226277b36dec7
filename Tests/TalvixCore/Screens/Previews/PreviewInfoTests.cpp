/*
 * Checks how a crawled page becomes the data of its search and social previews, and how preview
 * texts are made to fit. Each PreviewInfo case builds a page record, constructs the info from it
 * and reads the fields that were chosen: a tag if there is one, otherwise something from the page
 * or its address. The address used is the final one, after redirects. The Fit tests call the free
 * functions for cutting lines, pill titles and image placeholders directly.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Analysis/Analyzer/SEOText.h"
#include "TalvixCore/Screens/Previews/PreviewInfo.h"

namespace talvix {
namespace {

// With `extras` false the record has no extras at all, which differs from extras with no tags; a
// test that sets a favicon afterwards needs them present. The final address starts out equal to
// the requested one, so a redirect has to be set by hand.
PageRecord record(std::string url, std::map<std::string, std::string> tags = {}, bool extras = true)
{
    PageRecord page(std::move(url), 0);
    page.finalURL = page.url;
    page.title = "Page title";
    page.description = "Page description";
    if (extras) {
        PageExtras made;
        made.openGraph = std::move(tags);
        page.extras = made;
    }
    return page;
}

TEST(PreviewInfo, FallBacks)
{
    // With no tags to go by, the site name is the host without "www", while the favicon address
    // keeps the full host and points at the root, not at the page's folder.
    const PreviewInfo bare(record("https://www.example.com/a/", {}, false));
    EXPECT_EQ(bare.ogTitle, "Page title");
    EXPECT_EQ(bare.ogDescription, "Page description");
    EXPECT_EQ(bare.siteName, "example.com");
    EXPECT_EQ(bare.imageURL, std::nullopt);
    EXPECT_EQ(bare.faviconURL, "https://www.example.com/favicon.ico");
    EXPECT_EQ(bare.cardType, "summary");

    // The relative image resolves against the page's folder: from /b/c.html, "../img/x.png" climbs
    // out of /b/ and gives /img/x.png. A twitter title stands in for the missing og:title but
    // leaves `title` alone.
    const PreviewInfo twitter(record("https://example.com/b/c.html",
                                     {{"twitter:title", "T"}, {"og:image", "../img/x.png"}, {"og:site_name", "Ex"}}));
    EXPECT_EQ(twitter.ogTitle, "T");
    EXPECT_EQ(twitter.title, "Page title");
    EXPECT_EQ(twitter.imageURL, "https://example.com/img/x.png");
    EXPECT_EQ(twitter.siteName, "Ex");
    EXPECT_EQ(twitter.cardType, "summary_large_image");

    // Only the first image tag is tried: an inline picture gives none.
    const PreviewInfo inline_(record("https://example.com/", {{"og:image", "data:image/png;base64,AA"},
                                                               {"twitter:image", "https://example.com/t.png"}}));
    EXPECT_EQ(inline_.imageURL, std::nullopt);
    // The card type follows the image that could be used, not the mere presence of an image tag.
    EXPECT_EQ(inline_.cardType, "summary");

    auto redirected = record("https://example.com/old");
    redirected.finalURL = "https://example.com/new?x=1";
    redirected.extras->favicon = "https://cdn.example.com/icon.svg";
    const PreviewInfo moved(redirected);
    EXPECT_EQ(moved.url, "https://example.com/new?x=1");
    // The breadcrumb leaves out the query, though `url` above keeps it.
    EXPECT_EQ(moved.breadcrumb(), "https://example.com \u203A new");
    EXPECT_EQ(moved.faviconURL, "https://cdn.example.com/icon.svg");

    // The default favicon is derived from the site's address, so text that is no address gives
    // none.
    EXPECT_EQ(PreviewInfo(record("not an address")).faviconURL, std::nullopt);
}

TEST(PreviewInfo, SitesDropOnlyWholeWWWLabelsAndKeepTheirPort)
{
    struct Case {
        const char* url;
        const char* host;
    };
    for (const auto& item : {Case{"https://www.example.com/", "example.com"},
                             Case{"https://shop.www.example.com/", "shop.example.com"},
                             Case{"https://newww.example.com/", "newww.example.com"},
                             Case{"https://EXAMPLE.com/", "EXAMPLE.com"}, Case{"www.example.com/page", "example.com/page"},
                             // Another port is another site, named as the quit dialog and the tips name it.
                             Case{"http://127.0.0.1:8741/3.11/", "127.0.0.1:8741"},
                             Case{"https://www.example.com:8443/", "example.com:8443"},
                             Case{"http://example.com:80/", "example.com"}, Case{"https://example.com:443/", "example.com"}}) {
        const PreviewInfo info(record(item.url, {}, false));
        EXPECT_EQ(info.host(), item.host) << item.url;
        EXPECT_EQ(info.siteName, item.host) << item.url;
    }
}

TEST(PreviewInfo, Breadcrumbs)
{
    struct Case {
        const char* url;
        const char* crumb;
    };
    // Unlike the host, the breadcrumb keeps "www" and the scheme. Path segments are
    // percent-decoded, so "a%20b" reads "a b"; the trailing slash, query and fragment add no
    // crumb. Text that is no address comes back unchanged.
    for (const auto& item : {Case{"https://www.example.com/", "https://www.example.com"},
                             Case{"https://example.com/a%20b/c/?q=1#f", "https://example.com \u203A a b \u203A c"},
                             Case{"no address", "no address"},
                             // Another port is another site, and the line says which.
                             Case{"http://127.0.0.1:8742/shop/shoes", "http://127.0.0.1:8742 \u203A shop \u203A shoes"},
                             Case{"https://example.com:443/a", "https://example.com \u203A a"}}) {
        EXPECT_EQ(PreviewInfo(record(item.url)).breadcrumb(), item.crumb) << item.url;
    }
}

TEST(Fit, LinesAreCutToTheirPixelWidth)
{
    EXPECT_EQ(previews::fitLine("Short", 20, 600), "Short");
    const std::string longTitle(80, 'W');
    const auto cut = previews::fitLine(longTitle, 20, 600);
    ASSERT_TRUE(cut.ends_with(" ..."));
    EXPECT_LE(SEOText::pixelWidth(cut, 20), 600);
    // Proves that the cut is the longest possible: the ending takes 4 characters, so cut.size() -
    // 4 letters were kept, and one more would pass 600 pixels.
    EXPECT_GT(SEOText::pixelWidth(std::string(cut.size() - 4 + 1, 'W') + " ...", 20), 600);
    EXPECT_EQ(previews::fitLine("Anything", 20, 1), " ...");
    // A cut after a blank leaves no blank before the ellipsis.
    const auto spaced = previews::fitLine("aaaa bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", 20, SEOText::pixelWidth("aaaa b ...", 20) - 0.01);
    // The width is a hundredth of a pixel short of holding the "b", so the cut falls right after
    // the blank.
    EXPECT_EQ(spaced, "aaaa ...");
}

TEST(Fit, PillTitles)
{
    const std::string sixty(60, 'x');
    EXPECT_EQ(previews::pillTitle(sixty), sixty);
    // The first 60 characters are 59 letters and a blank; the blank is dropped before the
    // ellipsis. The ellipsis comes on top of the limit, so the next case returns 61 characters.
    EXPECT_EQ(previews::pillTitle(std::string(59, 'x') + "  tail"), std::string(59, 'x') + "\u2026");
    EXPECT_EQ(previews::pillTitle(sixty + "y"), sixty + "\u2026");
}

TEST(Fit, ImagePlaceholders)
{
    // The first argument decides alone when it is false; the second matters only once there is an
    // image to load.
    EXPECT_EQ(previews::imagePlaceholder(false, false), "No og:image");
    EXPECT_EQ(previews::imagePlaceholder(false, true), "No og:image");
    EXPECT_EQ(previews::imagePlaceholder(true, false), "Loading image\u2026");
    EXPECT_EQ(previews::imagePlaceholder(true, true), "The image didn\u2019t load");
}

} // namespace
} // namespace talvix
