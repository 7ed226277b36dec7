/*
 * Pins the crawl settings record from three sides: its JSON form, the rate rules computed from
 * requestsPerSecond, and the rules that exclude URLs. The JSON tests send whole records through
 * json::encodeText and json::decodeText and compare with ==, so a field lost on the way shows up
 * as an inequality. The rate tests build their input with withRate and leave the other fields at
 * their defaults. Pattern matching is checked alone through glob, then through skips, which
 * applies the stored patterns to a URL. Each test builds its own settings, so order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TalvixCore/Foundation/Records/CrawlSettings.h"

namespace talvix {
namespace {

// Passing std::nullopt stores an absent rate, which is not the same as leaving the field alone,
// because the default is 5.0.
CrawlSettings withRate(std::optional<double> rate)
{
    CrawlSettings settings;
    settings.requestsPerSecond = rate;
    return settings;
}

TEST(CrawlSettingsTest, DefaultsEncodeTheRateAndLeaveOutTheLimits)
{
    const CrawlSettings settings;
    EXPECT_EQ(settings.concurrency, 7);
    EXPECT_EQ(settings.delayMilliseconds, 150);
    EXPECT_EQ(settings.requestsPerSecond, 5.0);
    EXPECT_TRUE(settings.autoSpeed && settings.respectRobots && settings.useSitemaps && settings.checkResources);
    EXPECT_FALSE(settings.includeSubdomains || settings.followNofollow || settings.skipParameterURLs ||
                 settings.checkExternalLinks || settings.renderJavaScript);
    EXPECT_EQ(settings.timeoutSeconds, 20.0);
    EXPECT_EQ(settings.retries, 2);
    EXPECT_EQ(settings.userAgent, "Kelmar/1.0 (local technical SEO audit)");
    EXPECT_EQ(settings.maxQueryVariants, 100);

    const json::Json encoded = settings;
    // The two absent limits are dropped, not written as null, so they are not among the 18 keys. A
    // new field that is written by default changes this count.
    EXPECT_EQ(encoded.size(), 18u);
    EXPECT_EQ(encoded.at("requestsPerSecond"), 5);
    EXPECT_FALSE(encoded.contains("maxDepth"));
    EXPECT_FALSE(encoded.contains("maxPages"));
    EXPECT_EQ(json::decodeText<CrawlSettings>(json::encodeText(settings)), settings);
}

TEST(CrawlSettingsTest, RoundTripsEveryField)
{
    CrawlSettings settings;
    settings.concurrency = 3;
    // An absent rate has to be written as an explicit null. A missing key decodes to the default,
    // so leaving it out would turn "no rate" into 5 per second.
    settings.requestsPerSecond = std::nullopt;
    settings.maxDepth = 4;
    // Five billion does not fit in 32 bits, so the comparison fails if the field or its JSON path
    // narrows the number.
    settings.maxPages = 5000000000;
    settings.timeoutSeconds = 7.5;
    // The blanks around the second pattern must survive the trip: trimming belongs to
    // activeExcludePatterns, not to storage.
    settings.excludePatterns = {"/blog/*", " *?sort=* "};
    settings.customRules = {CustomRule("Analytics", CustomRule::Kind::contains, "gtag(")};
    const auto text = json::encodeText(settings);
    EXPECT_NE(text.find("\"requestsPerSecond\":null"), std::string::npos);
    const auto decoded = json::decodeText<CrawlSettings>(text);
    EXPECT_EQ(decoded, settings);
    EXPECT_FALSE(decoded.requestsPerSecond);
}

TEST(CrawlSettingsTest, DecodesTolerantlyButRejectsWrongTypes)
{
    const auto empty = json::decodeText<CrawlSettings>("{}");
    EXPECT_EQ(empty, CrawlSettings());

    // Null means "use the default" for concurrency, unlike requestsPerSecond, where null is a
    // value of its own. Unknown keys are ignored.
    const auto nulls = json::decodeText<CrawlSettings>(R"({"concurrency":null,"maxDepth":null,"unknown":1})");
    EXPECT_EQ(nulls, CrawlSettings());

    const auto badRules = json::decodeText<CrawlSettings>(R"({"customRules":"x","concurrency":3})");
    EXPECT_EQ(badRules.concurrency, 3);
    EXPECT_TRUE(badRules.customRules.empty());

    // The second rule lacks most of its keys, and that empties the whole list, including the
    // complete rule before it.
    const auto oneBadRule = json::decodeText<CrawlSettings>(
        R"({"customRules":[{"id":"8F2C0D3A-1B4E-4C5D-9E6F-7A8B9C0D1E2F","name":"a","kind":"contains",)"
        R"("pattern":"p","attribute":"","regex":false},{"name":"b"}]})");
    EXPECT_TRUE(oneBadRule.customRules.empty());

    // A wrong element in excludePatterns throws, while a wrong customRules value only falls back
    // to an empty list. Numbers are not coerced either: 3.5 is not cut to 3, and 1 is not taken
    // for true.
    for (const char* bad : {R"({"concurrency":"3"})", R"({"concurrency":3.5})", R"({"autoSpeed":1})",
                            R"({"requestsPerSecond":"5"})", R"({"excludePatterns":[1]})", "[]", "3"}) {
        EXPECT_THROW(json::decodeText<CrawlSettings>(bad), json::DecodingError) << bad;
    }
}

TEST(CrawlSettingsTest, UpgradesOnlyTheExactPreviousUserAgent)
{
    // The JSON contains a parenthesis followed by a quote, which would end a plain raw string,
    // hence the x delimiter.
    EXPECT_EQ(json::decodeText<CrawlSettings>(R"x({"userAgent":"Kelmar/0.1 (local technical SEO audit)"})x").userAgent,
              "Kelmar/1.0 (local technical SEO audit)");
    // One trailing space makes this a different agent, so it is kept as it is.
    EXPECT_EQ(json::decodeText<CrawlSettings>(R"x({"userAgent":"Kelmar/0.1 (local technical SEO audit) "})x").userAgent,
              "Kelmar/0.1 (local technical SEO audit) ");
}

TEST(CrawlSettingsTest, NonFiniteNumbersFailToEncode)
{
    // JSON has no notation for infinity or NaN, so encoding has to throw instead of storing
    // something that reads back differently.
    EXPECT_THROW(json::encodeText(withRate(std::numeric_limits<double>::infinity())), json::EncodingError);
    CrawlSettings settings;
    settings.timeoutSeconds = std::nan("");
    EXPECT_THROW(json::encodeText(settings), json::EncodingError);
}

TEST(CrawlSettingsTest, LocalHosts)
{
    const std::vector<std::pair<std::optional<std::string_view>, bool>> cases = {
        {"localhost", true},    {"LOCALHOST", true},      {"127.0.0.1", true},  {"::1", true},
        {"[::1]", true},        {"shop.localhost", true}, {"site.test", true},  {"localhost.com", false},
        {"localhostx", false},  {"192.168.1.10", false},  {"127.0.0.2", false}, {"printer.local", false},
        {"example.com", false}, {std::nullopt, false},    {"", false},          {"[]", false},
    };
    for (const auto& [host, local] : cases) {
        EXPECT_EQ(CrawlSettings::isLocal(host), local) << host.value_or("<none>");
    }
}

TEST(CrawlSettingsTest, RateLimitsAndFastRates)
{
    // A local host gets the configured rate in full, while other hosts, and a missing one, are
    // capped at 10: 25 becomes 10, but 0.5 stays 0.5.
    EXPECT_EQ(withRate(25).rateLimit("localhost"), 25.0);
    EXPECT_EQ(withRate(25).rateLimit("example.com"), 10.0);
    EXPECT_EQ(withRate(25).rateLimit(std::nullopt), 10.0);
    EXPECT_EQ(withRate(std::nullopt).rateLimit("localhost"), std::nullopt);
    EXPECT_EQ(withRate(std::nullopt).rateLimit("example.com"), 10.0);
    // Zero and negative rates end up where an absent rate does: no value for a local host, the cap
    // of 10 elsewhere.
    EXPECT_EQ(withRate(0).rateLimit("localhost"), std::nullopt);
    EXPECT_EQ(withRate(-1).rateLimit("example.com"), 10.0);
    EXPECT_EQ(withRate(0.5).rateLimit("localhost"), 0.5);
    EXPECT_EQ(withRate(0.5).rateLimit("example.com"), 0.5);

    EXPECT_FALSE(CrawlSettings::isFastRate(std::nullopt, "site.test"));
    EXPECT_FALSE(CrawlSettings::isFastRate(100, "site.test"));
    EXPECT_TRUE(CrawlSettings::isFastRate(std::nullopt, "example.com"));
    // The threshold is exclusive: 8 is not fast, 8.5 is. A local host is not fast even at 100 or
    // with no rate.
    EXPECT_FALSE(CrawlSettings::isFastRate(8, "example.com"));
    EXPECT_TRUE(CrawlSettings::isFastRate(8.5, "example.com"));
    EXPECT_FALSE(CrawlSettings::isFastRate(-3, std::nullopt));
}

TEST(CrawlSettingsTest, SpeedSummary)
{
    EXPECT_EQ(withRate(std::nullopt).speedSummary(), "Auto, up to 10/s");
    // The fraction is cut, not rounded, so 2.9 reads as 2. The summary has no host to look at and
    // applies the cap of 10, which is why 40 shows as 10.
    EXPECT_EQ(withRate(2.9).speedSummary(), "Auto, up to 2/s");
    EXPECT_EQ(withRate(40).speedSummary(), "Auto, up to 10/s");
    EXPECT_EQ(withRate(0).speedSummary(), "Auto, up to 10/s");
    EXPECT_EQ(CrawlSettings().speedSummary(), "Auto, up to 5/s");
}

TEST(CrawlSettingsTest, Glob)
{
    struct Case {
        std::string_view pattern, text;
        bool matches;
    };
    // The star is the only wildcard and may match nothing, as in /ac. A question mark stands for
    // itself, so patterns can name query strings. The whole text must match, with case: /a*c
    // refuses /abcd. For /a*b*c the first star can take X and the second YbZ.
    const Case cases[] = {
        {"*", "", true},
        {"*", "/anything?x=1", true},
        {"", "", true},
        {"", "/", false},
        {"/a*c", "/abc", true},
        {"/a*c", "/ac", true},
        {"/a*c", "/abcd", false},
        {"/a?c", "/a?c", true},
        {"/a?c", "/abc", false},
        {"*.PDF", "/file.pdf", false},
        {"*.pdf", "/x/file.pdf", true},
        {"/a*b*c", "/aXbYbZc", true},
        {"**", "x", true},
        {"a*", "b", false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(CrawlSettings::glob(test.pattern, test.text), test.matches) << test.pattern << " ~ " << test.text;
    }
}

TEST(CrawlSettingsTest, SkipsByPatternAndQuery)
{
    CrawlSettings settings;
    // Blank entries are dropped and " /private* " is trimmed before use. The upper-case pattern
    // stays active but matches nothing below, because case counts.
    settings.excludePatterns = {
        "", "   ", " /private* ", "*?sort=*", "HTTPS://EXAMPLE.COM/SHOUT*", "https://example.com/full*"};
    struct Case {
        std::string_view url;
        bool skipped;
    };
    // A pattern starting with a slash is tested from the start of the path on whatever host, so
    // other.org/private/a is skipped and /x/private is not. Fragments do not count, and text that
    // does not parse as a URL, such as one with a non-numeric port, is not skipped.
    const Case cases[] = {
        {"https://example.com/private", true},
        {"https://example.com/privateer/x", true},
        {"https://other.org/private/a", true},
        {"https://example.com/x/private", false},
        {"https://example.com/list?sort=asc", true},
        {"https://example.com/list?page=2", false},
        {"https://example.com/shout/a", false},
        {"https://example.com/fully", true},
        {"https://example.com/a#private", false},
        {"https://example.com", false},
        {"not a url", false},
        {"http://example.com:port/private", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(settings.skips(test.url), test.skipped) << test.url;

    CrawlSettings parameters;
    parameters.skipParameterURLs = true;
    EXPECT_TRUE(parameters.skips("https://example.com/a?b=1"));
    // A bare question mark counts as having parameters even with nothing after it.
    EXPECT_TRUE(parameters.skips("https://example.com/a?"));
    EXPECT_FALSE(parameters.skips("https://example.com/a"));

    CrawlSettings root;
    // An address without a path is matched as if its path were "/".
    root.excludePatterns = {"/"};
    EXPECT_TRUE(root.skips("https://example.com"));
    EXPECT_EQ(
        settings.activeExcludePatterns(),
        (std::vector<std::string>{"/private*", "*?sort=*", "HTTPS://EXAMPLE.COM/SHOUT*", "https://example.com/full*"}));
}

} // namespace
} // namespace talvix
