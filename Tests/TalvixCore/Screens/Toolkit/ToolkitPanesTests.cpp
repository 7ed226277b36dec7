/*
 * Checks the texts and decisions behind the toolkit's four panes: llms.txt, sitemap, robots.txt
 * and redirects. The functions get their pages, typed text or results as arguments, and those that
 * print counts also get a locale, so no screen or network is needed. In the robots pane typed
 * lines become URLs, the tester applies the rules to them, and the cards group its answers by the
 * line that blocks. In the redirect pane a parsed map explains its skipped and merged lines, while
 * finished results give the rows, counts and filters.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Toolkit/LLMSPane.h"
#include "TalvixCore/Screens/Toolkit/RedirectPane.h"
#include "TalvixCore/Screens/Toolkit/RobotsPane.h"
#include "TalvixCore/Screens/Toolkit/SitemapPane.h"
#include "TalvixCore/Screens/Toolkit/ToolkitScreen.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {
namespace {

using test::englishLocale;

// The address is kept as text and not parsed, so a case can pass one that is no address at all.
IndexablePage page(const std::string& url, std::string title = "", std::string description = "")
{
    return IndexablePage{url, std::move(title), std::move(description), 0, ""};
}

// For addresses that must parse: value() throws when the normalizer returns nothing, so a mistyped
// literal ends the test at once.
URL address(const std::string& text)
{
    return URLNormalizer::normalize(text).value();
}

TEST(ToolkitScreenTest, TabKeysAndTheCountLine)
{
    // Keys match exactly. An empty key and "Sitemap" with a capital both fall back to the llms
    // pane.
    const std::vector<std::pair<std::string, Toolkit::Pane>> keys = {
        {"llms", Toolkit::Pane::llms},           {"sitemap", Toolkit::Pane::sitemap}, {"robots", Toolkit::Pane::robots},
        {"redirects", Toolkit::Pane::redirects}, {"", Toolkit::Pane::llms},           {"Sitemap", Toolkit::Pane::llms},
    };
    for (const auto& [key, pane] : keys)
        EXPECT_EQ(Toolkit::paneFor(key), pane) << key;
    EXPECT_EQ(Toolkit::tabTitle(Toolkit::Pane::redirects), "Redirect map");
    // Zero takes the plural; only 1 takes the singular.
    EXPECT_EQ(Toolkit::countLine(0, englishLocale()), "0 indexable pages to work from");
    EXPECT_EQ(Toolkit::countLine(1, englishLocale()), "1 indexable page to work from");
    EXPECT_EQ(Toolkit::countLine(1200, englishLocale()), "1,200 indexable pages to work from");
}

TEST(LLMSPaneTest, PrefillTakesTheSiteNameElseTheHomePageElseTheHost)
{
    struct Case {
        const char* name;
        std::vector<IndexablePage> pages;
        std::optional<std::string> seed;
        Toolkit::LLMSPane::Prefill prefill;
    };
    const std::vector<Case> cases = {
        {"site name from the titles",
         {page("https://a.test/x", "X | Acme"), page("https://a.test/", "Home | Acme", "We sell."),
          page("https://a.test/y", "Y | Acme")},
         "https://a.test/",
         {"Acme", "We sell."}},
        {"home page title without a shared name",
         {page("https://a.test/deep/page", "Deep", "Deep text"), page("https://a.test", "Welcome", "Home text")},
         "https://a.test/",
         {"Welcome", "Home text"}},
        {"first page when none is at the root",
         {page("https://a.test/deep/page", "Deep", "Deep text"), page("https://a.test/other", "Other")},
         std::nullopt,
         {"Deep", "Deep text"}},
        {"an empty home title stays empty", {page("https://a.test/", "", "")}, "https://a.test/", {"", ""}},
        {"addresses that do not parse are skipped",
         {page("not an address", "Broken", "no"), page("https://a.test/", "Root", "yes")},
         std::nullopt,
         {"Root", "yes"}},
        {"no pages: the start address's host", {}, "https://shop.example:8443/start", {"shop.example", ""}},
        {"no pages and no crawl", {}, std::nullopt, {"", ""}},
        {"no pages and a seed that is no address", {}, "shop example", {"", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Toolkit::LLMSPane::prefill(c.pages, c.seed), c.prefill) << c.name;
}

TEST(LLMSPaneTest, NotesCountPagesLinesAndBytes)
{
    EXPECT_EQ(Toolkit::LLMSPane::builtFromNote(1, englishLocale()),
              "Built from 1 indexable page, shallowest first. Upload the file to the site\u2019s root as /llms.txt.");
    // The first 28 characters end right after "pages", so this checks the plural for zero and
    // nothing behind it.
    EXPECT_EQ(Toolkit::LLMSPane::builtFromNote(0, englishLocale()).substr(0, 28), "Built from 0 indexable pages");
    // An empty text has 0 lines, not one empty line.
    EXPECT_EQ(Toolkit::LLMSPane::previewNote("", englishLocale()), "0 lines \u00B7 0 bytes");
    EXPECT_EQ(Toolkit::LLMSPane::previewNote("# A\n", englishLocale()), "1 lines \u00B7 4 bytes");
    // Blank lines count as bytes but not as lines: three lines of 3 characters make 9, and the
    // four line breaks bring it to 13.
    EXPECT_EQ(Toolkit::LLMSPane::previewNote("# A\n\n> b\n\n- c", englishLocale()), "3 lines \u00B7 13 bytes");
    // Larger sizes are given in whole kilobytes, so 1,500 bytes read "2 KB". A text without a line
    // break is still one line.
    EXPECT_EQ(Toolkit::LLMSPane::previewNote(std::string(1500, 'x'), englishLocale()), "1 lines \u00B7 2 KB");
}

TEST(SitemapPaneTest, PlanFollowsThePageCount)
{
    using Plan = Toolkit::SitemapPane::Plan;
    // A sitemap file may hold 50,000 URLs. One more needs a second file and with it an index, so
    // 50,001 URLs give 2 sitemaps and 3 files to save, and 500,000 give 10 and 11. The preview
    // holds 58 URLs and says it is cut short from the 59th on. In these rows the last flag is off
    // only for an empty site, and the one before it is on as long as a single file is enough.
    const std::vector<Plan> plans = {
        {0, 1, 1, false, std::nullopt, "Save sitemap.xml\u2026", true, false},
        {58, 1, 1, false, std::nullopt, "Save sitemap.xml\u2026", true, true},
        {59, 1, 1, false, "Showing the first 58 URLs", "Save sitemap.xml\u2026", true, true},
        {50'000, 1, 1, false, "Showing the first 58 URLs", "Save sitemap.xml\u2026", true, true},
        {50'001, 2, 3, true, "Showing the start of sitemap-1.xml", "Save 3 files\u2026", false, true},
        {500'000, 10, 11, true, "Showing the start of sitemap-1.xml", "Save 11 files\u2026", false, true},
    };
    for (const auto& expected : plans)
        EXPECT_EQ(Toolkit::SitemapPane::plan(expected.urls), expected) << expected.urls;
    // The number is that of the sitemap files alone; the index is named separately and not counted
    // in it.
    EXPECT_EQ(Toolkit::SitemapPane::folderMessage(2), "Choose a folder for 2 sitemap files and sitemap-index.xml.");
}

TEST(SitemapPaneTest, TheIndexNeedsAnAbsoluteBase)
{
    // File names are appended to the base, so it must be http or https with a host and end in its
    // path. After "?v=1" or "#top" an appended name would become part of the query or fragment.
    // Spaces around the base and capitals in the scheme do no harm.
    const std::vector<std::pair<std::string, bool>> bases = {
        {"https://example.com/", true},
        {"http://example.com/sitemaps", true},
        {" https://example.com/a/ ", true},
        {"HTTPS://Example.com/", true},
        {"", false},
        {"/", false},
        {"example.com/", false},
        {"ftp://example.com/", false},
        {"https://", false},
        {"https://example.com/?v=1", false},
        {"https://example.com/#top", false},
        {"mailto:someone@example.com", false},
    };
    for (const auto& [base, usable] : bases)
        EXPECT_EQ(Toolkit::SitemapPane::isUsableBase(base), usable) << "\"" << base << "\"";

    // The missing slash is added between folder and file name, and numbering starts at 1. The next
    // check has a base that ends in a slash already, and no second one appears.
    EXPECT_EQ(Toolkit::SitemapPane::locations("https://example.com/files", 2),
              (std::vector<std::string>{"https://example.com/files/sitemap-1.xml",
                                        "https://example.com/files/sitemap-2.xml"}));
    EXPECT_EQ(Toolkit::SitemapPane::locations("https://example.com/", 1),
              std::vector<std::string>{"https://example.com/sitemap-1.xml"});
    // Scheme, host and port are kept, while path and query are dropped: the prefill is the root of
    // the site that was crawled.
    EXPECT_EQ(Toolkit::SitemapPane::basePrefill("https://shop.example:8443/start?x=1"), "https://shop.example:8443/");
    EXPECT_EQ(Toolkit::SitemapPane::basePrefill("https://shop.example/"), "https://shop.example/");
    // A seed that does not parse gives no prefill, the same as no crawl at all.
    EXPECT_EQ(Toolkit::SitemapPane::basePrefill("shop example"), std::nullopt);
    EXPECT_EQ(Toolkit::SitemapPane::basePrefill(std::nullopt), std::nullopt);
}

TEST(RobotsPaneTest, SampleTakesOnePagePerSection)
{
    const auto urls = [](std::initializer_list<const char*> paths) {
        std::vector<IndexablePage> pages;
        for (const char* path : paths)
            pages.push_back(page(std::string("https://a.test") + path));
        return pages;
    };
    // The section is the first folder of the path. "/" and "/about" both lie at the top level, so
    // only the first of them is taken, and "/blog/b" gives way to "/blog/a".
    EXPECT_EQ(Toolkit::RobotsPane::sampleURLs(urls({"/", "/about", "/blog/a", "/blog/b", "/shop/x"}), std::nullopt),
              "https://a.test/\nhttps://a.test/blog/a\nhttps://a.test/shop/x");
    std::vector<IndexablePage> twenty;
    std::string firstEight;
    for (int index = 0; index < 20; ++index) {
        twenty.push_back(page("https://a.test/s" + std::to_string(index) + "/p"));
        // Line breaks go between the addresses only, as the sample ends without one. Twenty
        // sections are offered and the first eight are kept, in page order.
        if (index < 8) firstEight += (index ? "\n" : "") + twenty.back().url;
    }
    EXPECT_EQ(Toolkit::RobotsPane::sampleURLs(twenty, std::nullopt), firstEight);
    // With no pages to choose from, the start address is the sample.
    EXPECT_EQ(Toolkit::RobotsPane::sampleURLs({}, "https://a.test/start"), "https://a.test/start");
    // A page whose address does not parse is left out, and without a start address nothing
    // remains.
    EXPECT_EQ(Toolkit::RobotsPane::sampleURLs({page("not an address")}, std::nullopt), "");

    const auto& agents = Toolkit::RobotsPane::allAgents();
    // The verdict texts in the card cases below say "of 14", so they must change together with
    // this list.
    ASSERT_EQ(agents.size(), 14u);
    EXPECT_EQ(agents.front(), "Googlebot");
    EXPECT_EQ(agents[2], "GPTBot");
    EXPECT_EQ(agents.back(), "Meta-ExternalAgent");
    // The result follows the pane's own list, not the order given, and names that are not on the
    // list drop out.
    EXPECT_EQ(Toolkit::RobotsPane::inListOrder({"CCBot", "Googlebot", "Unknown"}),
              (std::vector<std::string>{"Googlebot", "CCBot"}));
}

TEST(RobotsPaneTest, CardsGroupTheBlockingLines)
{
    struct Case {
        const char* name;
        const char* robots;
        const char* url;
        std::vector<std::string> agents;
        const char* verdict;
        std::vector<std::string> groupLines;
    };
    const auto& all = Toolkit::RobotsPane::allAgents();
    const std::vector<Case> cases = {
        {"nothing stored", "", "https://a.test/x", all, "Allowed for all", {}},
        {"one crawler's group",
         "User-agent: GPTBot\nDisallow: /private/\n",
         "https://a.test/private/x",
         all,
         "1 of 14 blocked",
         {"\u201CDisallow: /private/\u201D blocks GPTBot"}},
        {"one line for two crawlers",
         "User-agent: GPTBot\nUser-agent: CCBot\nDisallow: /p\n",
         "https://a.test/p",
         all,
         "2 of 14 blocked",
         {"\u201CDisallow: /p\u201D blocks GPTBot, CCBot"}},
        {"two lines in rule order",
         "User-agent: GPTBot\nDisallow: /a\nUser-agent: CCBot\nDisallow: /*b\n",
         "https://a.test/ab",
         all,
         "2 of 14 blocked",
         {"\u201CDisallow: /*b\u201D blocks CCBot", "\u201CDisallow: /a\u201D blocks GPTBot"}},
        {"robots.txt itself", "User-agent: *\nDisallow: /\n", "https://a.test/robots.txt", all, "Allowed for all", {}},
        {"no crawler chosen", "User-agent: *\nDisallow: /\n", "https://a.test/x", {}, "Allowed for all", {}},
    };
    for (const auto& c : cases) {
        // The same list goes to the tester and to cards, so each card can be matched with the
        // answers for its address.
        const std::vector<URL> urls = {address(c.url)};
        const auto cards = Toolkit::RobotsPane::cards(urls, RobotsTester::test(c.robots, urls, c.agents));
        ASSERT_EQ(cards.size(), 1u) << c.name;
        // Each chosen crawler gets a row, allowed or not; only the groups are limited to blocking
        // lines.
        EXPECT_EQ(cards[0].rows.size(), c.agents.size()) << c.name;
        EXPECT_EQ(Toolkit::RobotsPane::verdictLine(cards[0], englishLocale()), c.verdict) << c.name;
        std::vector<std::string> lines;
        for (const auto& group : cards[0].groups)
            lines.push_back(Toolkit::RobotsPane::groupLine(group));
        EXPECT_EQ(lines, c.groupLines) << c.name;
    }

    // Both rules match "/in/x", and the longer one decides: "/in/" has four characters and "/" has
    // one, so the page is allowed.
    const std::vector<URL> urls = {address("https://a.test/in/x"), address("https://a.test/robots.txt")};
    const auto cards = Toolkit::RobotsPane::cards(
        urls, RobotsTester::test("User-agent: *\nDisallow: /\nAllow: /in/\n", urls, {"Googlebot", "Bingbot"}));
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1].url, "https://a.test/robots.txt");
    // Rows follow the crawlers passed to the tester, so rows[0] is Googlebot and rows[1] Bingbot.
    EXPECT_EQ(Toolkit::RobotsPane::cellHelp(cards[0].rows[0]), "Allowed by \u201CAllow: /in/\u201D");
    // No rule is named for robots.txt, although "Disallow: /" would match its path by itself.
    EXPECT_EQ(Toolkit::RobotsPane::cellHelp(cards[1].rows[1]), "Allowed: no rule matches");
    EXPECT_EQ(Toolkit::RobotsPane::cellHelp({"https://a.test/x", "GPTBot", false, "Disallow: /"}),
              "Blocked by \u201CDisallow: /\u201D");
    EXPECT_EQ(Toolkit::RobotsPane::robotsNote(false),
              "As the site served it. Edit to try changes; nothing is sent to the site.");
    EXPECT_EQ(Toolkit::RobotsPane::robotsNote(true), "Edited copy. Nothing is sent to the site.");
}

// A typed line read as the new-crawl field reads one: "https://" before a text without a scheme,
// nothing for a text with a space.
std::optional<URL> typed(std::string_view line)
{
    // A space anywhere refuses the line, so readURLs has to trim a line before it hands it over.
    if (line.find(' ') != std::string_view::npos) return std::nullopt;
    std::string text(line);
    if (text.find("://") == std::string::npos) text = "https://" + text;
    return URLNormalizer::normalize(text);
}

TEST(RobotsPaneTest, PathsAreThisSitesAndLinesThatNameNoAddressAreSaid)
{
    const std::string list =
        "/library/sys.html\nnot a url\n a.test/x \n\nhttps://a.test/x\nhttp://127.0.0.1:9/page\r\n";
    const auto read = Toolkit::RobotsPane::readURLs(list, "https://a.test/start", typed);
    std::vector<std::string> tested;
    for (const auto& url : read.urls)
        tested.push_back(url.string());
    EXPECT_EQ(tested, (std::vector<std::string>{"https://a.test/library/sys.html", "https://a.test/x",
                                                "http://127.0.0.1:9/page"}));
    EXPECT_EQ(read.refused, std::vector<std::string>{"not a url"});
    // Refused lines are quoted behind the standing hint, so the reader sees which of the typed
    // lines were left out.
    EXPECT_EQ(Toolkit::RobotsPane::urlsNote(read.refused),
              "One per line, up to 200. Not tested, not URLs: \u201Cnot a url\u201D.");
    EXPECT_EQ(Toolkit::RobotsPane::urlsNote({}), "One per line, up to 200.");
    // Three refused lines are quoted and the rest only counted: five lines give three quotes and
    // "2 more".
    EXPECT_EQ(
        Toolkit::RobotsPane::urlsNote({"a b", "c d", "e f", "g h", "i j"}),
        "One per line, up to 200. Not tested, not URLs: \u201Ca b\u201D, \u201Cc d\u201D, \u201Ce f\u201D, 2 more.");
    // Without an open crawl a path names no site.
    EXPECT_EQ(Toolkit::RobotsPane::readURLs("/library/sys.html", std::nullopt, typed).refused,
              std::vector<std::string>{"/library/sys.html"});

    // An address on another site is tested all the same, and said to have its own robots.txt.
    const auto cards = Toolkit::RobotsPane::cards(
        read.urls, RobotsTester::test("User-agent: *\nDisallow: /library/\n", read.urls, {"Googlebot"}),
        "https://a.test/start");
    // The cards keep the order of read.urls, so the third is the one on another host.
    ASSERT_EQ(cards.size(), 3u);
    // This counts crawlers, not rules: Googlebot is the only one tested, and "/library/" covers
    // the first path.
    EXPECT_EQ(cards[0].blocked, 1u);
    EXPECT_FALSE(cards[0].note);
    EXPECT_FALSE(cards[1].note);
    // The host is given with its port, since robots.txt applies to one scheme, host and port.
    EXPECT_EQ(cards[2].note, "127.0.0.1:9 has its own robots.txt: these are the rules above, not that site\u2019s.");
}

// A path without a scheme is a page of the crawled site, resolved against its start address as a
// link there would be; a first segment that could be a host keeps the line an address.
TEST(RobotsPaneTest, TypedPathsAreResolvedAgainstTheStartAddress)
{
    struct Case {
        std::string typed, tested;
    };
    // The start address ends in a slash, so "3.11" counts as a folder: "library/re.html" goes
    // below it, "../faq.html" one level up, and a leading slash starts at the root.
    // "genindex.html" has a dot like a host but is read as a page. "shop.example", "localhost" and
    // "a.test:8080" could be hosts, so those lines stay addresses and get https. A line with its
    // own scheme is taken as it is.
    for (const auto& item :
         {Case{"library/re.html", "https://a.test/3.11/library/re.html"},
          Case{"/library/sys.html", "https://a.test/library/sys.html"},
          Case{"genindex.html", "https://a.test/3.11/genindex.html"}, Case{"../faq.html", "https://a.test/faq.html"},
          Case{"library/", "https://a.test/3.11/library/"}, Case{"shop.example/x", "https://shop.example/x"},
          Case{"localhost/x", "https://localhost/x"}, Case{"a.test:8080/x", "https://a.test:8080/x"},
          Case{"http://b.test/re.html", "http://b.test/re.html"}}) {
        const auto read = Toolkit::RobotsPane::readURLs(item.typed, "https://a.test/3.11/", typed);
        // The check has to stop the test here, as front() on an empty list is undefined.
        ASSERT_EQ(read.urls.size(), 1u) << item.typed;
        EXPECT_EQ(read.urls.front().string(), item.tested) << item.typed;
    }
    // A word alone is left to the reader ("https://library/" here); without an open crawl a path
    // names nothing.
    EXPECT_EQ(Toolkit::RobotsPane::readURLs("library", "https://a.test/3.11/", typed).urls.front().string(),
              "https://library/");
    EXPECT_EQ(Toolkit::RobotsPane::readURLs("library/re.html", std::nullopt, typed).refused,
              std::vector<std::string>{"library/re.html"});
}

TEST(RobotsPaneTest, LinesCrawlersCannotReadAreSaidUnderTheEditor)
{
    const auto [note, unread] = Toolkit::RobotsPane::robotsFieldNote(
        "User-agent: *\nno colon here\nCrawl-delay: abc\nDisallow: /x\nSitemap: not-a-url\n", true);
    EXPECT_TRUE(unread);
    EXPECT_EQ(note, "Edited copy. Nothing is sent to the site.\n"
                    "Line 2: \u201Cno colon here\u201D has no colon, so it's ignored.\n"
                    "Line 3: Crawl-delay \u201Cabc\u201D is not a number of seconds, so it's ignored.\n"
                    "Line 5: Sitemap \u201Cnot-a-url\u201D must be a full URL including https://.");
    // A misspelt directive is no rule: said like the lines crawlers misread.
    const auto misspelt = Toolkit::RobotsPane::robotsFieldNote("User-agent: *\nDisalow: /typo/\nNoarchive: /\n", false);
    // The flag is set for unknown directives as well. Their names appear in lower case, so
    // "Disalow" is quoted as "disalow".
    EXPECT_TRUE(misspelt.second);
    EXPECT_EQ(misspelt.first, "As the site served it. Edit to try changes; nothing is sent to the site.\n"
                              "Line 2: Unknown directive \u201Cdisalow\u201D is ignored.\n"
                              "Line 3: Unknown directive \u201Cnoarchive\u201D is ignored.");
    // The text starts with a UTF-8 byte order mark. It must not become part of the first
    // directive, or "User-agent" would be reported as unknown.
    const auto clean =
        Toolkit::RobotsPane::robotsFieldNote("\xEF\xBB\xBFUser-agent: *\nCrawl-delay: 2\nDisallow: /x\n", false);
    EXPECT_FALSE(clean.second);
    EXPECT_EQ(clean.first, "As the site served it. Edit to try changes; nothing is sent to the site.");
}

// The pair is the same in every result, old.test/a to new.test/b, so cases differ only in their
// hops, verdict and error text.
RedirectMap::Result redirect(std::vector<RedirectMap::Hop> hops, RedirectMap::Verdict verdict,
                             std::optional<std::string> error = std::nullopt)
{
    return {{address("https://old.test/a"), address("https://new.test/b")}, std::move(hops), verdict, error};
}

TEST(RedirectPaneTest, CountLineAndCheckButton)
{
    // The skipped part appears only when lines were skipped, and pairs and lines take singular or
    // plural separately.
    const std::vector<std::tuple<std::int64_t, std::int64_t, const char*>> lines = {
        {0, 0, "0 pairs"},
        {1, 0, "1 pair"},
        {0, 3, "0 pairs \u00B7 3 lines skipped"},
        {1204, 1, "1,204 pairs \u00B7 1 line skipped"}};
    for (const auto& [pairs, skipped, line] : lines)
        EXPECT_EQ(Toolkit::RedirectPane::countLine(pairs, skipped, englishLocale()), line);
    EXPECT_EQ(Toolkit::RedirectPane::checkTitle(1, false, englishLocale()), "Check 1 redirect");
    EXPECT_EQ(Toolkit::RedirectPane::checkTitle(250, false, englishLocale()), "Check 250 redirects");
    // While a check runs, the count gives way to "Checking…".
    EXPECT_EQ(Toolkit::RedirectPane::checkTitle(250, true, englishLocale()), "Checking\u2026");
    EXPECT_EQ(Toolkit::RedirectPane::checkedValue(37, 1200, englishLocale()), "37 of 1,200");
}

TEST(RedirectPaneTest, TheRateThatAppliesWhyAndHowLongARunTakes)
{
    // The flag says whether every old URL is local. It changes the rate named in the text and the
    // reason for it; the hop limit and the rule for a match stay the same.
    EXPECT_EQ(Toolkit::RedirectPane::helpText(false),
              "Each old URL is requested and its redirects followed, up to 10 hops, at no more than 10 requests a "
              "second, to go easy on the sites asked. A match must be exact: path case, query and trailing slash "
              "count.");
    EXPECT_EQ(Toolkit::RedirectPane::helpText(true),
              "Each old URL is requested and its redirects followed, up to 10 hops, at up to 50 requests a second: "
              "every old URL is on this computer or its network, where no one else's server is strained. A match "
              "must be exact: path case, query and trailing slash count.");
    // Two requests a pair: the old URL and the new one. The line says so, or the time reads as
    // twice what the pairs and the rate give.
    const std::vector<std::tuple<std::int64_t, bool, std::optional<std::string>>> estimates = {
        {300, false, std::nullopt},
        {301, false, "Checking takes about 2 minutes: 2 requests for each of the 301 pairs, at 10 requests a second."},
        {1500, true, std::nullopt},
        {1501, true,
         "Checking takes about 2 minutes: 2 requests for each of the 1,501 pairs, at 50 requests a second."},
        {9000, false,
         "Checking takes about 30 minutes: 2 requests for each of the 9,000 pairs, at 10 requests a second."},
        {18000, false,
         "Checking takes about 1 hour: 2 requests for each of the 18,000 pairs, at 10 requests a second."},
        {20000, false,
         "Checking takes about 1 hour 7 minutes: 2 requests for each of the 20,000 pairs, at 10 requests a second."},
        {121682, true,
         "Checking takes about 1 hour 22 minutes: 2 requests for each of the 121,682 pairs, at 50 requests a second."},
        {243364, false,
         "Checking takes about 13 hours: 2 requests for each of the 243,364 pairs, at 10 requests a second."},
        {2000000, false,
         "Checking takes about 5 days: 2 requests for each of the 2,000,000 pairs, at 10 requests a second."},
    };
    // Seconds are pairs times 2 divided by the rate. 300 pairs at 10 a second take exactly 60
    // seconds and get no line; 301 take 60.2 and round up to 2 minutes. At 50 a second that limit
    // lies at 1,500 pairs. 20,000 pairs take 4,000 seconds, which is 67 minutes rounded up, or 1
    // hour 7 minutes. An exact hour drops its minutes, and much longer runs are given in hours or
    // days alone.
    for (const auto& [pairs, local, line] : estimates)
        EXPECT_EQ(Toolkit::RedirectPane::estimateLine(pairs, local, englishLocale()), line) << pairs;
}

TEST(RedirectPaneTest, AddressesReadAsPeopleWriteThem)
{
    // "%C3%A9" is one two-byte character and is shown as such. "%C3" alone is only the first half
    // of one, and "%C3%A" ends in a broken escape, so both stay as they are. Decoding "%2F" or
    // "%26" would add a path or query separator that the address does not have.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://old.test/caf%C3%A9", "https://old.test/caf\u00E9"},
        {"https://old.test/%E6%97%A5%E6%9C%AC/x?q=%C3%BCber", "https://old.test/\u65E5\u672C/x?q=\u00FCber"},
        // Escapes of ASCII change what the address means, and bytes that are no UTF-8 stay escaped.
        {"https://old.test/a%20b%2Fc?x=%26", "https://old.test/a%20b%2Fc?x=%26"},
        {"https://old.test/%FF%FE", "https://old.test/%FF%FE"},
        {"https://old.test/%C3", "https://old.test/%C3"},
        {"https://old.test/%C3%A", "https://old.test/%C3%A"},
    };
    for (const auto& [address, shown] : cases)
        EXPECT_EQ(Toolkit::RedirectPane::readable(address), shown) << address;
    // The addresses in the result stay escaped; only the three texts made from them show the
    // accented letter.
    const RedirectMap::Result cafe{{address("https://old.test/caf%C3%A9"), address("https://new.test/caf%C3%A9s")},
                                   {{"https://old.test/caf%C3%A9", 404}},
                                   RedirectMap::Verdict::notRedirected,
                                   std::nullopt};
    EXPECT_EQ(Toolkit::RedirectPane::oldAddress(cafe), "https://old.test/caf\u00E9");
    EXPECT_EQ(Toolkit::RedirectPane::expectedLine(cafe), "expected https://new.test/caf\u00E9s");
    EXPECT_EQ(Toolkit::RedirectPane::tooltip(cafe), "404  https://old.test/caf\u00E9");
}

TEST(RedirectPaneTest, SkippedLinesAreCountedByReasonListedUpToTheLimitAndRepeatsCounted)
{
    namespace pane = Toolkit::RedirectPane;
    EXPECT_EQ(pane::linesNote(RedirectMap::parse("https://a.test/x,/y\n").why, 0, englishLocale()), "");
    // Every skipped line of a short map is listed, the fourth (line 15) too.
    std::string map = "/c-api/,/c-api/x\n/b,/c\nhttps://a.test/only\n";
    for (int line = 4; line <= 14; ++line)
        map += "https://a.test/" + std::to_string(line) + ",/new\n";
    map += std::string(300, 'z') + ",/f\nhttps://a.test/4,/again\n";
    const auto parsed = RedirectMap::parse(map);
    EXPECT_EQ(pane::linesNote(parsed.why, parsed.merged, englishLocale()),
              "Skipped: 1 line with only one URL, 3 old URLs without http:// or https:// and a site.\nLine 1: "
              "/c-api/,/c-api/x\nLine 2: /b,/c\nLine 3: https://a.test/only\nLine 15: " +
                  std::string(120, 'z') +
                  "\u2026\nMerged: 1 line that repeats an old URL of an earlier line. "
                  "Each old URL is checked once, against the new URL of its first line.");
    RedirectMap::Skipped long_;
    long_.add(12, RedirectMap::Skip::newNotAddress, "https://a.test/," + std::string(200, 'q'));
    EXPECT_EQ(pane::linesNote(long_, 0, englishLocale()),
              "Skipped: 1 new URL that is not an address.\nLine 12: https://a.test/," + std::string(104, 'q') +
                  "\u2026");
    // A long map: the list stops at its limit and says how many more lines there are, and a map
    // of nothing but relative old URLs, imported, says why it holds no pair.
    std::string relative;
    for (int line = 1; line <= 1204; ++line)
        relative += "/old/" + std::to_string(line) + ",/new/" + std::to_string(line) + "\n";
    const auto many = RedirectMap::parse(relative);
    std::string listed;
    for (int line = 1; line <= 10; ++line)
        listed += "\nLine " + std::to_string(line) + ": /old/" + std::to_string(line) + ",/new/" + std::to_string(line);
    const std::string why = "Skipped: 1,204 old URLs without http:// or https:// and a site." + listed +
                            "\n1,194 more skipped lines are not listed; the list stops at 10.";
    // Ten of the 1,204 lines are listed, so 1,194 remain for the closing sentence.
    EXPECT_EQ(pane::linesNote(many.why, 0, englishLocale()), why);
    EXPECT_EQ(pane::emptyImportText("relative.csv", many.why, englishLocale()),
              "relative.csv holds no redirect pair, so the map and its results are kept.\n" + why);
    // Blank lines and lines that start with "#" are not skipped pairs, so no reason follows the
    // first sentence.
    EXPECT_EQ(pane::emptyImportText("empty.csv", RedirectMap::parse("\n# nothing\n").why, englishLocale()),
              "empty.csv holds no redirect pair, so the map and its results are kept.");
    RedirectMap::Skipped one;
    // Eleven lines are one above the limit of ten, which checks the singular in "1 more skipped
    // line is". The merged sentence comes last, after the list.
    for (int line = 1; line <= 11; ++line)
        one.add(line, RedirectMap::Skip::oneAddress, "x");
    EXPECT_TRUE(
        pane::linesNote(one, 3, englishLocale())
            .ends_with("\n1 more skipped line is not listed; the list stops at 10.\nMerged: 3 lines that repeat "
                       "an old URL of an earlier line. Each old URL is checked once, against the new URL of its "
                       "first line."));
}

TEST(RedirectPaneTest, ResultLinesCountsAndFilters)
{
    using Verdict = RedirectMap::Verdict;
    struct Case {
        RedirectMap::Result result;
        const char* detail;
        std::optional<std::string> expected;
        const char* tooltip;
    };
    // With more than one hop the detail joins the statuses and names the last address. With a
    // single hop it gives that status, even for a loop, and with none it gives the error text or
    // else status 0. Only the correct result has no expected line: the temporary one does end at
    // the right address, but is still no match. The tooltip lists one hop per line and is empty
    // without hops.
    const std::vector<Case> cases = {
        {redirect({{"https://old.test/a", 301}, {"https://new.test/b", 200}}, Verdict::correct),
         "301 \u2192 200  \u00B7  ends at https://new.test/b", std::nullopt,
         "301  https://old.test/a\n200  https://new.test/b"},
        // Where nothing shows where the address lands, the row still shows where it should.
        {redirect({{"https://old.test/a", 404}}, Verdict::notRedirected), "Answered 404 without redirecting",
         "expected https://new.test/b", "404  https://old.test/a"},
        {redirect({}, Verdict::failed, "Stopped"), "Stopped", "expected https://new.test/b", ""},
        {redirect({}, Verdict::failed), "Answered 0 without redirecting", "expected https://new.test/b", ""},
        {redirect({{"https://old.test/a", 302}, {"https://new.test/b", 200}}, Verdict::temporary),
         "302 \u2192 200  \u00B7  ends at https://new.test/b", "expected https://new.test/b",
         "302  https://old.test/a\n200  https://new.test/b"},
        {redirect({{"https://old.test/a", 301}}, Verdict::loop), "Answered 301 without redirecting",
         "expected https://new.test/b", "301  https://old.test/a"},
    };
    std::vector<RedirectMap::Result> results;
    for (const auto& c : cases) {
        EXPECT_EQ(Toolkit::RedirectPane::detailLine(c.result), c.detail);
        EXPECT_EQ(Toolkit::RedirectPane::expectedLine(c.result), c.expected) << c.detail;
        EXPECT_EQ(Toolkit::RedirectPane::tooltip(c.result), c.tooltip) << c.detail;
        // Results are kept in case order, so the indexes expected from the filters below are
        // positions in the table above.
        results.push_back(c.result);
    }
    // Six results in total: one correct, one warning for the temporary redirect, and four wrong,
    // namely the one not redirected, the two failed and the loop.
    EXPECT_EQ(Toolkit::RedirectPane::counts(results), (Toolkit::RedirectPane::Counts{6, 1, 1, 4}));
    // Problems are all results but the correct one, so the temporary redirect at index 4 is
    // included although it is only a warning.
    EXPECT_EQ(Toolkit::RedirectPane::filtered(results, "problems"), (std::vector<std::size_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Toolkit::RedirectPane::filtered(results, "ok"), std::vector<std::size_t>{0});
    EXPECT_EQ(Toolkit::RedirectPane::filtered(results, "all").size(), 6u);
    // An unknown filter name shows everything, as "all" does.
    EXPECT_EQ(Toolkit::RedirectPane::filtered(results, "anything").size(), 6u);
    EXPECT_EQ(Toolkit::RedirectPane::emptyFilterText("problems"), "Nothing needs attention so far.");
    EXPECT_EQ(Toolkit::RedirectPane::emptyFilterText("ok"), "None yet.");
    for (auto verdict :
         {Verdict::targetError, Verdict::elsewhere, Verdict::notRedirected, Verdict::loop, Verdict::failed})
        EXPECT_EQ(Toolkit::RedirectPane::tone(verdict), Toolkit::RedirectPane::Tone::wrong);
    // A chain is a warning and not an error, unlike the five verdicts in the loop above.
    EXPECT_EQ(Toolkit::RedirectPane::tone(Verdict::chain), Toolkit::RedirectPane::Tone::warning);
}

} // namespace
} // namespace talvix
