/*
 * Feeds hand-built page records and link rows to InspectorSections and compares the strings,
 * counts and tones it returns, then drives SectionFollow with scripted section positions and a
 * clock the test moves itself. The section tests start from one fetched page and change just the
 * fields a case is about, so a differing result points at that field. Expected texts are those of
 * the English locale, thousands separators included. The SectionFollow tests depend on call order:
 * a jump, the time passed since it and the first positions reported after the lock together decide
 * what the next report does.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Insights/LinkInsights/LinkGraphFigures.h"
#include "TalvixCore/Screens/Inspector/InspectorSections.h"
#include "TalvixCore/Screens/Inspector/SectionFollow.h"

namespace talvix {
namespace {

using InspectorSections::Loaded;

// The baseline is a finished 200 HTML page whose final URL equals the requested one. It leaves the
// extras, first-byte time, link counts and sitemap flag unset, and several tests rely on those
// gaps for their dashes and missing tags. The 12,345 words also exercise the thousands separator.
PageRecord fetched(const std::string& url = "https://shop.example/shoes?x=1", int depth = 1)
{
    PageRecord page(url, depth);
    page.state = "done";
    page.status = 200;
    page.finalURL = url;
    page.contentType = "text/html; charset=utf-8";
    page.responseTime = 0.2;
    page.bytes = 12'000;
    page.wordCount = 12'345;
    return page;
}

// Reduces the entries to their ids, so one comparison checks both which sections exist and their
// order.
std::vector<std::string> ids(const std::vector<InspectorSections::Entry>& entries)
{
    std::vector<std::string> out;
    for (const auto& entry : entries)
        out.push_back(entry.id);
    return out;
}

TEST(InspectorSections, TwelveSectionsWithoutRenderingAndThirteenWithIt)
{
    const auto& locale = test::englishLocale();
    PageRecord page = fetched();
    // The first image carries no alt value at all and the other 1,233 an empty one, which is how
    // the subtitle reaches 1,234 referenced but just 1 without alt.
    for (int index = 0; index < 1234; ++index)
        page.images.push_back({"https://shop.example/" + std::to_string(index) + ".png",
                               index == 0 ? std::optional<std::string>() : std::optional<std::string>("")});
    page.inbound = 2048;
    page.outbound = 3;
    // One incoming and two outgoing links are loaded while the page itself says 2,048 and 3. The
    // numbers differ on purpose: the subtitle has to come from the page's fields and not from the
    // size of these lists.
    Loaded loaded;
    loaded.incoming = {PageLink("https://shop.example/a", "", "link")};
    loaded.outgoing = {PageLink("https://shop.example/b", "", "link"), PageLink("https://shop.example/c.png", "", "image")};
    // The warning and the critical finding make the count of 2; the info finding shows up in the
    // subtitle as the notice.
    for (const auto severity : {Severity::warning, Severity::info, Severity::critical})
        loaded.issues.push_back(SEOIssue("Finding", severity, "Test", page.url, "", "", ""));
    auto plain = InspectorSections::entries(page, loaded, locale);
    EXPECT_EQ(ids(plain), (std::vector<std::string>{"issues", "meta", "headings", "index", "links", "images", "perf",
                                                    "data", "social", "intl", "security", "custom"}));
    EXPECT_TRUE(plain.back().last);
    EXPECT_EQ(plain[0].count, "2") << "a notice is no issue";
    EXPECT_EQ(plain[0].subtitle, "2 found \u00B7 1 notice");
    EXPECT_EQ(plain[4].count, "") << "no link count before the link rows are in";
    EXPECT_EQ(plain[4].subtitle, "2,048 pages in \u00B7 3 out") << "the page's inlinks and outlinks";
    // The rail counts links, duplicates included, as the link graph's button does; a link of the
    // page to itself is none of them.
    for (int index = 0; index < 1230; ++index)
        loaded.inRows.push_back(LinkRow(index, "https://shop.example/in" + std::to_string(index % 3), "", 200, "done"));
    // The rows now hold 1,230 incoming and 4 outgoing links, 1,234 together. This self link would
    // make it 1,235 if it were counted.
    loaded.inRows.push_back(LinkRow(0, page.url, "", 200, "done"));
    for (int index = 0; index < 4; ++index)
        loaded.outRows.push_back(LinkRow(index, "https://shop.example/out", "", 200, "done"));
    loaded.linkRowsLoaded = true;
    const auto links = InspectorSections::entries(page, loaded, locale)[4];
    EXPECT_EQ(links.count, "1,234");
    // The title is built from links.count rather than a literal, so the rail and the link graph's
    // button must agree even if the rows above change.
    EXPECT_EQ(linkgraph::Sides::of(loaded.inRows, loaded.outRows, page.url).showAllTitle(locale),
              "Show all " + links.count + " links \u2192");
    EXPECT_EQ(plain[5].count, "1,234");
    EXPECT_EQ(plain[5].subtitle, "1,234 referenced \u00B7 1 without alt") << "an empty alt counts as alt text";
    EXPECT_EQ(plain[7].count, "0");
    EXPECT_EQ(plain[1].count, "");

    page.extras = PageExtras();
    // Rendering appends a thirteenth entry behind the custom rules, which therefore stop being the
    // last one.
    page.extras->rendered = true;
    page.extras->custom = {{"a", "yes"}};
    const auto rendered = InspectorSections::entries(page, loaded, locale);
    // Stops here on a wrong size, because the lines below index entry 11 and would read past the
    // end of a shorter list.
    ASSERT_EQ(rendered.size(), 13u);
    EXPECT_EQ(rendered.back().id, "render");
    EXPECT_EQ(rendered.back().heading, "JavaScript rendering");
    EXPECT_TRUE(rendered.back().last);
    EXPECT_FALSE(rendered[11].last) << "custom rules gain their divider";
    EXPECT_EQ(rendered[11].count, "1");
}

TEST(InspectorSections, KeyNumbers)
{
    const auto& locale = test::englishLocale();
    // One row sets the inputs of a page and the texts expected for them. The two flags say whether
    // the inlink and the response figure carry a tone, not which tone it is.
    struct Case {
        const char* name;
        int depth;
        double response;
        std::int64_t inlinks;
        std::optional<double> score;
        std::string depthText, inlinkText, scoreText, weightText;
        bool inlinkWarns, responseWarns;
    };
    // The rows sit on the boundaries. A response of 2.0 s has no tone and 2.001 s has one; zero
    // inlinks are marked at depth 1 but not on the start page; depth -1 reads as a dash; scores
    // round to whole numbers, 49.5 to 50 and 12.4 to 12, and a score of 0 is shown while a missing
    // one is a dash.
    const std::vector<Case> cases{
        {"one click", 1, 2.0, 0, std::nullopt, "1 click", "0", "\u2014", "12 KB", true, false},
        {"start page", 0, 2.001, 0, 49.5, "0 clicks", "0", "50", "2.5 MB", false, true},
        {"sitemap only", -1, 0.1, 1, 12.4, "\u2014", "1", "12", "2.5 MB", false, false},
        {"two clicks", 2, 0.1, 2, 0, "2 clicks", "2", "0", "2.5 MB", false, false},
    };
    for (const auto& c : cases) {
        PageRecord page = fetched();
        page.depth = c.depth;
        page.responseTime = c.response;
        // The page's own count of the other pages linking to it, whatever rows are loaded.
        page.inbound = c.inlinks;
        Loaded loaded;
        loaded.inRows.push_back(LinkRow(0, page.url, "", 200, "done"));
        // With a metric the weight comes from its 2,500,000 bytes, "2.5 MB"; without one it falls
        // back to the page's own 12,000 bytes, "12 KB".
        if (c.score) loaded.metric = CrawlStore::PageMetric{*c.score, 2'500'000, 9};
        const auto numbers = InspectorSections::keyNumbers(page, loaded, locale);
        ASSERT_EQ(numbers.size(), 8u);
        EXPECT_EQ(numbers[0].value, c.depthText) << c.name;
        EXPECT_EQ(numbers[1].value, c.inlinkText) << c.name;
        EXPECT_EQ(numbers[1].tone.has_value(), c.inlinkWarns) << c.name;
        EXPECT_EQ(numbers[3].value, c.scoreText) << c.name;
        EXPECT_EQ(numbers[4].value, "\u2014") << "no first-byte time";
        EXPECT_EQ(numbers[5].tone.has_value(), c.responseWarns) << c.name;
        EXPECT_EQ(numbers[6].value, c.weightText) << c.name;
        EXPECT_EQ(numbers[7].value, "12,345");
    }
    // A page of no bytes states "0 bytes" and not the dash used for values that are unknown.
    PageRecord empty = fetched();
    empty.bytes = 0;
    EXPECT_EQ(InspectorSections::keyNumbers(empty, {}, locale)[6].value, "0 bytes");

    // The label text itself is the lookup key, so rewording a label also means changing its
    // target. A label that is no key number, such as "Title", leads to no section.
    const std::vector<std::pair<std::string, std::optional<std::string>>> targets{
        {"Depth", "index"}, {"Inlinks", "links"}, {"Outlinks", "links"}, {"Link score", "links"}, {"TTFB", "perf"},
        {"Response", "perf"}, {"Page weight", "perf"}, {"Words", "headings"}, {"Title", std::nullopt}};
    for (const auto& [label, target] : targets)
        EXPECT_EQ(InspectorSections::keyNumberTarget(label), target) << label;
}

TEST(InspectorSections, HeaderTags)
{
    // 4xx and 5xx have separate tones. The blocked page has status 0, and its tag must show the
    // robots.txt wording in place of that number.
    const std::vector<std::tuple<int, std::string, FigureTone>> statuses{
        {200, "done", FigureTone::ok},     {301, "done", FigureTone::warning}, {404, "done", FigureTone::critical},
        {503, "done", FigureTone::serverError}, {0, "blocked", FigureTone::ok}};
    for (const auto& [status, state, tone] : statuses) {
        PageRecord page = fetched();
        page.status = status;
        page.state = state;
        const auto tag = InspectorSections::statusTag(page);
        EXPECT_EQ(tag.text, state == "blocked" ? "Blocked by robots.txt" : std::to_string(status));
        EXPECT_EQ(tag.tint, tone) << status;
    }
    PageRecord page = fetched();
    EXPECT_EQ(InspectorSections::trailingTags(page, {}, test::englishLocale()).size(), 2u)
        << "media type and sitemap, no issue tag";
    // Without a content type the media type tag drops out, so the two tags left are the sitemap
    // and the issue count.
    page.contentType.clear();
    SEOIssue issue("Missing title", Severity::critical, "Content", page.url, "", "", "");
    auto issues = std::vector<SEOIssue>(1200, issue);
    issues.push_back(SEOIssue("Thin content", Severity::info, "Content", page.url, "", "", ""));
    const auto tags = InspectorSections::trailingTags(page, issues, test::englishLocale());
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].text, "in sitemap: no");
    EXPECT_EQ(tags[1].text, "1,200 issues") << "the notice is none of them";
    EXPECT_EQ(InspectorSections::trailingTags(page, {issues.back()}, test::englishLocale()).size(), 1u)
        << "notices only: no issue tag";
    // The address splits into host and the rest, query included. A port stays with the host unless
    // it is the scheme's default, as 443 is for https, and text that is no address gives an empty
    // host.
    EXPECT_EQ(InspectorSections::addressLine("https://shop.example/a?b=1"),
              (std::pair<std::string, std::string>{"shop.example", "/a?b=1"}));
    EXPECT_EQ(InspectorSections::addressLine("http://127.0.0.1:8771/3.11/os.html"),
              (std::pair<std::string, std::string>{"127.0.0.1:8771", "/3.11/os.html"}));
    EXPECT_EQ(InspectorSections::addressLine("https://shop.example:443/").first, "shop.example");
    EXPECT_EQ(InspectorSections::addressLine("not an address").first, "");
}

TEST(InspectorSections, RouteAndCrawlRecordFacts)
{
    // At depth 0 the page is the start of the crawl, so both facts say so without looking for a
    // referring page.
    PageRecord start = fetched("https://shop.example/", 0);
    EXPECT_EQ(InspectorSections::routeFacts(start)[0].second, "start");
    EXPECT_EQ(InspectorSections::routeFacts(start)[1].second, "starting page");
    PageRecord listed = fetched("https://shop.example/x", 3);
    listed.inSitemap = true;
    EXPECT_EQ(InspectorSections::routeFacts(listed)[0].second, "sitemap");
    EXPECT_EQ(InspectorSections::routeFacts(listed)[1].second, "sitemap");
    // A referring page takes precedence over the sitemap flag, which is still set here. Its
    // address is shortened to path and query.
    listed.foundOn = "https://shop.example/list?p=2";
    EXPECT_EQ(InspectorSections::routeFacts(listed)[0].second, "/list?p=2");
    EXPECT_EQ(InspectorSections::routeFacts(listed)[1].second, "link");
    // Nothing but URL and depth is set, and each fact of the record has to read as a dash instead
    // of a zero or an empty text.
    PageRecord bare("https://shop.example/q", 1);
    const auto record = InspectorSections::crawlRecord(bare);
    for (const auto& [key, value] : record)
        EXPECT_EQ(value, "\u2014") << key;
}

// Time stands still unless a test calls advance, so the lock can be checked to the millisecond
// without sleeping.
class SectionFollowTest : public ::testing::Test {
protected:
    // Declared ahead of follow because members are initialised in that order and the clock given
    // to follow reads this one.
    std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
    SectionFollow follow{{"issues", "meta", "headings", "index", "links"}, [this] { return now; }};
    void advance(int ms) { now += std::chrono::milliseconds(ms); }
};

TEST_F(SectionFollowTest, JumpHoldsForTheLockThenTheAnchorWithin24Points)
{
    follow.jump("index");
    EXPECT_EQ(follow.current(), "index");
    // Exactly 600 ms is still inside the lock; the single millisecond added further down ends it.
    advance(600);
    EXPECT_FALSE(follow.follow({{"issues", -900}, {"meta", 100}, {"index", 0}})) << "0.6 s: still locked";
    advance(1);
    // The first report after the lock stores where the section came to rest, here 4, and not the 0
    // reported during the lock. Movement is measured from that 4: 27.9 is 23.9 away and holds, 28
    // is 24 away and releases.
    EXPECT_FALSE(follow.follow({{"issues", -900}, {"meta", 100}, {"index", 4}})) << "the anchor settles at 4";
    EXPECT_EQ(follow.anchor()->top, 4);
    EXPECT_FALSE(follow.follow({{"meta", 120}, {"index", 27.9}})) << "moved 23.9 points: held";
    EXPECT_EQ(follow.current(), "index");
    EXPECT_TRUE(follow.follow({{"meta", 120}, {"index", 28}})) << "24 points: released";
    // After the release the band decides at once: 120 is the lowest top that is not beyond 140, so
    // "meta" wins over "index" at 28.
    EXPECT_EQ(follow.current(), "meta");
    EXPECT_FALSE(follow.anchor());
}

TEST_F(SectionFollowTest, TheBandPicksTheLowestTopAtMost140AndTiesGoByListOrder)
{
    // A top of 140 is inside the band and 141 is outside. With none inside, "issues" at 160 is
    // taken. The tie at 90 goes to "meta", although the map iterates "headings" first, so the
    // order given to the constructor must be what settles it.
    const std::vector<std::tuple<std::map<std::string, double>, std::string>> cases{
        {{{"issues", -400}, {"meta", 20}, {"headings", 140}, {"index", 141}}, "headings"},
        {{{"issues", 160}, {"meta", 300}}, "issues"},
        {{{"headings", 90}, {"meta", 90}, {"issues", -10}}, "meta"},
        {{{"links", 500}, {"index", 500}}, "index"},
    };
    for (const auto& [tops, expected] : cases) {
        // All cases run on the same object, and the "index" left by the last one is what the empty
        // report below must not disturb.
        follow.follow(tops);
        EXPECT_EQ(follow.current(), expected);
    }
    EXPECT_FALSE(follow.follow({})) << "no tops: nothing moves";
    EXPECT_EQ(follow.current(), "index");
}

TEST_F(SectionFollowTest, ARepeatedJumpLocksAgainAndAnAbsentAnchorIsKept)
{
    follow.jump("links");
    advance(700);
    follow.follow({{"issues", 0}, {"links", 10}});
    advance(100);
    // The second jump comes 800 ms after the first. At 1,100 ms the first lock is long over, but
    // just 300 ms of the new one have passed; at 1,500 ms that one has ended too.
    follow.jump("links");
    advance(300);
    EXPECT_FALSE(follow.follow({{"issues", 0}})) << "locked again by the second jump";
    advance(400);
    EXPECT_TRUE(follow.follow({{"issues", 0}})) << "anchor not reported: the band decides";
    // The anchor survives a report that doesn't contain it, even though the current section has
    // moved on to "issues".
    ASSERT_TRUE(follow.anchor());
    EXPECT_EQ(follow.anchor()->id, "links");
}

} // namespace
} // namespace talvix
