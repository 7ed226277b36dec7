/*
 * Pins down the fix-guide texts by comparing lookups by issue type with a table written out by
 * hand. One table, `catalogueRows`, drives three of the tests: the catalogue check, the
 * report-step check and the check for notes and done sentences. A new guide therefore needs a row
 * here, and a change to its steps, effort or example needs the same change in its row. The other
 * tests cover exact name matching, the effort texts, the step rewording on a guide built by hand,
 * and the set of address types. The tests share no mutable state, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "TalvixCore/Insights/SiteReports/BestPractice.h"
#include "TalvixCore/Insights/SiteReports/FixGuide.h"
#include "TalvixCore/Insights/SiteReports/FixGuideCatalogue.h"

namespace talvix {
namespace {

using Effort = FixGuide::Effort;

// One expected guide: the issue type used as lookup key, its effort, the number of steps before
// any report rewording, and whether it carries an example. The texts themselves aren't repeated
// here, only their shape.
struct CatalogueRow {
    const char* type;
    Effort effort;
    std::size_t steps;
    bool example;
};

const std::vector<CatalogueRow> catalogueRows = {
    {"Broken internal link", Effort::quick, 3, false},
    {"Broken image reference", Effort::quick, 2, false},
    {"Redirected internal link", Effort::quick, 2, false},
    {"Generic anchor text", Effort::quick, 2, true},
    {"No discovered incoming links", Effort::moderate, 2, false},
    {"Broken external link", Effort::quick, 2, false},
    {"Client error", Effort::quick, 3, false},
    {"Server error", Effort::moderate, 3, false},
    {"Response error", Effort::moderate, 3, false},
    {"Possible soft 404", Effort::quick, 2, false},
    {"Slow HTTP response", Effort::project, 3, false},
    {"Redirect", Effort::quick, 1, false},
    {"Redirect chain", Effort::quick, 2, true},
    {"Redirect loop", Effort::moderate, 2, false},
    {"HTTP to HTTPS redirect", Effort::quick, 1, false},
    {"Missing title", Effort::quick, 2, true},
    {"Duplicate title", Effort::moderate, 3, false},
    {"Title may be truncated", Effort::quick, 2, false},
    {"Missing meta description", Effort::quick, 2, true},
    {"Duplicate description", Effort::moderate, 1, false},
    {"Description may be truncated", Effort::quick, 1, false},
    {"Missing canonical", Effort::quick, 1, true},
    {"Conflicting canonicals", Effort::quick, 1, false},
    {"Canonicalized elsewhere", Effort::quick, 2, false},
    {"Canonical to redirect or error", Effort::quick, 1, false},
    {"Canonical to noindex page", Effort::quick, 2, false},
    {"Canonical chain", Effort::quick, 1, false},
    {"Missing H1", Effort::quick, 1, true},
    {"Multiple H1 elements", Effort::quick, 1, false},
    {"Empty heading", Effort::quick, 1, false},
    {"Heading level skipped", Effort::quick, 1, false},
    {"Empty content", Effort::project, 2, false},
    {"Content needs JavaScript", Effort::project, 2, false},
    {"Exact duplicate content", Effort::moderate, 2, false},
    {"Near-duplicate content", Effort::project, 2, false},
    {"Large HTML document", Effort::moderate, 2, false},
    {"Noindex", Effort::quick, 2, false},
    {"Noindex in sitemap", Effort::quick, 1, false},
    {"Nofollow directive", Effort::quick, 1, false},
    {"Robots restriction", Effort::quick, 2, false},
    {"Missing HTML language", Effort::quick, 1, true},
    {"Missing viewport", Effort::quick, 1, true},
    {"Insecure HTTP", Effort::moderate, 2, false},
    {"Mixed content", Effort::quick, 1, false},
    {"Robots.txt unavailable", Effort::quick, 1, true},
    {"No sitemap discovered", Effort::moderate, 2, true},
    {"HTML not compressed", Effort::quick, 1, true},
    {"Render-blocking scripts", Effort::quick, 2, true},
    {"Images without dimensions", Effort::quick, 1, true},
    {"Missing image alt attribute", Effort::quick, 2, true},
    {"Missing social preview tags", Effort::quick, 1, true},
    {"Structured data problem", Effort::moderate, 2, false},
    {"Invalid hreflang code", Effort::quick, 1, true},
    {"hreflang without x-default", Effort::quick, 1, true},
    {"hreflang missing return link", Effort::moderate, 1, false},
    {"hreflang to redirect or error", Effort::quick, 1, false},
    {"AI crawlers restricted", Effort::quick, 2, true},
    {"Sitemap URL redirects", Effort::quick, 2, false},
    {"Sitemap URL returns an error", Effort::quick, 2, false},
    {"Sitemap URL blocked by robots.txt", Effort::quick, 2, false},
    {"Non-canonical URL in sitemap", Effort::quick, 2, false},
    {"Sitemap unreadable", Effort::moderate, 3, true},
    {"Sitemap too large", Effort::moderate, 2, false},
    {"Sitemap has invalid lastmod", Effort::quick, 1, true},
    {"Sitemap lastmod in the future", Effort::quick, 1, false},
    {"Duplicate URLs in sitemap", Effort::quick, 1, false},
    {"Insecure URLs in sitemap", Effort::quick, 1, false},
    {"Sitemap not in robots.txt", Effort::quick, 1, true},
    {"Empty sitemap", Effort::quick, 1, false},
    {"robots.txt blocks the whole site", Effort::quick, 2, true},
    {"robots.txt has problems", Effort::quick, 2, false},
    {"Crawl safeguard", Effort::quick, 2, false},
    {"Query variant safeguard", Effort::moderate, 2, false},
};

// Compares sizes first and then looks up each row. With distinct rows, equal sizes plus a hit for
// each one mean that the catalogue holds no type missing from the table.
TEST(FixGuideTest, CatalogueHasEveryTypeWithItsEffortStepsAndExample)
{
    ASSERT_EQ(fixGuideCatalogue().size(), catalogueRows.size());
    std::map<Effort, int> efforts;
    for (const auto& row : catalogueRows) {
        SCOPED_TRACE(row.type);
        const auto* guide = FixGuide::forIssue(row.type);
        // An ASSERT rather than an EXPECT, because the lines below dereference the pointer. A
        // missing guide ends the whole test here, and the trace names the row.
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->effort, row.effort);
        EXPECT_EQ(guide->steps.size(), row.steps);
        EXPECT_EQ(guide->example.has_value(), row.example);
        EXPECT_FALSE(guide->why.empty());
        for (const auto& step : guide->steps)
            EXPECT_FALSE(step.empty());
        // An absent example passes, while one that is present must have text. Presence itself was
        // compared with the row above.
        EXPECT_TRUE(!guide->example || !guide->example->empty());
        // The map's `operator[]` starts an effort at zero on first use, so no setup is needed.
        ++efforts[guide->effort];
    }
    // The three totals add up to the table's 73 rows (54 + 15 + 4). Adding a guide means raising
    // one of them as well as adding the row.
    EXPECT_EQ(efforts[Effort::quick], 54);
    EXPECT_EQ(efforts[Effort::moderate], 15);
    EXPECT_EQ(efforts[Effort::project], 4);
}

// Lookup does no case folding, no spelling variants and no fallback: a near miss gives a null
// pointer.
TEST(FixGuideTest, LookupIsExact)
{
    const auto* broken = FixGuide::forIssue("Broken internal link");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->steps.front(), "Open the issue in Pages to see each page that links to the broken URL.");
    EXPECT_EQ(FixGuide::forIssue("broken internal link"), nullptr);
    // "Thin content" is a real issue type that has a note and a done sentence but no guide, so
    // callers must cope with a null guide for a type that is otherwise known.
    EXPECT_EQ(FixGuide::forIssue("Thin content"), nullptr);
    EXPECT_EQ(FixGuide::forIssue("Canonicalised elsewhere"), nullptr);
    EXPECT_NE(FixGuide::forIssue("Canonicalized elsewhere"), nullptr);
    // The next three differ from existing keys only in the case of their first letter, and the
    // catalogue isn't consistent about that case. Tidying a key's capitals would break lookups
    // that use the old form.
    EXPECT_EQ(FixGuide::forIssue("robots.txt unavailable"), nullptr);
    EXPECT_EQ(FixGuide::forIssue("Robots.txt has problems"), nullptr);
    EXPECT_EQ(FixGuide::forIssue("Hreflang without x-default"), nullptr);
    // The optional equals the text only if it has a value, so this checks both the presence and
    // the exact two lines of the example.
    EXPECT_EQ(FixGuide::forIssue("robots.txt blocks the whole site")->example, "User-agent: *\nAllow: /");
}

// The effort texts serve both for display and for reading back, so changing one changes what
// `fromString` accepts.
TEST(FixGuideTest, EffortTextsRoundTripExactly)
{
    EXPECT_EQ(fromString<Effort>("Some work"), Effort::moderate);
    // Parsing is case-sensitive too, and an unknown text gives an empty optional instead of a
    // default effort.
    EXPECT_EQ(fromString<Effort>("some work"), std::nullopt);
    for (auto effort : {Effort::quick, Effort::moderate, Effort::project}) {
        EXPECT_EQ(fromString<Effort>(toString(effort)), effort);
    }
    EXPECT_EQ(toString(Effort::project), "Larger project");
}

// `reportSteps()` derives the steps for a written report from the on-screen ones: steps that only
// make sense in the application go, and some phrases are reworded. Each row falls into one of
// three groups: exact new text, fewer steps, or no change.
TEST(FixGuideTest, ReportStepsDropScreenStepsAndRewordPhrases)
{
    // Types whose report steps are compared word for word. "Broken internal link" goes from three
    // steps to two by losing its "Open the issue in Pages" step, while "Redirect loop" keeps both
    // of its steps and has only wording to compare.
    const std::map<std::string, std::vector<std::string>> changed = {
        {"Broken internal link",
         {"If the content moved, link straight to its new URL; if it's gone for good, remove the link or point it "
          "at the closest useful page.",
          "If many sites still link to the old URL, add a 301 redirect from it to the replacement."}},
        {"Server error",
         {"Check server and application logs for the time of the crawl.",
          "Fix the failing code path or resource limit."}},
        {"robots.txt blocks the whole site",
         {"Remove the “Disallow: /” rule under “User-agent: *”, unless the site must stay out of search."}},
        {"Redirect loop",
         {"Trace the chain shown below and find the rule that sends it back.",
          "Fix the rule so it ends at a real page, often a trailing-slash or HTTP/HTTPS rule conflict."}},
        {"Structured data problem",
         {"Add the properties listed below.", "Validate the page with Google’s Rich Results Test."}},
        {"robots.txt has problems",
         {"Fix each line listed below.", "Check the result in Google Search Console’s robots.txt report."}},
    };
    // Types that lose steps, with the number left. "Duplicate title", for example, goes from three
    // to two.
    const std::map<std::string, std::size_t> shortened = {
        {"Redirected internal link", 1}, {"Duplicate title", 2}, {"Response error", 2}, {"Crawl safeguard", 1}};
    for (const auto& row : catalogueRows) {
        SCOPED_TRACE(row.type);
        const auto* guide = FixGuide::forIssue(row.type);
        const auto prepared = guide->reportSteps();
        if (auto found = changed.find(row.type); found != changed.end()) {
            EXPECT_EQ(prepared, found->second);
        } else if (auto cut = shortened.find(row.type); cut != shortened.end()) {
            EXPECT_EQ(prepared.size(), cut->second);
            for (const auto& step : prepared) {
                // Each step left must occur verbatim among the guide's own steps, so for these
                // types dropping is allowed but rewording is not.
                EXPECT_NE(std::find(guide->steps.begin(), guide->steps.end(), step), guide->steps.end());
            }
        } else {
            // The remaining 63 of the 73 rows must come through untouched. This catches a new
            // marker phrase that happens to hit an unrelated guide.
            EXPECT_EQ(prepared, guide->steps);
        }
    }
    EXPECT_EQ(FixGuide::forIssue("Response error")->reportSteps().size(), 2u);
    EXPECT_EQ(FixGuide::forIssue("Duplicate title")->reportSteps().front(),
              "Give each page a title that names what makes it different.");
}

// Uses a guide built by hand, which shows that the rewording works on the step texts alone and
// needs no catalogue entry.
TEST(FixGuideTest, ReportStepsMatchMarkersAnywhereAndCaseSensitively)
{
    FixGuide guide;
    // The first step is dropped whole because "Settings" occurs in the middle of it. The second
    // survives because its "settings" is lower case. The third loses only its ", then re-crawl to
    // confirm" clause and keeps the full stop, giving "Check it."
    guide.steps = {"Change it in Settings now.", "Open the settings file.", "Check it, then re-crawl to confirm."};
    EXPECT_EQ(guide.reportSteps(), (std::vector<std::string>{"Open the settings file.", "Check it."}));
}

// Notes and done sentences are looked up separately from guides, so a type added to the catalogue
// needs an entry in each of them as well.
TEST(FixGuideTest, EveryGuidedTypeAndThinContentHaveANoteAndADoneSentence)
{
    for (const auto& row : catalogueRows) {
        SCOPED_TRACE(row.type);
        EXPECT_TRUE(BestPractice::forIssue(row.type).has_value());
        EXPECT_TRUE(FixGuide::doneWhen(row.type).has_value());
    }
    EXPECT_TRUE(BestPractice::forIssue("Thin content")->starts_with("There’s no ideal length for a page."));
    EXPECT_EQ(FixGuide::doneWhen("Thin content"),
              "Each page answers what its visitor came for, or has been merged into one that does.");
    EXPECT_EQ(FixGuide::doneWhen("Missing meta description"),
              "Each page has one `<meta name=\"description\">` with text in it.");
    // Two empty optionals would also compare equal. The loop above and the next line make sure
    // that there is a shared note behind this equality.
    EXPECT_EQ(BestPractice::forIssue("Redirect chain"), BestPractice::forIssue("Redirect loop"));
    EXPECT_TRUE(BestPractice::forIssue("Redirect loop")->starts_with("When an address changes"));
    EXPECT_EQ(BestPractice::forIssue("thin content"), std::nullopt);
    EXPECT_EQ(BestPractice::forIssue("Unknown issue"), std::nullopt);
    EXPECT_EQ(FixGuide::doneWhen("Unknown issue"), std::nullopt);
}

// The set is a subset of the guided types, tied to the catalogue by name. Renaming a type in only
// one of the two places makes the loop below fail.
TEST(FixGuideTest, AddressTypesAreTheEightAnswerTypes)
{
    const auto& types = FixGuide::aboutAddresses();
    EXPECT_EQ(types.size(), 8u);
    EXPECT_TRUE(types.contains("Sitemap URL returns an error"));
    EXPECT_FALSE(types.contains("Broken internal link"));
    for (const auto& type : types)
        EXPECT_NE(FixGuide::forIssue(type), nullptr) << type;
}

} // namespace
} // namespace talvix
