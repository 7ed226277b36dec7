/*
 * Pins the built-in table of tips: its order, the shape of its rows, and where a tip leads inside
 * a crawl. The tests read the one table that SpiderTips::all() returns and keep no state between
 * them. Exact ids, positions and totals are written out here, so adding, moving or retargeting a
 * tip means updating several tests together. The row numbers used for the leads follow the same
 * order as the full id list.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <unicode/utf8.h>

#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Insights/SiteReports/FixGuideCatalogue.h"
#include "TalvixCore/Screens/NewCrawl/SpiderTips.h"

namespace talvix {
namespace {

// Counts characters the way a reader sees the length limits, not in bytes: an em dash is three
// bytes of UTF-8 but adds one here. Malformed UTF-8 gives -1, which the lower bound on a tip's
// text then rejects.
std::int32_t codePoints(const std::string& text)
{
    std::int32_t count = 0;
    std::int32_t offset = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    while (offset < length) {
        UChar32 point = 0;
        // U8_NEXT is a macro that moves offset past the whole sequence it reads, so the loop ends
        // without a step of its own. It sets point to a negative value when the bytes are
        // malformed.
        U8_NEXT(text.data(), offset, length, point);
        if (point < 0) return -1;
        ++count;
    }
    return count;
}

// Compares the whole sequence, so a missing, extra, renamed or swapped tip fails here. The list
// has 67 ids, which is also the sum of the source counts 58, 5 and 4 checked further down.
TEST(SpiderTipsTest, TableOrder)
{
    const std::vector<std::string> expected{"robots-not-noindex",
                                            "noindex-needs-crawl",
                                            "robots-size",
                                            "robots-noindex-rule",
                                            "robots-location",
                                            "robots-sitemap-line",
                                            "robots-css-js",
                                            "crawl-budget-scale",
                                            "facets",
                                            "crawl-rate-errors",
                                            "4xx-same",
                                            "404-fine",
                                            "soft-404",
                                            "redirect-hops",
                                            "redirect-permanent",
                                            "redirect-temporary",
                                            "redirect-loop",
                                            "internal-links-final",
                                            "maintenance-503",
                                            "site-move",
                                            "canonical-hint",
                                            "canonical-final",
                                            "canonical-chain",
                                            "self-canonical",
                                            "pagination-canonical",
                                            "duplicate-content",
                                            "url-case",
                                            "url-readable",
                                            "sitemap-limits",
                                            "sitemap-priority",
                                            "sitemap-lastmod",
                                            "sitemap-canonical-only",
                                            "sitemap-noindex",
                                            "sitemap-absolute",
                                            "sitemap-not-guarantee",
                                            "title-unique",
                                            "title-duplicate",
                                            "meta-description",
                                            "description-duplicate",
                                            "headings",
                                            "helpful-content",
                                            "valid-head",
                                            "crawlable-links",
                                            "anchor-text",
                                            "rel-qualifiers",
                                            "click-depth",
                                            "hreflang-return",
                                            "hreflang-x-default",
                                            "hreflang-codes",
                                            "html-lang",
                                            "sd-visible",
                                            "sd-not-guaranteed",
                                            "breadcrumbs",
                                            "site-name",
                                            "favicon",
                                            "alt-text",
                                            "lazy-lcp",
                                            "image-dimensions",
                                            "ttfb",
                                            "core-web-vitals",
                                            "compression",
                                            "js-rendering",
                                            "lazy-content",
                                            "mobile-first",
                                            "https",
                                            "mixed-content",
                                            "hsts"};
    std::vector<std::string> ids;
    for (const SpiderTip& tip : SpiderTips::all())
        ids.push_back(tip.id);
    EXPECT_EQ(ids, expected);
}

// Keys live in preferences as a comma-joined list, texts are shown in a small bubble, and links
// open in the browser: each row must be safe for all three.
TEST(SpiderTipsTest, EveryRowIsWellFormed)
{
    std::set<std::string> ids;
    for (const SpiderTip& tip : SpiderTips::all()) {
        SCOPED_TRACE(tip.id);
        // insert reports false in second when the id was already in the set, which makes the set a
        // duplicate check.
        EXPECT_TRUE(ids.insert(tip.id).second) << "duplicate id";
        // The id is measured in bytes, which equals its characters because the next check admits
        // only ASCII.
        EXPECT_LE(tip.id.size(), 22u);
        // The allowed characters leave out the comma, so an id can't split into two when the
        // joined list is read back.
        EXPECT_EQ(tip.id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string::npos);
        EXPECT_LE(codePoints(tip.topic), 15);
        // Both ends of the range count: a text of 88 or 163 code points passes, one of 87 or 164
        // fails.
        EXPECT_GE(codePoints(tip.text), 88);
        EXPECT_LE(codePoints(tip.text), 163);
        // Texts must use the typographic apostrophe, so a plain one typed by habit is caught here.
        EXPECT_EQ(tip.text.find('\''), std::string::npos) << "straight apostrophe";
        // A tip may lead to an issue, to a screen, or nowhere, but not to both. The lead test
        // below reads the issue first, so a route beside it would go unnoticed there.
        EXPECT_FALSE(tip.issue && tip.route) << "both an issue and a route";
        const auto url = URL::parse(tip.url);
        // An assertion, not an expectation, because the next lines dereference the result. A link
        // that doesn't parse therefore ends the test, and later rows go unchecked until it is
        // mended.
        ASSERT_TRUE(url);
        EXPECT_EQ(url->scheme(), "https");
        EXPECT_TRUE(url->hasHost());
    }
}

// A tip's issue is matched against the crawl's issue groups character for character, so it must
// be an issue type the analyser really reports; every such type has a fix guide.
TEST(SpiderTipsTest, EveryIssueIsAKnownIssueType)
{
    for (const SpiderTip& tip : SpiderTips::all()) {
        // Tips without an issue are skipped, since the lookup below dereferences the optional.
        if (!tip.issue) continue;
        EXPECT_TRUE(fixGuideCatalogue().contains(*tip.issue)) << tip.id << ": " << *tip.issue;
    }
}

// Guards the totals over the whole table. Together with the list of leads below it also covers the
// rows not named there: an extra issue or route on one of them would raise a count here.
TEST(SpiderTipsTest, SourcesIssuesAndRoutes)
{
    std::map<std::string, int> sources;
    std::map<std::string, int> routes;
    int issues = 0;
    for (const SpiderTip& tip : SpiderTips::all()) {
        // The map starts a new key at zero, so a source spelt differently becomes an entry of its
        // own and breaks the comparison, even if the overall number of tips is right.
        ++sources[tip.source];
        if (tip.issue) ++issues;
        // Routes are tallied by their text form, the same form the lead test puts after "route:".
        if (tip.route) ++routes[toString(*tip.route)];
    }
    EXPECT_EQ(sources,
              (std::map<std::string, int>{{"Google Search Central", 58}, {"MDN", 5}, {"Web performance guides", 4}}));
    // 32 issues and the 5 routes below make 37, the number of cases in the lead test.
    EXPECT_EQ(issues, 32);
    EXPECT_EQ(routes, (std::map<std::string, int>{{"sitemaps", 3}, {"outbound", 1}, {"siteMap", 1}}));
}

// One expected lead, with the issue and the route folded into a single string so that one
// comparison covers both kinds.
struct LeadCase {
    std::size_t row; // 1-based position
    std::string id;
    std::string lead; // the issue type, or "route:" and the screen
};

// Ties position, id and lead together, so moving a tip fails on the id, and changing its target
// fails on the lead.
TEST(SpiderTipsTest, RowsThatLeadIntoTheCrawl)
{
    const std::vector<LeadCase> cases{
        {3, "robots-size", "route:sitemaps"},
        {5, "robots-location", "route:sitemaps"},
        {6, "robots-sitemap-line", "No sitemap discovered"},
        {10, "crawl-rate-errors", "Server error"},
        {11, "4xx-same", "Client error"},
        {12, "404-fine", "Broken internal link"},
        {13, "soft-404", "Possible soft 404"},
        {14, "redirect-hops", "Redirect chain"},
        {17, "redirect-loop", "Redirect loop"},
        {21, "canonical-hint", "Conflicting canonicals"},
        {22, "canonical-final", "Canonical to redirect or error"},
        {23, "canonical-chain", "Canonical chain"},
        {24, "self-canonical", "Missing canonical"},
        {26, "duplicate-content", "Exact duplicate content"},
        {29, "sitemap-limits", "Sitemap too large"},
        {30, "sitemap-priority", "route:sitemaps"},
        {31, "sitemap-lastmod", "Sitemap has invalid lastmod"},
        {32, "sitemap-canonical-only", "Non-canonical URL in sitemap"},
        {33, "sitemap-noindex", "Noindex in sitemap"},
        {34, "sitemap-absolute", "Insecure URLs in sitemap"},
        {36, "title-unique", "Missing title"},
        {37, "title-duplicate", "Duplicate title"},
        {38, "meta-description", "Missing meta description"},
        {39, "description-duplicate", "Duplicate description"},
        {40, "headings", "Missing H1"},
        {45, "rel-qualifiers", "route:outbound"},
        {46, "click-depth", "route:siteMap"},
        {47, "hreflang-return", "hreflang missing return link"},
        {48, "hreflang-x-default", "hreflang without x-default"},
        {49, "hreflang-codes", "Invalid hreflang code"},
        {50, "html-lang", "Missing HTML language"},
        {51, "sd-visible", "Structured data problem"},
        {56, "alt-text", "Missing image alt attribute"},
        {59, "ttfb", "Slow HTTP response"},
        {61, "compression", "HTML not compressed"},
        {65, "https", "Insecure HTTP"},
        {66, "mixed-content", "Mixed content"},
    };
    const auto& tips = SpiderTips::all();
    for (const LeadCase& lead : cases) {
        // Must come before the indexing, which has no bounds check of its own. Row 67 is the last
        // that passes with the present table.
        ASSERT_LE(lead.row, tips.size());
        // Rows count from 1 and the vector from 0: row 13 reads tips[12], which is "soft-404".
        const SpiderTip& tip = tips[lead.row - 1];
        EXPECT_EQ(tip.id, lead.id);
        // Folds the tip into the form of LeadCase::lead. A tip with neither target gives
        // "nothing", which matches no case and so shows up plainly in the failure.
        const std::string actual = tip.issue   ? *tip.issue
                                   : tip.route ? "route:" + toString(*tip.route)
                                               : std::string("nothing");
        EXPECT_EQ(actual, lead.lead) << tip.id;
    }
}

// Lookup goes by exact id and hands back a pointer, null when no tip has that key. Callers holding
// a stored key need that null, because a stored key can outlive its tip.
TEST(SpiderTipsTest, FindByKey)
{
    const SpiderTip* tip = SpiderTips::find("soft-404");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->topic, "Status codes");
    // The issue is an optional, and an empty one compares unequal to the text, so this also proves
    // that an issue is set.
    EXPECT_EQ(tip->issue, "Possible soft 404");
    EXPECT_EQ(SpiderTips::find("retired-tip"), nullptr);
    EXPECT_EQ(SpiderTips::find(""), nullptr);
}

} // namespace
} // namespace talvix
