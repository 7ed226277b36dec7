/*
 * Checks the rows InspectorTechnical makes of one page record for performance, download estimates,
 * request timing, structured data, security, custom rules and rendering. Most tests begin with a
 * record that has no extras, check what is shown for unknown values, then fill in extras and build
 * the rows again. The functions return fresh rows on each call, so a changed record has no effect
 * until the function is called once more. Labels and values are compared as text, and tones, dots
 * and forms separately where they carry meaning.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Inspector/InspectorTechnical.h"

namespace talvix {
namespace {

// Has neither extras nor a first-byte time. Its 1,400 bytes lie exactly on the size at which
// missing compression gets a warning.
PageRecord page(const std::string& url = "https://shop.example/a")
{
    PageRecord record(url, 1);
    record.state = "done";
    record.status = 200;
    record.finalURL = url;
    record.responseTime = 0.25;
    record.bytes = 1400;
    return record;
}

// Joins label and value, so a single comparison covers the wording, the number and the order of
// the rows.
std::vector<std::string> values(const std::vector<FactRow>& rows)
{
    std::vector<std::string> out;
    for (const auto& row : rows)
        out.push_back(row.label + ": " + row.value());
    return out;
}

TEST(InspectorTechnical, PerformanceRows)
{
    const auto& locale = test::englishLocale();
    PageRecord record = page();
    record.redirects = {"https://shop.example/b", "https://shop.example/c?d=1"};
    EXPECT_EQ(values(InspectorTechnical::performance(record, locale)),
              (std::vector<std::string>{
                  "Server response: 250 ms  from request start to last byte; not browser page load",
                  "Time to first byte: \u2014", "Size: 1 KB  transferred", "Redirects: /b \u2192 /c?d=1"}));
    // Once the redirects are gone and extras exist, index 3 is the compression row; in the list
    // above it was the redirects row.
    record.redirects.clear();
    record.extras = PageExtras();
    // An encoding of "identity" means the body was sent as it is, so the row reads "None".
    record.extras->contentEncoding = "identity";
    record.extras->cdn = "Fastly";
    record.extras->scripts = 4;
    record.extras->renderBlockingScripts = 1;
    auto rows = InspectorTechnical::performance(record, locale);
    EXPECT_EQ(rows[3].value(), "None");
    EXPECT_EQ(rows[3].runs[0].tone, FigureTone::warning) << "uncompressed at 1,400 bytes";
    EXPECT_EQ(rows[4].value(), "No Cache-Control header");
    EXPECT_EQ(rows[5].value(), "via Fastly");
    EXPECT_EQ(rows[6].value(), "4 scripts (1 blocking render) \u00B7 0 stylesheets \u00B7 0 images");
    record.extras->stylesheets = 1500;
    EXPECT_EQ(InspectorTechnical::performance(record, locale)[6].value(),
              "4 scripts (1 blocking render) \u00B7 1,500 stylesheets \u00B7 0 images");
    record.extras->stylesheets = 0;
    // One byte below the limit the same uncompressed answer has the plain tone.
    record.bytes = 1399;
    EXPECT_EQ(InspectorTechnical::performance(record, locale)[3].runs[0].tone, FigureTone::ink);
    record.extras->contentEncoding = "GZIP";
    record.extras->server = "nginx";
    rows = InspectorTechnical::performance(record, locale);
    EXPECT_EQ(rows[3].value(), "GZIP");
    EXPECT_EQ(rows[5].value(), "nginx \u00B7 via Fastly");
    // The server row names whichever of server and CDN is known, joined when both are, and says
    // "Not stated" when neither is.
    record.extras->cdn.clear();
    record.extras->server.clear();
    EXPECT_EQ(InspectorTechnical::performance(record, locale)[5].value(), "Not stated");
    // A response time of 0 stands for not measured and gives a dash, not "0 ms".
    record.responseTime = 0;
    EXPECT_EQ(InspectorTechnical::performance(record, locale)[0].runs[0].text, "\u2014");

    // No metric and a metric of zero bytes both yield no row at all, so callers have to check the
    // result before reading it.
    EXPECT_FALSE(InspectorTechnical::pageWeight(std::nullopt, test::englishLocale()));
    EXPECT_FALSE(InspectorTechnical::pageWeight(CrawlStore::PageMetric{1, 0, 1}, test::englishLocale()));
    EXPECT_EQ(InspectorTechnical::pageWeight(CrawlStore::PageMetric{1, 532'000, 7}, test::englishLocale())->value(),
              "532 KB  across 7 requests: the page and its own images, CSS and JavaScript");
    EXPECT_EQ(
        InspectorTechnical::pageWeight(CrawlStore::PageMetric{1, 5'320'000, 1200}, test::englishLocale())->value(),
        "5.3 MB  across 1,200 requests: the page and its own images, CSS and JavaScript");
}

TEST(InspectorTechnical, DownloadEstimates)
{
    const auto& locale = test::englishLocale();
    const auto& networks = CrawlReport::networks();
    // The three times follow the order of the shared network profiles, slowest first. Bars are
    // scaled to the slowest estimate, which is why the first fraction is exactly 1.
    auto rows = InspectorTechnical::estimates({0, 1'500'000, 30}, networks, locale);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].time, "9.6 s");
    EXPECT_TRUE(rows[0].slow);
    EXPECT_DOUBLE_EQ(rows[0].fraction, 1);
    EXPECT_EQ(rows[1].time, "2.5 s");
    EXPECT_EQ(rows[2].time, "520 ms");
    rows = InspectorTechnical::estimates({0, 80'000, 1}, networks, locale);
    EXPECT_EQ((std::vector<std::string>{rows[0].time, rows[1].time, rows[2].time}),
              (std::vector<std::string>{"1.3 s", "581 ms", "133 ms"}));
    // Up to six requests cost three round trips, and the seventh adds a fourth. With zero bytes
    // there is no transfer time, and a latency of 1,000 ms turns round trips directly into
    // seconds.
    const std::vector<std::pair<std::int64_t, double>> trips{{0, 3}, {1, 3}, {6, 3}, {7, 4}};
    const CrawlReport::NetworkProfile latency{"lab", 1e9, 1000};
    for (const auto& [requests, roundTrips] : trips)
        EXPECT_NEAR(latency.estimate(0, requests), roundTrips, 1e-9) << requests;
    // The bandwidth is in megabits per second: 2,000,000 bytes are 16 megabits, so 2 s at 8. The
    // 10,000 bytes more in the second check add 0.01 s and cross the limit.
    const CrawlReport::NetworkProfile five{"five", 8, 1000};
    // 3 round trips of 1 s plus 2 s of transfer: exactly 5 s is not slow.
    EXPECT_FALSE(InspectorTechnical::estimates({0, 2'000'000, 1}, {five}, locale)[0].slow);
    EXPECT_TRUE(InspectorTechnical::estimates({0, 2'010'000, 1}, {five}, locale)[0].slow);
    // Three round trips of 10 ms are 0.03 s, about 0.06 of the 0.5 s scale. Scaled to itself, this
    // only estimate would fill the whole bar.
    const auto quick = InspectorTechnical::estimates({0, 1000, 1}, {CrawlReport::NetworkProfile{"x", 1000, 10}}, locale);
    EXPECT_LT(quick[0].fraction, 0.1) << "the scale is at least 0.5 s";
    // The unit changes at one second: 3 times 333 ms stays "999 ms", while 3 times 400 ms becomes
    // "1.2 s".
    const CrawlReport::NetworkProfile under{"s", 8, 333};
    EXPECT_EQ(InspectorTechnical::estimates({0, 0, 1}, {under}, locale)[0].time, "999 ms");
    const CrawlReport::NetworkProfile over{"t", 8, 400};
    EXPECT_EQ(InspectorTechnical::estimates({0, 0, 1}, {over}, locale)[0].time, "1.2 s");
}

TEST(InspectorTechnical, RequestTiming)
{
    const auto& locale = test::englishLocale();
    PageRecord record = page();
    EXPECT_FALSE(InspectorTechnical::timing(record, locale)) << "no first-byte time";
    // The first byte is later than the whole response of 0.25 s, so the waiting share is capped at
    // 1 and no download time can be given.
    record.ttfb = 0.4;
    const auto over = InspectorTechnical::timing(record, locale);
    EXPECT_DOUBLE_EQ(over->waiting, 1);
    EXPECT_EQ(over->downloadText, "download \u2014");
    record.ttfb = 0.05;
    EXPECT_EQ(InspectorTechnical::timing(record, locale)->waitingText, "waiting 50 ms");
    // Without a total there is nothing to take a share of, so the timing disappears even though
    // the first-byte time is still set.
    record.responseTime = 0;
    EXPECT_FALSE(InspectorTechnical::timing(record, locale));
}

TEST(InspectorTechnical, StructuredData)
{
    PageRecord record = page();
    auto data = InspectorTechnical::structured(record, test::englishLocale());
    EXPECT_EQ(values(data.rows), (std::vector<std::string>{"Types: None found", "Problems: \u2014", "Author: Not stated",
                                                          "Published: Not stated", "Updated: Not stated",
                                                          "Question headings: None"}));
    EXPECT_FALSE(data.microdataNote);
    // The flag alone says that data exists but not of which type: the row reads "Present" and the
    // note appears. Named types, set below, replace both.
    record.structuredData = true;
    EXPECT_TRUE(InspectorTechnical::structured(record, test::englishLocale()).microdataNote);
    EXPECT_EQ(InspectorTechnical::structured(record, test::englishLocale()).rows[0].value(), "Present");
    record.extras = PageExtras();
    record.extras->schemaTypes = {"Product", "Offer"};
    // The second block is not valid JSON, yet the problems row stays at "None found": it reflects
    // schemaProblems and not the text of the blocks. Each block still gets its title.
    record.extras->schemaJSON = {"{}", "{", "[]"};
    record.extras->questionHeadings = 1200;
    record.extras->answeredQuestions = 1000;
    data = InspectorTechnical::structured(record, test::englishLocale());
    EXPECT_EQ(data.rows[0].value(), "Product, Offer");
    EXPECT_EQ(data.rows[1].value(), "None found");
    EXPECT_EQ(data.rows[5].value(), "1,200 \u00B7 1,000 answered in 25\u201380 words right below");
    EXPECT_EQ(data.blockTitles, (std::vector<std::string>{"application/ld+json \u00B7 1 of 3",
                                                          "application/ld+json \u00B7 2 of 3",
                                                          "application/ld+json \u00B7 3 of 3"}));
    EXPECT_FALSE(data.microdataNote);
    record.extras->schemaTypes.clear();
    // A single block needs no "1 of 1", so its title carries no number.
    record.extras->schemaJSON = {"{}"};
    record.extras->schemaProblems = {"Product: missing name", "Invalid JSON"};
    data = InspectorTechnical::structured(record, test::englishLocale());
    EXPECT_EQ(data.rows[1].form, FactRow::Form::lines);
    EXPECT_EQ(data.rows[1].runs[1].tone, FigureTone::warning);
    EXPECT_EQ(data.blockTitles, (std::vector<std::string>{"application/ld+json"}));
}

TEST(InspectorTechnical, Security)
{
    PageRecord record = page();
    auto rows = InspectorTechnical::security(record);
    EXPECT_EQ(values(rows)[0], "Connection: HTTPS");
    EXPECT_EQ(rows[1].value(), "Not sent");
    // There are six dots even when no header was recorded, and the loop shows each of them off.
    ASSERT_EQ(rows[2].runs.size(), 6u);
    for (const auto& run : rows[2].runs)
        EXPECT_EQ(run.dot, FactRun::Dot::off) << run.text;
    EXPECT_EQ(rows[3].value(), "None");
    // An empty final URL does not count as HTTPS. The mixed content row then turns from "None" to
    // a dash, since the question applies to encrypted pages.
    record.finalURL = "";
    rows = InspectorTechnical::security(record);
    EXPECT_EQ(rows[0].value(), "HTTP, unencrypted");
    EXPECT_EQ(rows[0].runs[0].tone, FigureTone::warning);
    EXPECT_EQ(rows[3].value(), "\u2014");
    record.finalURL = "https://shop.example/a";
    record.extras = PageExtras();
    record.extras->hsts = true;
    // Takes the list from InspectorTechnical itself, so a header added there is expected here as
    // well, apart from the fixed number of dots above.
    record.extras->securityHeaders = InspectorTechnical::securityHeaders();
    for (int index = 0; index < 9; ++index)
        record.extras->mixedContent.push_back("http://cdn.example/" + std::to_string(index) + ".js");
    rows = InspectorTechnical::security(record);
    EXPECT_EQ(rows[1].value(), "Sent");
    for (const auto& run : rows[2].runs)
        EXPECT_EQ(run.dot, FactRun::Dot::on) << run.text;
    EXPECT_EQ(rows[3].runs.size(), 6u) << "six shown, nothing said of the rest";
}

TEST(InspectorTechnical, CustomResultsAndRendering)
{
    const auto& locale = test::englishLocale();
    PageRecord record = page();
    EXPECT_TRUE(InspectorTechnical::customResults(record).empty());
    record.extras = PageExtras();
    // The results come out ordered by label. Exactly "yes" and "no" become tags with a tone, an
    // empty result becomes "Nothing found" in a faint tone, and other values remain text.
    record.extras->custom = {{"price", "12 | 14"}, {"Author", "yes"}, {"h1 count", ""}, {"lacks", "no"}, {"x", "Yes"}};
    const auto rows = InspectorTechnical::customResults(record);
    EXPECT_EQ(values(rows), (std::vector<std::string>{"Author: Yes", "h1 count: Nothing found", "lacks: No",
                                                      "price: 12 | 14", "x: Yes"}));
    EXPECT_EQ(rows[0].form, FactRow::Form::tag);
    EXPECT_EQ(rows[0].tint, FigureTone::ok);
    EXPECT_EQ(rows[2].tint, FigureTone::warning);
    EXPECT_EQ(rows[1].runs[0].tone, FigureTone::ink3);
    EXPECT_EQ(rows[4].form, FactRow::Form::text) << "a capital Yes is text";
    record.extras->rawWordCount = 12;
    record.wordCount = 1250;
    EXPECT_EQ(InspectorTechnical::rendering(record, locale)[0].value(), "12 in server HTML \u2192 1,250 after rendering");
    // The server title and description rows need raw values to compare with. As none are set yet,
    // just the first two rows are there.
    EXPECT_EQ(InspectorTechnical::rendering(record, locale).size(), 2u) << "a crawl of before the server's title";

    // What the server sent, beside what scripts made of it.
    record.title = "Shop \u2014 Loaded";
    record.description = "Every shoe";
    // The raw title differs from the rendered one and the raw description equals it, which covers
    // both wordings.
    record.extras->rawTitle = "Loading\u2026";
    record.extras->rawDescription = "Every shoe";
    const auto rendered = InspectorTechnical::rendering(record, locale);
    ASSERT_EQ(rendered.size(), 4u);
    EXPECT_EQ(rendered[2].label, "Server title");
    EXPECT_EQ(rendered[2].value(), "Loading\u2026  after rendering: Shop \u2014 Loaded");
    EXPECT_EQ(rendered[3].label, "Server description");
    EXPECT_EQ(rendered[3].value(), "Every shoe  unchanged by scripts");
    // Present but empty is not the same as unset: the row stays and says that the server sent no
    // title.
    record.extras->rawTitle = "";
    EXPECT_EQ(InspectorTechnical::rendering(record, locale)[2].value(), "(none)  after rendering: Shop \u2014 Loaded");
}

} // namespace
} // namespace talvix
