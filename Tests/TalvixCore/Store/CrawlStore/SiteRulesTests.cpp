/*
 * Saves small sets of linked pages in an in-memory store, calls finalize() and checks the findings
 * that depend on more than one page: duplicates, link targets, hreflang and canonical relations,
 * orphans and similar content. The fixture saves the session before each test; the tests then
 * store pages, with links and page issues where needed, and finalize() has to come after them
 * because it compares what is stored. Some tests call finalize() twice to show that a new run
 * replaces the earlier findings.
 */
#include <gtest/gtest.h>

#include "StoreFixtures.h"

namespace talvix {
namespace {

using test::Rows;
using test::session;

const std::string seed = "https://a.test/";

// Looks at one issue type at a time, so a test need not list the other findings that finalize()
// makes for the same pages.
Rows findingsOf(CrawlStore& store, const std::string& type)
{
    return store.rows("SELECT url,severity,evidence FROM issues WHERE session=? AND type=? ORDER BY url",
                      {session, type});
}

PageRecord withStatus(PageRecord page, int status)
{
    page.status = status;
    return page;
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty database that
// holds just this session.
class SiteRules : public ::testing::Test {
protected:
    void SetUp() override { store.saveSession(test::makeSession(session, seed)); }
    CrawlStore store{":memory:"};
};

TEST_F(SiteRules, DuplicateValuesAmongSuccessfulPages)
{
    test::storePage(store, test::htmlPage("https://a.test/1", "Same"));
    test::storePage(store, test::htmlPage("https://a.test/2", "Same"));
    // Two empty titles are not duplicates of each other.
    test::storePage(store, test::htmlPage("https://a.test/3", ""));
    test::storePage(store, test::htmlPage("https://a.test/4", ""));
    // Shares the title but answers 404, so it neither gets the finding nor counts towards it.
    test::storePage(store, withStatus(test::htmlPage("https://a.test/5", "Same"), 404));
    store.finalize(session, seed);
    EXPECT_EQ(findingsOf(store, "Duplicate title"),
              (Rows{{"https://a.test/1", "warning", "Same"}, {"https://a.test/2", "warning", "Same"}}));
}

TEST_F(SiteRules, LinkOutcomes)
{
    const std::string source = "https://a.test/src";
    // A page gets one finding per type, however many links cause it. The three broken links become
    // "b500 and 2 more": the example is the first address alphabetically, although x404 is linked
    // first. The missing image is counted under its own type and not among the links.
    test::storePage(store, test::htmlPage(source),
                    {PageLink("https://a.test/x404", "", "link"), PageLink("https://a.test/b500", "", "link"),
                     PageLink("https://a.test/c410", "", "link"), PageLink("https://a.test/moved", "", "link"),
                     PageLink("https://a.test/gone.png", "", "image"), PageLink("https://a.test/loop", "", "image")});
    test::storePage(store, withStatus(test::htmlPage("https://a.test/x404"), 404));
    test::storePage(store, withStatus(test::htmlPage("https://a.test/b500"), 500));
    test::storePage(store, withStatus(test::htmlPage("https://a.test/c410"), 410));
    test::storePage(store, withStatus(test::htmlPage("https://a.test/gone.png"), 404));
    // The target is known as a redirect by its stored Redirect issue; no redirect status is set on
    // the page here.
    test::storePage(store, test::htmlPage("https://a.test/moved"), {},
                    {test::issue("https://a.test/moved", "Redirect", Severity::info)});
    // Linked as an image and marked with a different issue, so it shows up neither as a redirected
    // link nor as a broken image.
    test::storePage(store, test::htmlPage("https://a.test/loop"), {},
                    {test::issue("https://a.test/loop", "Redirect loop", Severity::critical)});
    // A redirected source reports none of them.
    auto redirected = test::htmlPage("https://a.test/old");
    redirected.redirects = {"https://a.test/src"};
    test::storePage(store, redirected, {PageLink("https://a.test/x404", "", "link")});
    store.finalize(session, seed);
    EXPECT_EQ(findingsOf(store, "Broken internal link"),
              (Rows{{source, "critical", "https://a.test/b500 and 2 more"}}));
    EXPECT_EQ(findingsOf(store, "Broken image reference"), (Rows{{source, "warning", "https://a.test/gone.png"}}));
    EXPECT_EQ(findingsOf(store, "Redirected internal link"), (Rows{{source, "info", "https://a.test/moved"}}));
}

TEST_F(SiteRules, HreflangAndCanonicalRules)
{
    const std::string a = "https://a.test/a", b = "https://a.test/b", c = "https://a.test/c", r = "https://a.test/r";
    // b has no hreflang link back to a, so a is reported for it. r has none either, but since it
    // answers 301 it is reported as a redirect and not as a missing return link.
    test::storePage(store, test::htmlPage(a), {PageLink(b, "de", "hreflang"), PageLink(r, "fr", "hreflang")});
    test::storePage(store, test::htmlPage(b), {PageLink(c, "", "canonical")});
    test::storePage(store, withStatus(test::htmlPage(r), 301));
    // c names itself and r as canonical. The link to itself is ignored: it does not make c a page
    // whose canonical is noindex, and the chain from b continues to r, giving "c → r".
    test::storePage(store, test::htmlPage(c), {PageLink(c, "", "canonical"), PageLink(r, "", "canonical")},
                    {test::issue(c, "Noindex", Severity::warning, "noindex")});
    // Starts a second chain, n to b to c. The evidence shows the next two steps, so it ends at c
    // although c leads on to r.
    test::storePage(store, test::htmlPage("https://a.test/n"), {PageLink(b, "", "canonical")});
    store.finalize(session, seed);
    EXPECT_EQ(findingsOf(store, "hreflang missing return link"), (Rows{{a, "warning", b + " (de)"}}));
    EXPECT_EQ(findingsOf(store, "hreflang to redirect or error"), (Rows{{a, "warning", r + " \u00B7 HTTP 301"}}));
    EXPECT_EQ(findingsOf(store, "Canonical to redirect or error"), (Rows{{c, "warning", r + " \u00B7 HTTP 301"}}));
    EXPECT_EQ(findingsOf(store, "Canonical chain"),
              (Rows{{b, "warning", c + " \u2192 " + r}, {"https://a.test/n", "warning", b + " \u2192 " + c}}));
    EXPECT_EQ(findingsOf(store, "Canonical to noindex page"), (Rows{{b, "warning", c + " \u00B7 noindex"}}));
}

TEST_F(SiteRules, GenericAnchorsAndOrphans)
{
    // Anchor text is compared without outer spaces and letter case, but as a whole: " Click Here "
    // and "more" are generic, "click here now" is not. The evidence quotes the text as stored,
    // spaces included. The canonical link to lonely is no hyperlink, so that page stays an orphan.
    // The seed itself has no incoming links and is not reported.
    test::storePage(store, test::htmlPage(seed, "", 0),
                    {PageLink("https://a.test/x", " Click Here ", "link"), PageLink("https://a.test/y", "more", "link"),
                     PageLink("https://a.test/z", "click here now", "link"),
                     PageLink("https://a.test/lonely", "", "canonical")});
    test::storePage(store, test::htmlPage("https://a.test/x"), {PageLink("https://a.test/y", "Read more", "link")});
    test::storePage(store, test::htmlPage("https://a.test/lonely"));
    // Listed only by the sitemap, with a "Skip to content" link to itself: still no way in.
    test::storePage(store, test::htmlPage("https://a.test/skips"),
                    {PageLink("https://a.test/skips", "Skip to content", "link")});
    store.finalize(session, seed);
    EXPECT_EQ(findingsOf(store, "Generic anchor text"),
              (Rows{{seed, "info", "2 links, e.g. \u201C Click Here \u201D \u2192 https://a.test/x"},
                    {"https://a.test/x", "info", "1 link, e.g. \u201CRead more\u201D \u2192 https://a.test/y"}}));
    EXPECT_EQ(findingsOf(store, "No discovered incoming links"),
              (Rows{{"https://a.test/lonely", "info", "0 discovered incoming HTML hyperlinks"},
                    {"https://a.test/skips", "info", "0 discovered incoming HTML hyperlinks"}}));

    // A list crawl forgets the orphans of an earlier run.
    auto list = test::makeSession(session, seed);
    // Saving under the same id changes the existing session to list mode, so the second finalize()
    // works on the same pages and must remove the two findings above.
    list.listMode = true;
    store.saveSession(list);
    store.finalize(session, seed);
    EXPECT_TRUE(findingsOf(store, "No discovered incoming links").empty());
}

// Builds a page with a chosen fingerprint, content hash and word count. The default of 80 words is
// enough for the comparison, so tests set the count only to fall below the minimum.
PageRecord fingerprinted(const std::string& url, std::uint64_t simhash, const std::string& hash,
                         std::int64_t words = 80)
{
    auto page = test::htmlPage(url);
    page.wordCount = words;
    page.contentHash = hash;
    PageExtras extras;
    extras.simhash = simhash;
    page.extras = extras;
    return page;
}

TEST_F(SiteRules, NearDuplicatesByFingerprintDistance)
{
    // The top bit is set, so the value also exceeds the largest signed 64-bit integer.
    const std::uint64_t base = 0xF0F0'1234'ABCD'0001ULL;
    test::storePage(store, fingerprinted("https://a.test/1", base, "h1"));
    // Flips the three lowest bits: the last hex digit goes from 0001 to 0110. A distance of 3
    // still counts as similar, while 4, on the next page, does not. That next page is also 3 + 4 =
    // 7 bits away from this one, so it matches nothing.
    test::storePage(store, fingerprinted("https://a.test/2", base ^ 0b111, "h2"));                    // 3 bits
    test::storePage(store, fingerprinted("https://a.test/3", base ^ 0xF000'0000'0000'0000ULL, "h3")); // 4 bits
    test::storePage(store, fingerprinted("https://a.test/4", base, "h1"));     // exact duplicate of 1
    test::storePage(store, fingerprinted("https://a.test/5", base, "h5", 49)); // too short
    test::storePage(store, fingerprinted("https://a.test/6", 0, "h6"));        // no fingerprint
    store.finalize(session, seed);
    const auto found = findingsOf(store, "Near-duplicate content");
    // Stops the test here if rows are missing, because the lines below index into the result.
    ASSERT_EQ(found.size(), 3u);
    // Page 4 has the same fingerprint and would be the closest match, but its content hash is
    // equal too, so it is passed over as an exact duplicate and page 2 is named. For the same
    // reason page 4 names page 2 and not page 1.
    EXPECT_EQ(found[0], (std::vector<std::string>{"https://a.test/1", "warning", "Similar to https://a.test/2"}));
    EXPECT_EQ(found[1], (std::vector<std::string>{"https://a.test/2", "warning", "Similar to https://a.test/1"}));
    EXPECT_EQ(found[2], (std::vector<std::string>{"https://a.test/4", "warning", "Similar to https://a.test/2"}));
    // A 64-bit fingerprint above 2^53 survives storage exactly: the rule decodes it in C++.
    const auto rerun = store.rows("SELECT url,evidence FROM issues WHERE type='Near-duplicate content' ORDER BY url");
    // Running the rules again must give the same rows, neither doubled nor changed.
    store.finalize(session, seed);
    EXPECT_EQ(store.rows("SELECT url,evidence FROM issues WHERE type='Near-duplicate content' ORDER BY url"), rerun);
}

} // namespace
} // namespace talvix
