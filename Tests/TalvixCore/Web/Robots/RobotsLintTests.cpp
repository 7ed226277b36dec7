#include <gtest/gtest.h>

#include "TalvixCore/Web/Robots/RobotsLint.h"

namespace talvix {
namespace {

using Finding = RobotsLint::Finding;

const Finding noSitemap{0, "info", "No Sitemap line; listing your sitemap here helps crawlers find it."};
const Finding wholeSite{0, "critical",
                        "\u201CDisallow: /\u201D for all user-agents blocks the whole site from search engines."};
const Finding servedAsHTML{0, "critical", "robots.txt is served as an HTML page, so crawlers can't read its rules."};

TEST(RobotsLintTest, FindingsWithTheirLinesAndTexts)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<Finding> expected;
    };
    const Case cases[] = {
        {"empty", "", {noSitemap}},
        {"whole site", "User-agent: *\nDisallow: /", {wholeSite, noSitemap}},
        {"named agent only", "User-agent: Googlebot\nDisallow: /", {noSitemap}},
        {"second group holds only bot", "User-agent: *\nDisallow: /private\nUser-agent: bot\nDisallow: /", {noSitemap}},
        {"two agents in one group", "User-agent: *\nUser-agent: bot\nDisallow: /", {wholeSite, noSitemap}},
        {"rule before any agent",
         "Disallow: /",
         {{1, "warning", "\u201CDisallow\u201D before any User-agent line is ignored."}, noSitemap}},
        {"comment after a value", "User-agent: *\nDisallow: /a # old\nSitemap: https://example.com/s.xml", {}},
        {"path without slash",
         "User-agent: *\nDisallow: private\nSitemap: https://example.com/s.xml",
         {{2, "warning", "Path \u201Cprivate\u201D should start with / or *."}}},
        {"empty disallow", "User-agent: *\nDisallow:\nSitemap: https://example.com/s.xml", {}},
        {"relative sitemap",
         "Sitemap: /sitemap.xml",
         {{1, "warning", "Sitemap \u201C/sitemap.xml\u201D must be a full URL including https://."}}},
        {"sitemap with a space before the colon",
         "Sitemap : /sitemap.xml",
         {{1, "warning", "Sitemap \u201C/sitemap.xml\u201D must be a full URL including https://."}, noSitemap}},
        {"unknown directive",
         "Noarchive: /\nSitemap: https://example.com/s.xml",
         {{1, "info", "Unknown directive \u201Cnoarchive\u201D is ignored."}}},
        {"noindex",
         "NoIndex: /x\nSitemap: https://example.com/s.xml",
         {{1, "warning",
           "\u201Cnoindex\u201D isn't supported in robots.txt; use a meta robots tag or X-Robots-Tag header."}}},
        {"crawl-delay, host and clean-param",
         "User-agent: *\nCrawl-delay: 5\nHost: example.com\nClean-param: ref\nSitemap: https://example.com/s.xml",
         {{2, "info", "Crawl-delay is ignored by Google (Bing and others honour it)."}}},
        {"a crawl-delay that is no number",
         "User-agent: *\nCrawl-delay: abc\nCrawl-delay: 0.5\nSitemap: https://example.com/s.xml",
         {{2, "warning", "Crawl-delay \u201Cabc\u201D is not a number of seconds, so it's ignored."},
          {3, "info", "Crawl-delay is ignored by Google (Bing and others honour it)."}}},
        {"empty user-agent", "User-agent:\nSitemap: https://example.com/s.xml", {{1, "warning", "Empty user-agent."}}},
        {"no colon",
         "just words\nSitemap: https://example.com/s.xml",
         {{1, "warning", "\u201Cjust words\u201D has no colon, so it's ignored."}}},
        {"CR LF numbering",
         "Sitemap: https://example.com/s.xml\r\nUser-agent: *\r\nwhat",
         {{5, "warning", "\u201Cwhat\u201D has no colon, so it's ignored."}}},
        {"other line breaks",
         "Sitemap: https://example.com/s.xml\u2028a\u0085b\vc",
         {{2, "warning", "\u201Ca\u201D has no colon, so it's ignored."},
          {3, "warning", "\u201Cb\u201D has no colon, so it's ignored."},
          {4, "warning", "\u201Cc\u201D has no colon, so it's ignored."}}},
        {"byte-order mark",
         "\xEF\xBB\xBFUser-agent: *\nSitemap: https://example.com/s.xml",
         {{1, "info", "File starts with a byte-order mark; most crawlers cope, some don't."}}},
        {"html in the text",
         "<HTML><body>Not here</body></HTML>",
         {servedAsHTML,
          {1, "warning", "\u201C<HTML><body>Not here</body></HTML>\u201D has no colon, so it's ignored."},
          noSitemap}},
    };
    for (const auto& [name, text, expected] : cases)
        EXPECT_EQ(RobotsLint::check(text, "text/plain"), expected) << name;
}

TEST(RobotsLintTest, FileWideFindingsComeFirst)
{
    const std::string rules = "User-agent: *\nDisallow: /\n";
    EXPECT_EQ(RobotsLint::check(rules, "text/html; charset=utf-8", 600'000),
              (std::vector<Finding>{wholeSite,
                                    {0, "warning", "robots.txt is 585 KB; Google reads only the first 500 KiB."},
                                    servedAsHTML,
                                    noSitemap}));
    EXPECT_EQ(RobotsLint::check("Sitemap: https://example.com/s.xml", "text/plain", 512'000), std::vector<Finding>{});
    EXPECT_EQ(RobotsLint::check("Sitemap: https://example.com/s.xml", "TEXT/HTML"), std::vector<Finding>{});
    const std::string large = "Sitemap: https://example.com/s.xml\n" + std::string(600'000, '#');
    EXPECT_EQ(RobotsLint::check(large, "text/plain").size(), 1u);
}

TEST(RobotsLintTest, LongLinesAreQuotedByTheirFirstSixtyCharacters)
{
    const std::string line = std::string(50, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9" + std::string(45, 'b');
    const auto findings = RobotsLint::check(line + "\nSitemap: https://example.com/s.xml", "");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].message, "\u201C" + std::string(50, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9" +
                                       "bbbbb\u201D has no colon, so it's ignored.");
}

} // namespace
} // namespace talvix
