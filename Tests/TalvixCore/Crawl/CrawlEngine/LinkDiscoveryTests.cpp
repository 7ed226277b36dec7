/*
 * Feeds hand-made pages and link lists to discoverLinks and checks its two results: the links to
 * store, and the offers, which are addresses proposed for crawling with a depth and a source.
 * Nothing is fetched; the outcome depends on the page record, the links, the session settings and
 * the scope address. The helpers build a page and a session with usable defaults and flatten the
 * results to strings, so that a failing comparison shows order and content at once.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Crawl/CrawlEngine/LinkDiscovery.h"

namespace talvix {
namespace {

const URL scope = *URL::parse("https://www.site.test/");

// The defaults give a finished page without redirects at depth 2, so links found on it are
// expected at depth 3.
PageRecord donePage(const std::string& url = "https://www.site.test/a", int depth = 2)
{
    PageRecord page(url, depth);
    page.state = "done";
    page.finalURL = url;
    page.extras.emplace();
    return page;
}

CrawlSession sessionWith(const std::function<void(CrawlSettings&)>& adjust = {})
{
    CrawlSession session("S", "https://www.site.test/", Date(), CrawlState::running, CrawlSettings{});
    if (adjust) adjust(session.settings);
    return session;
}

// Flattens each offer to "url depth source", followed by the query variant prefix if there is one.
std::vector<std::string> offered(const DiscoveredLinks& discovered)
{
    std::vector<std::string> lines;
    for (const auto& offer : discovered.offers) {
        lines.push_back(offer.url + " " + std::to_string(offer.depth) + " " + toString(offer.source) +
                        (offer.variantPrefix ? " " + *offer.variantPrefix : ""));
    }
    return lines;
}

std::vector<std::string> storedKinds(const DiscoveredLinks& discovered)
{
    std::vector<std::string> lines;
    for (const auto& link : discovered.stored)
        lines.push_back(link.kind + " " + link.url);
    return lines;
}

TEST(LinkDiscoveryTest, SortsLinksByKindAndScope)
{
    // Of the three links to /b two share the anchor "B", which leaves two stored and one offered.
    // The image on cdn.other.test and the mailto address are neither stored nor offered, while
    // static.site.test counts as part of the site for a script.
    const std::vector<PageLink> links{
        {"https://www.site.test/b", "B", "link"},        {"https://www.site.test/b", "B again", "link"},
        {"https://www.site.test/b", "B", "link"},
        {"https://other.test/x", "Other", "link"},       {"https://www.site.test/img.png", "alt", "image"},
        {"https://cdn.other.test/pic.png", "", "image"}, {"https://static.site.test/app.js", "", "script"},
        {"https://www.site.test/de", "de", "hreflang"},  {"https://www.site.test/a", "", "canonical"},
        {"mailto:someone@site.test", "mail", "link"},  {"https://www.site.test/a", "Skip to content", "link"},
    };
    const auto discovered = discoverLinks(donePage(), links, sessionWith(), scope);
    // The external link comes last although it is fourth in the input. The hreflang target is
    // stored but not offered.
    EXPECT_EQ(storedKinds(discovered), (std::vector<std::string>{
                                           "link https://www.site.test/b",
                                           "link https://www.site.test/b",
                                           "image https://www.site.test/img.png",
                                           "script https://static.site.test/app.js",
                                           "hreflang https://www.site.test/de",
                                           "canonical https://www.site.test/a",
                                           "link https://www.site.test/a",
                                           "external https://other.test/x",
                                       }));
    // A repeated address is offered once; a repeated link (same target, anchor and kind) stored once.
    EXPECT_EQ(offered(discovered), (std::vector<std::string>{
                                       "https://www.site.test/b 3 link",
                                       "https://www.site.test/img.png 3 resource",
                                       "https://static.site.test/app.js 3 resource",
                                       "https://www.site.test/a 3 link",
                                   }));
    // The page's outlinks (the request log's "Links") leave out its link to itself.
    EXPECT_EQ(discovered.outbound, 1);
    EXPECT_EQ(discovered.externalCount, 1);
}

TEST(LinkDiscoveryTest, NofollowListModeAndSkipsStopOnlyHyperlinks)
{
    // The fourth field marks a single link as nofollow, so /sponsored is missing from the offers
    // even when the page itself carries no directive.
    const std::vector<PageLink> links{
        {"https://www.site.test/sponsored", "ad", "link", true, "sponsored"},
        {"https://www.site.test/plain", "plain", "link"},
        {"https://www.site.test/private/x", "private", "link"},
        {"https://www.site.test/img.png", "", "image"},
    };
    auto page = donePage();
    const auto excluded = sessionWith([](CrawlSettings& s) { s.excludePatterns = {"/private/*"}; });
    EXPECT_EQ(
        offered(discoverLinks(page, links, excluded, scope)),
        (std::vector<std::string>{"https://www.site.test/plain 3 link", "https://www.site.test/img.png 3 resource"}));

    // A nofollow on the page holds back its hyperlinks, but the image is still offered as a
    // resource.
    page.robots = {"noindex", "nofollow"};
    EXPECT_EQ(offered(discoverLinks(page, links, sessionWith(), scope)),
              (std::vector<std::string>{"https://www.site.test/img.png 3 resource"}));
    page.robots = {"none"};
    EXPECT_EQ(discoverLinks(page, links, sessionWith(), scope).offers.size(), 3u);

    auto list = sessionWith();
    list.listMode = true;
    const auto listed = discoverLinks(donePage(), links, list, scope);
    EXPECT_EQ(offered(listed), (std::vector<std::string>{"https://www.site.test/img.png 3 resource"}));
    // The three hyperlinks within the site are counted although list mode offers none of them.
    EXPECT_EQ(listed.outbound, 3);
}

TEST(LinkDiscoveryTest, RedirectTargetComesFirstAtThePagesOwnDepth)
{
    // The target keeps the page's depth of 1 instead of getting 2, as a redirect is not one link
    // further from the start.
    auto page = donePage("http://www.site.test/old", 1);
    page.redirects = {"https://www.site.test/new?ref=1"};
    page.finalURL = "https://www.site.test/new?ref=1";
    const auto discovered = discoverLinks(page, {}, sessionWith(), scope);
    EXPECT_EQ(offered(discovered), (std::vector<std::string>{"https://www.site.test/new?ref=1 1 link"}));

    // The redirect is still in the record, but a page in state error offers nothing.
    page.state = "error";
    EXPECT_TRUE(discoverLinks(page, {}, sessionWith(), scope).offers.empty());
}

TEST(LinkDiscoveryTest, SitemapOnlyPagesOfferAtMinusOneAndQueriesCarryTheirPrefix)
{
    // A page at depth -1 hands -1 on to its links instead of 0. The prefix is the address up to
    // and including the question mark, so it is the same for each variant of /shop.
    const auto discovered =
        discoverLinks(donePage("https://www.site.test/a", -1),
                      {{"https://www.site.test/shop?colour=red", "red", "link"}}, sessionWith(), scope);
    EXPECT_EQ(offered(discovered),
              (std::vector<std::string>{"https://www.site.test/shop?colour=red -1 link https://www.site.test/shop?"}));
    EXPECT_EQ(queryVariantPrefix("https://www.site.test/shop?"), "https://www.site.test/shop?");
    EXPECT_EQ(queryVariantPrefix("https://www.site.test/shop/"), std::nullopt);
}

TEST(LinkDiscoveryTest, ResourcesFollowTheirSettingAndSubdomainsOfTheSite)
{
    // Both addresses are on the same subdomain, yet the stylesheet is taken as a resource of the
    // site and the hyperlink as external.
    const std::vector<PageLink> links{
        {"https://assets.site.test/site.css", "", "style"},
        {"https://assets.site.test/page", "", "link"},
    };
    const auto withResources = discoverLinks(donePage(), links, sessionWith(), scope);
    EXPECT_EQ(storedKinds(withResources), (std::vector<std::string>{"style https://assets.site.test/site.css",
                                                                    "external https://assets.site.test/page"}));

    const auto without =
        discoverLinks(donePage(), links, sessionWith([](CrawlSettings& s) { s.checkResources = false; }), scope);
    // Switching resources off keeps the stylesheet out of storage as well; the external link is
    // unaffected.
    EXPECT_EQ(storedKinds(without), (std::vector<std::string>{"external https://assets.site.test/page"}));
}

} // namespace
} // namespace talvix
