/*
 * Exercises the functions that turn one crawled page record into the facts of an inspector: width
 * bars, metadata, headings, indexability, social tags, alternates, links and images. Each is
 * called with a record or plain values and returns rows of text and tones, with no state kept
 * between calls. Some tests reuse one record and change it step by step, so their later checks
 * depend on the assignments before them. Numbers go through an English locale, and lists are cut
 * to a fixed length with the rest given as a count where the screen needs one.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Inspector/InspectorFacts.h"

namespace talvix {
namespace {

// The final address equals the requested one, so "self" in the tests below means this address.
// There are no extras until a test adds them.
PageRecord page(const std::string& url = "https://shop.example/shop/?page=2")
{
    PageRecord record(url, 1);
    record.state = "done";
    record.status = 200;
    record.finalURL = url;
    record.contentType = "text/html";
    return record;
}

TEST(InspectorFacts, WidthBarsAroundTheTitleLimit)
{
    struct Case {
        std::optional<double> pixels;
        FigureTone tone;
        std::string figure;
        bool shortened;
        double fill;
    };
    // The tone is ok up to 90% of the limit (540 of 600), a warning up to the limit itself and
    // critical beyond it. The bar is full at 120% of the limit, so 540 fills 540 / 720 = 0.75 and
    // 900 stays at 1. The figure drops the fraction instead of rounding, which keeps 599.9 from
    // reading as 600. A missing width gives no gauge, unlike a width of 0.
    const std::vector<Case> cases{
        {540, FigureTone::ok, "540 / 600 px", false, 0.75},
        {541, FigureTone::warning, "541 / 600 px", false, 541.0 / 720},
        {599.9, FigureTone::warning, "599 / 600 px", false, 599.9 / 720},
        {600, FigureTone::warning, "600 / 600 px", false, 600.0 / 720},
        {601, FigureTone::critical, "601 / 600 px", true, 601.0 / 720},
        {720, FigureTone::critical, "720 / 600 px", true, 1},
        {900, FigureTone::critical, "900 / 600 px", true, 1},
        {1204.5, FigureTone::critical, "1,204 / 600 px", true, 1},
        {0, FigureTone::ok, "0 / 600 px", false, 0},
        {std::nullopt, FigureTone::ok, "", false, 0},
    };
    for (const auto& c : cases) {
        const auto bar = InspectorFacts::widthBar(c.pixels, 600, 61, test::englishLocale());
        EXPECT_EQ(bar.gauge, c.pixels.has_value());
        EXPECT_EQ(bar.tone, c.tone) << bar.figure;
        EXPECT_EQ(bar.figure, c.figure);
        EXPECT_EQ(bar.shortened, c.shortened) << bar.figure;
        EXPECT_DOUBLE_EQ(bar.fill, c.fill) << bar.figure;
        EXPECT_EQ(bar.characters, "61 characters");
    }
}

TEST(InspectorFacts, MetadataRows)
{
    PageRecord record = page();
    // The first address is the page's own, the second lacks the slash before the query and so is
    // another address, and the third cannot be parsed. All three are listed, the last as written.
    record.canonicals = {"https://shop.example/shop/?page=2", "https://shop.example/shop?page=2", "not a url"};
    record.title = "Sch\u00F6ne Schuhe";
    auto rows = InspectorFacts::metadata(record, test::englishLocale());
    ASSERT_EQ(rows.size(), 5u) << "no text-to-HTML row without extras";
    // The "ö" takes two bytes in UTF-8, so counting bytes would give 14.
    EXPECT_EQ(rows[0].bar->characters, "13 characters") << "characters, not bytes";
    EXPECT_FALSE(rows[0].bar->gauge);
    EXPECT_EQ(rows[1].row.value(), "Missing");
    EXPECT_EQ(rows[1].row.runs[0].tone, FigureTone::warning);
    EXPECT_FALSE(rows[1].bar);
    EXPECT_EQ(rows[2].row.value(), "self \u00B7 /shop/?page=2, /shop?page=2, not a url");
    EXPECT_EQ(rows[3].row.value(), "Not declared");
    EXPECT_EQ(rows[4].row.value(), "Missing");
    EXPECT_EQ(rows[4].row.runs[0].tone, FigureTone::ink);

    // 125 of 1,000 bytes is 12.5%, shown as 13%. More text than HTML is capped at 100% while the
    // byte figures beside it stay as they are.
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> ratios{
        {125, 1000, "13%  125 bytes of visible text in 1 KB of HTML"},
        {0, 1000, "0%  0 bytes of visible text in 1 KB of HTML"},
        {5000, 1000, "100%  5 KB of visible text in 1 KB of HTML"},
    };
    for (const auto& [text, html, expected] : ratios) {
        record.extras = PageExtras();
        record.extras->textBytes = text;
        record.extras->htmlBytes = html;
        rows = InspectorFacts::metadata(record, test::englishLocale());
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(rows[5].row.value(), expected);
    }
    // With no HTML bytes there is no ratio to divide out, so the row is left out and not shown as
    // 0%.
    record.extras->htmlBytes = 0;
    EXPECT_EQ(InspectorFacts::metadata(record, test::englishLocale()).size(), 5u);

    // A canonical written where no search engine can follow it is shown, marked unusable.
    record.canonicals.clear();
    // The canonicals were cleared first, so the unusable one is all that the row has to show. The
    // address and the reason are separate runs, which lets only the reason carry the warning tone.
    record.extras->unusableCanonicals = {{"link[rel=canonical]", "file:///usr/share/doc/python3/index.html"}};
    const auto canonical = InspectorFacts::metadata(record, test::englishLocale())[2].row;
    EXPECT_EQ(canonical.value(), "file:///usr/share/doc/python3/index.html  unusable: not an http or https address");
    ASSERT_EQ(canonical.runs.size(), 2u);
    EXPECT_TRUE(canonical.runs[0].mono);
    EXPECT_EQ(canonical.runs[1].tone, FigureTone::warning);
    EXPECT_EQ(InspectorFacts::indexability(record)[3].value(), "Unusable");
    // With neither kind of canonical left, the row falls back to "None".
    record.extras->unusableCanonicals.clear();
    EXPECT_EQ(InspectorFacts::metadata(record, test::englishLocale())[2].row.value(), "None");
}

TEST(InspectorFacts, HeadingOutline)
{
    const auto& locale = test::englishLocale();
    PageRecord record = page();
    record.wordCount = 12'345;
    EXPECT_TRUE(InspectorFacts::outline(record, locale).none);
    EXPECT_EQ(InspectorFacts::outline(record, locale).words,
              "12,345 words of visible text \u00B7 a measurement, not a target");
    // Only a step down of more than one level is a skip: H2 to H4 is one, while H4 back to H2 is
    // not.
    record.headings = {{1, "A"}, {2, "B"}, {4, "C"}, {2, "D"}, {3, "E"}};
    auto outline = InspectorFacts::outline(record, locale);
    EXPECT_EQ(outline.summary, "1 skipped level, marked below");
    EXPECT_FALSE(outline.summaryWarning);
    ASSERT_EQ(outline.rows.size(), 5u);
    EXPECT_EQ(outline.rows[2].skipsFrom, 2);
    EXPECT_EQ(outline.rows[2].tooltip, "Heading level skipped: H2 is followed by H4.");
    for (std::size_t index : {0u, 1u, 3u, 4u})
        EXPECT_FALSE(outline.rows[index].skipsFrom) << index;
    // Each level adds 16 and the whole is shifted by −8: H1 gives 0 − 8 = −8 and H4 gives 3 × 16 −
    // 8 = 40.
    EXPECT_EQ(outline.rows[0].indent(), -8);
    EXPECT_EQ(outline.rows[2].indent(), 40);

    // Empty headings still take part in the order of levels. The skips are 2 to 5, 1 to 3 and 3 to
    // 5, which makes three.
    record.headings = {{3, "start low"}, {2, ""}, {5, ""}, {1, "x"}, {3, "y"}, {5, "z"}};
    outline = InspectorFacts::outline(record, locale);
    EXPECT_FALSE(outline.rows[0].skipsFrom) << "a first heading below H1 is no skip";
    EXPECT_EQ(outline.summary, "2 empty headings \u00B7 3 skipped levels, marked below");
    // Empty headings turn the summary into a warning; skipped levels alone did not.
    EXPECT_TRUE(outline.summaryWarning);
    EXPECT_TRUE(outline.rows[2].empty && outline.rows[2].skipsFrom) << "empty and skipped";
    // A heading that is both empty and a skip has room for one tooltip, and the one about being
    // empty wins.
    EXPECT_EQ(outline.rows[2].tooltip,
              "Empty heading: add text, or remove the element if it\u2019s only used for spacing.");

    // Past 200 rows the outline is cut, and the summary describes just the rows shown. The empty
    // heading at position 230 is therefore left out of it, though it is among the 50 not shown.
    record.headings.assign(250, Heading{2, "h"});
    record.headings[230] = Heading{2, ""};
    outline = InspectorFacts::outline(record, locale);
    EXPECT_EQ(outline.rows.size(), 200u);
    EXPECT_EQ(outline.more, "50 more headings not shown");
    EXPECT_EQ(outline.summary, "") << "an empty heading past the first 200 is not counted";
}

TEST(InspectorFacts, Indexability)
{
    PageRecord record = page("https://shop.example/a");
    record.robots = {"noindex", "follow"};
    auto rows = InspectorFacts::indexability(record);
    EXPECT_EQ(rows[0].value(), "Allowed");
    EXPECT_EQ(rows[1].value(), "noindex, follow");
    EXPECT_EQ(rows[2].value(), "Not present");
    EXPECT_EQ(rows[3].value(), "None");
    // Every declared canonical must be the page's own address to count as self-referencing; one
    // that differs is enough for "Points elsewhere". The addresses are compared as text, so a
    // closing slash or a capital in the host makes a difference.
    const std::vector<std::pair<std::vector<std::string>, std::string>> canonicals{
        {{"https://shop.example/a", "https://shop.example/a"}, "Self-referencing"},
        {{"https://shop.example/a", "https://shop.example/b"}, "Points elsewhere"},
        {{"https://shop.example/a/"}, "Points elsewhere"},
        {{"https://Shop.example/a"}, "Points elsewhere"},
    };
    for (const auto& [declared, expected] : canonicals) {
        record.canonicals = declared;
        EXPECT_EQ(InspectorFacts::indexability(record)[3].value(), expected);
    }
    record.state = "blocked";
    EXPECT_EQ(InspectorFacts::indexability(record)[0].value(), "Disallowed for Kelmar");
}

TEST(InspectorFacts, SocialTagsAndAlternates)
{
    PageRecord record = page("https://shop.example/en/");
    EXPECT_TRUE(InspectorFacts::social(record).empty());
    EXPECT_TRUE(InspectorFacts::international(record, {}).empty());
    record.extras = PageExtras();
    // The tags are given out of order on purpose of the check below: rows come back sorted by
    // name, not as the page declared them.
    record.extras->openGraph = {{"twitter:card", "summary"}, {"og:title", "T"}, {"og:image", "I"}, {"og:image:alt", "A"}};
    std::vector<std::string> names;
    for (const auto& row : InspectorFacts::social(record))
        names.push_back(row.label);
    EXPECT_EQ(names, (std::vector<std::string>{"og:image", "og:image:alt", "og:title", "twitter:card"}));
    EXPECT_EQ(InspectorFacts::social(record)[0].maxLines, 2);

    // The first five codes are valid and the last four are not; the loop at the end relies on that
    // order. A script, a numeric region and x-default in any case are accepted, while an
    // underscore, a whole word, a single letter and a trailing "x" are not.
    record.extras->hreflang = {{"en", "https://shop.example/en/"},  {"en-GB", "https://shop.example/en"},
                               {"zh-Hant-TW", "https://shop.example/tw/"}, {"es-419", "https://shop.example/es/"},
                               {"X-DEFAULT", "https://shop.example/"}, {"en_GB", "https://shop.example/uk/"},
                               {"english", "https://shop.example/x/"}, {"e", "https://shop.example/e/"},
                               {"en-GB-x", "https://shop.example/gb/"}};
    // Statuses are matched to the alternates by address. The page itself has no entry here and
    // shows a dash.
    const std::vector<LinkRow> statuses{LinkRow(0, "https://shop.example/en", "", 301, "done"),
                                        LinkRow(1, "https://shop.example/tw/", "", 404, "done"),
                                        LinkRow(2, "https://shop.example/es/", "", 503, "done")};
    const auto rows = InspectorFacts::international(record, statuses);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0].target, "this page");
    EXPECT_EQ(rows[0].status, "\u2014");
    EXPECT_EQ(rows[1].target, "/en") << "a trailing slash apart is another address";
    EXPECT_EQ(rows[1].tone, FigureTone::warning);
    EXPECT_EQ(rows[2].tone, FigureTone::critical);
    EXPECT_EQ(rows[3].status, "503");
    EXPECT_EQ(rows[3].tone, FigureTone::serverError);
    for (std::size_t index = 0; index < rows.size(); ++index)
        EXPECT_EQ(rows[index].invalid, index >= 5) << rows[index].lang;
}

TEST(InspectorFacts, ALinkRowShortensItsAddressBeforeItDropsTheAnchor)
{
    using Widths = InspectorFacts::LinkRowWidths;
    // The gap of 12 is taken off first, and only if there is an anchor. The anchor gets what it
    // needs, at most 120, and at most the larger of a third of the remaining room and what the
    // address leaves free. For a room of 192 with a long address, 180 remain, so the anchor gets
    // 60 and the address 120. For 180 with an address of 60, the anchor gets 168 − 60 = 108. If
    // the anchor's share becomes too small, it is dropped and the address takes the whole room,
    // gap included.
    const struct {
        const char* name;
        double room, address, anchor;
        Widths widths;
    } cases[] = {
        {"both fit", 400, 100, 80, {308, 80}},
        {"no anchor", 400, 900, 0, {400, 0}},
        {"a long anchor is cut at 120", 400, 100, 300, {268, 120}},
        {"a long address leaves the anchor its 120", 400, 900, 80, {308, 80}},
        {"a long address in a narrow row leaves the anchor a third", 192, 900, 160, {120, 60}},
        {"a short address leaves the anchor its 120", 200, 60, 160, {68, 120}},
        {"a short address leaves the anchor the rest", 180, 60, 160, {60, 108}},
        {"too narrow for any of the anchor", 70, 900, 80, {70, 0}},
        {"a short anchor needs little", 90, 900, 20, {58, 20}},
        {"no room at all", 0, 900, 80, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InspectorFacts::linkRowWidths(c.room, c.address, c.anchor, 12), c.widths) << c.name;
}

TEST(InspectorFacts, LinkColumnsAndImages)
{
    std::vector<PageLink> links;
    // Thirteen links are one more than the column shows.
    for (int index = 0; index < 13; ++index)
        links.emplace_back("https://other.example/p" + std::to_string(index) + "?q=1", index == 0 ? "Hi" : "", "link");
    const auto column = InspectorFacts::linkColumn(
        links, 13,
        [](const std::string& url) {
            // The question mark in the pattern keeps "p1" from matching p10, p11 and p12 as well.
            // A lookup result of 0 stands for an unknown status and shows a dash.
            return url.find("p1?") != std::string::npos ? 404 : url.find("p2?") != std::string::npos ? 200 : 0;
        },
        test::englishLocale());
    ASSERT_EQ(column.rows.size(), 12u);
    EXPECT_EQ(column.more, "1 more");
    EXPECT_EQ(column.rows[0].path, "/p0?q=1");
    EXPECT_EQ(column.rows[0].anchor, "\u201CHi\u201D");
    EXPECT_EQ(column.rows[0].status, "\u2014");
    EXPECT_EQ(column.rows[1].tone, FigureTone::critical);
    EXPECT_EQ(column.rows[2].tone, FigureTone::ink2);
    // The rows and "N more" add up to the page's links, however many of them were loaded.
    EXPECT_EQ(InspectorFacts::linkColumn(links, 46, {}, test::englishLocale()).more, "34 more");
    EXPECT_EQ(InspectorFacts::linkColumn(links, 1513, {}, test::englishLocale()).more, "1,501 more");
    links.resize(12);
    EXPECT_EQ(InspectorFacts::linkColumn(links, 12, {}, test::englishLocale()).more, "");
    // With fewer links loaded than the column could show, the rest is counted from the rows
    // present: 46 − 5 = 41.
    links.resize(5);
    const auto few = InspectorFacts::linkColumn(links, 46, {}, test::englishLocale());
    EXPECT_EQ(few.rows.size(), 5u);
    EXPECT_EQ(few.more, "41 more");

    PageRecord record = page();
    // An absent alt attribute gets a warning, while one that is present is quoted or called
    // decorative. The path leaves out the host but keeps the query, and text that is no address is
    // shown whole.
    record.images = {{"https://cdn.example/a.png?w=2", std::nullopt}, {"https://shop.example/b.png", std::string("")},
                     {"not an address", std::string("Red shoes")}};
    const auto lines = InspectorFacts::images(record);
    EXPECT_EQ(lines[0].path, "/a.png?w=2");
    EXPECT_EQ(lines[0].verdict, "no alt attribute");
    EXPECT_EQ(lines[0].tone, FigureTone::warning);
    EXPECT_EQ(lines[1].verdict, "alt=\"\" (decorative)");
    EXPECT_EQ(lines[2].path, "not an address");
    EXPECT_EQ(lines[2].verdict, "alt \u201CRed shoes\u201D");
    // Eleven images are one over the limit of ten rows.
    record.images.resize(11, record.images[1]);
    EXPECT_EQ(InspectorFacts::images(record).size(), 10u);
}

} // namespace
} // namespace talvix
