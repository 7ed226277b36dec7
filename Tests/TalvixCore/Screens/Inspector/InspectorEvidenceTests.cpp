/*
 * Covers the lines of evidence that an inspector shows under an issue. The exact issue type picks
 * a rule, and the rule decides where the lines come from: the values shared between pages, the
 * details of links, the page record itself, or the issue's own evidence text. The first two are
 * maps looked up by issue type and may lack an entry, and a record may lack its extras, so the
 * fallbacks for missing data matter as much as the full lists. Long lists stop at ten addresses
 * and end with a count of the rest.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Inspector/InspectorEvidence.h"

namespace talvix {
namespace {

using InspectorEvidence::Line;
using Kind = Line::Kind;

// Only the type and the evidence vary, since the tests tell issues apart by these two.
SEOIssue issue(const std::string& type, const std::string& evidence = "")
{
    return SEOIssue(type, Severity::warning, "Content", "https://shop.example/a", "", evidence, "");
}

// The record has no extras until a test assigns them, and several rules give other lines in that
// state.
PageRecord page()
{
    PageRecord record("https://shop.example/a", 1);
    record.finalURL = record.url;
    return record;
}

std::vector<std::string> texts(const std::vector<Line>& lines)
{
    std::vector<std::string> out;
    for (const auto& line : lines)
        out.push_back(line.text);
    return out;
}

// Numbered from 0, so the first address is shown as "/p0" and a list of ten ends at "/p9".
std::vector<std::string> addresses(int count)
{
    std::vector<std::string> out;
    for (int index = 0; index < count; ++index)
        out.push_back("https://shop.example/p" + std::to_string(index));
    return out;
}

TEST(InspectorEvidence, TheRuleFollowsTheExactType)
{
    using Rule = InspectorEvidence::Rule;
    // Types are matched whole and with their case: "duplicate title" in lower case falls to the
    // plain rule, as does a type that has no rule of its own. Renaming an issue type without its
    // entry here would quietly lose its detailed lines.
    const std::vector<std::pair<std::string, Rule>> cases{
        {"Duplicate title", Rule::shared},          {"Exact duplicate content", Rule::shared},
        {"Broken internal link", Rule::links},      {"Broken external link", Rule::links},
        {"Redirected internal link", Rule::links},  {"Broken image reference", Rule::links},
        {"Conflicting canonicals", Rule::canonicals}, {"Render-blocking scripts", Rule::blockingScripts},
        {"Images without dimensions", Rule::unsizedImages}, {"Missing image alt attribute", Rule::missingAlt},
        {"Structured data problem", Rule::schema},  {"Mixed content", Rule::mixed},
        {"Near-duplicate content", Rule::nearDuplicate}, {"duplicate title", Rule::plain}, {"Thin content", Rule::plain},
    };
    for (const auto& [type, rule] : cases)
        EXPECT_EQ(InspectorEvidence::rule(type), rule) << type;
}

TEST(InspectorEvidence, SharedValues)
{
    const auto& locale = test::englishLocale();
    // Each entry holds the shared value, the addresses that were loaded and the total number of
    // other pages. The total can exceed the loaded addresses, as with 10 of 14 here.
    InspectorEvidence::Sharing sharing{{"Duplicate title", {"Welcome", addresses(10), 14}},
                                       {"Exact duplicate content", {"", addresses(1), 1}},
                                       {"Duplicate description", {"Shoes", {}, 0}}};
    const auto title = InspectorEvidence::lines(issue("Duplicate title"), page(), sharing, {}, locale);
    // One line for the quoted title, one for the introduction, ten addresses and one for the
    // remaining 14 − 10 = 4 make 13.
    ASSERT_EQ(title.size(), 13u);
    EXPECT_EQ(title[0].text, "\u201CWelcome\u201D");
    EXPECT_EQ(title[1].text, "Also used on 14 other pages:");
    EXPECT_EQ(title[2].kind, Kind::page);
    EXPECT_EQ(title[2].text, "/p0");
    EXPECT_EQ(title[12].text, "and 4 more");
    EXPECT_EQ(texts(InspectorEvidence::lines(issue("Exact duplicate content"), page(), sharing, {}, locale)),
              (std::vector<std::string>{"The same body text is on 1 other page:", "/p0"}));
    EXPECT_EQ(texts(InspectorEvidence::lines(issue("Duplicate description", "x"), page(), sharing, {}, locale)),
              (std::vector<std::string>{"\u201CShoes\u201D", "x"}))
        << "a total of 0: the quote, then the default line";
    EXPECT_EQ(texts(InspectorEvidence::lines(issue("Duplicate title"), page(), {}, {}, locale)),
              (std::vector<std::string>{"\u2014"}))
        << "no entry yet: the default line, a dash for no evidence";
}

TEST(InspectorEvidence, LinkLines)
{
    const auto& locale = test::englishLocale();
    // This link answers 301 and leads to another address that answers 200; the line reports the
    // 301 and where it leads, not the final 200.
    const LinkInstance redirected("https://shop.example/a", "https://shop.example/old", "Older", 301, "",
                                  "https://shop.example/new?x=1", 200);
    const LinkInstance noAnswer("https://shop.example/a", "https://shop.example/gone", "", 0, "", "", 0);
    const LinkInstance down("https://shop.example/a", "https://other.example/down", "Partner", 503, "", "", 0);
    InspectorEvidence::LinkDetails details{
        {"Redirected internal link", {{redirected}, 1, 1, {}}},
        {"Broken internal link", {std::vector<LinkInstance>(10, noAnswer), 25, 1, {}}},
        {"Broken external link", {{down}, 1, 1, {}}},
        {"Broken image reference", {{noAnswer}, 1, 1, {}}},
    };
    const auto moved = InspectorEvidence::lines(issue("Redirected internal link"), page(), {}, details, locale);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].text, "/old");
    EXPECT_EQ(moved[0].outcome, "301 \u2192 /new?x=1");
    EXPECT_EQ(moved[0].outcomeTone, FigureTone::warning);
    EXPECT_EQ(moved[0].anchor, "\u201COlder\u201D");
    const auto broken = InspectorEvidence::lines(issue("Broken internal link"), page(), {}, details, locale);
    ASSERT_EQ(broken.size(), 11u);
    // A status of 0 means that no answer came, so words replace the number, and the tone is the
    // critical one and not that of a server error.
    EXPECT_EQ(broken[0].outcome, "No response");
    EXPECT_EQ(broken[0].outcomeTone, FigureTone::critical);
    EXPECT_EQ(broken[0].anchor, "no link text");
    EXPECT_EQ(broken[10].text, "and 15 more");
    const auto external = InspectorEvidence::lines(issue("Broken external link"), page(), {}, details, locale);
    EXPECT_EQ(external[0].text, "https://other.example/down") << "external targets in full";
    EXPECT_EQ(external[0].outcomeTone, FigureTone::serverError);
    // The same link without text is described differently here, because for an image the text is
    // its alt.
    EXPECT_EQ(InspectorEvidence::lines(issue("Broken image reference"), page(), {}, details, locale)[0].anchor,
              "no alt text");
}

TEST(InspectorEvidence, PageFacts)
{
    const auto& locale = test::englishLocale();
    PageRecord record = page();
    // A canonical declared twice is listed once. It is on the page's own site, so it is shortened
    // to its path.
    record.canonicals = {"https://shop.example/b", "https://shop.example/b"};
    EXPECT_EQ(texts(InspectorEvidence::lines(issue("Canonicalized elsewhere"), record, {}, {}, locale)),
              (std::vector<std::string>{"Canonical URLs on this page:", "/b"}));
    // Without extras the record cannot name the scripts, so the evidence stands alone with a hint
    // to crawl again.
    EXPECT_EQ(texts(InspectorEvidence::lines(issue("Render-blocking scripts", "3 scripts"), record, {}, {}, locale)),
              (std::vector<std::string>{"3 scripts", "Crawl again to see which scripts."}));
    // Both images have an alt value, so neither counts as lacking the attribute.
    record.images = {{"https://shop.example/a.png", std::string("")}, {"https://shop.example/b.png", std::string("B")}};
    EXPECT_EQ(texts(InspectorEvidence::lines(issue("Missing image alt attribute"), record, {}, {}, locale)),
              (std::vector<std::string>{"0 images without an alt attribute:"}));
    EXPECT_EQ(texts(InspectorEvidence::lines(issue("Structured data problem", "Bad JSON"), record, {}, {}, locale)),
              (std::vector<std::string>{"Bad JSON", "The JSON-LD is shown under Structured data below."}));
    EXPECT_TRUE(InspectorEvidence::lines(issue("Mixed content"), record, {}, {}, locale).empty());
    record.extras = PageExtras();
    // The count and the list are separate fields: 12 scripts with one known address leave "and 11
    // more".
    record.extras->blockingScripts = {"https://cdn.example/a.js"};
    record.extras->renderBlockingScripts = 12;
    const auto scripts = InspectorEvidence::lines(issue("Render-blocking scripts", "12 scripts"), record, {}, {}, locale);
    EXPECT_EQ(texts(scripts), (std::vector<std::string>{"12 scripts, in <head> without async or defer:",
                                                        "https://cdn.example/a.js", "and 11 more"}));
    EXPECT_EQ(scripts[1].kind, Kind::address);
    // Once extras are present the issue's evidence is no longer repeated, and only the pointer to
    // the section below remains.
    EXPECT_EQ(texts(InspectorEvidence::lines(issue("Structured data problem", "Bad JSON"), record, {}, {}, locale)),
              (std::vector<std::string>{"The JSON-LD is shown under Structured data below."}));
    // The other page's address is read out of the evidence text, and the percentage after it is
    // dropped. Where the text holds no address, as in the next check, it is shown unchanged.
    EXPECT_EQ(texts(InspectorEvidence::lines(issue("Near-duplicate content",
                                                   "Similar to https://shop.example/c \u00B7 92%"),
                                             record, {}, {}, locale)),
              (std::vector<std::string>{"Almost the same body text as:", "/c"}));
    EXPECT_EQ(texts(InspectorEvidence::lines(issue("Near-duplicate content", "Similar to page 3"), record, {}, {}, locale)),
              (std::vector<std::string>{"Similar to page 3"}));
    // Plain evidence keeps its wording, but its long numbers are grouped for the locale: 13019
    // becomes 13,019.
    EXPECT_EQ(texts(InspectorEvidence::lines(issue("HTML not compressed", "No Content-Encoding \u00B7 13019 bytes"),
                                             record, {}, {}, locale)),
              (std::vector<std::string>{"No Content-Encoding \u00B7 13,019 bytes"}));
}

TEST(InspectorEvidence, AddressListsStopAtTen)
{
    const auto& locale = test::englishLocale();
    EXPECT_EQ(InspectorEvidence::urlList(addresses(10), 10, true, locale).size(), 10u);
    const auto eleven = InspectorEvidence::urlList(addresses(11), 11, false, locale);
    ASSERT_EQ(eleven.size(), 11u);
    EXPECT_EQ(eleven[10].text, "and 1 more");
    // The remainder is counted from the total and not from the addresses passed in: 1,244 − 10 =
    // 1,234.
    EXPECT_EQ(InspectorEvidence::urlList(addresses(11), 1244, false, locale)[10].text, "and 1,234 more");
}

} // namespace
} // namespace talvix
