/*
 * Feeds page records to HTMLAnalyzer::issues and pins down which findings come back, with what
 * evidence and in what order. The rule tables start from a page that breaks no rule, change a few
 * fields and compare the whole list, so a finding that appears uninvited fails a case just as a
 * lost one does. Many cases sit on both sides of a limit to fix where it lies. The last two tests
 * look at what the tables leave out: the full text of an issue, and the severities of a page that
 * breaks many rules at once.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Support/CleanPage.h"
#include "Support/ProcessNumbers.h"
#include "TalvixCore/Analysis/Analyzer/HTMLAnalyzer.h"

namespace talvix {
namespace {

using Findings = std::vector<std::pair<std::string, std::string>>; // (type, evidence) in order

// A successful HTML page that breaks no rule.
PageRecord cleanPage()
{
    // The document cases lean on this address: the page's finalURL and its canonical agree with
    // it, so a case that changes one of them must change the other or expect a canonical finding.
    return test::cleanHTMLPage("https://a.example/p");
}

// Reduces each issue to its type and evidence and keeps the analyzer's order, so a reordering of
// the rules shows up as a difference. Severity, category and the longer texts are dropped here.
// The address check does not stop the loop, so the full list is still there to compare when it
// fails.
Findings findingsOf(const PageRecord& page)
{
    Findings result;
    for (const auto& issue : HTMLAnalyzer::issues(page)) {
        EXPECT_EQ(issue.url, page.url) << issue.type;
        result.emplace_back(issue.type, issue.evidence);
    }
    return result;
}

// One row of a rule table. The expected list must name every finding the change causes, side
// effects included, because it is compared as a whole and in order.
struct Case {
    std::string name;
    std::function<void(PageRecord&)> change;
    Findings expected;
};

void check(const std::vector<Case>& cases)
{
    for (const auto& c : cases) {
        // Each case gets a page of its own, so a change made by one row cannot reach the next.
        auto page = cleanPage();
        c.change(page);
        EXPECT_EQ(findingsOf(page), c.expected) << c.name;
    }
}

// The baseline of all the tables: if the clean page had a finding of its own, it would turn up in
// every case below and hide what that case is about.
TEST(IssueRulesTests, CleanPageHasNoFindings)
{
    EXPECT_EQ(findingsOf(cleanPage()), Findings{});
}

// The crawl stores what its checks write: the same text whatever locale the crawling process runs
// under, as the window that shows it writes the number in its own.
TEST(IssueRulesTests, EvidenceIsWrittenTheSameInEveryLocale)
{
    // Both locales write a decimal comma, so text formatted through the process locale would read
    // "2,50 seconds" here.
    for (const char* name : {"fr_FR.UTF-8", "de_DE.UTF-8"}) {
        const test::ProcessNumbers numbers(name);
        // A locale that cannot be set ends the test as a failure, since the comparison below would
        // otherwise pass without having tried a decimal comma.
        ASSERT_TRUE(numbers.set()) << name << " is not installed: scripts/install-deps.sh makes it";
        auto page = cleanPage();
        page.responseTime = 2.5;
        EXPECT_EQ(findingsOf(page), (Findings{{"Slow HTTP response", "2.50 seconds"}})) << name;
    }
}

TEST(IssueRulesTests, EarlyExitsAndResponseRules)
{
    // Redirect evidence lists the hops joined by arrows. The address the crawl started from is not
    // part of it.
    const std::string chain2 = "https://a.example/x \u2192 https://a.example/y";
    const std::string chain3 = chain2 + " \u2192 https://a.example/z";
    check({
        {"blocked, whatever else it carries",
         [](PageRecord& p) {
             // A blocked page yields the robots finding alone: the error, the 404 and the redirect
             // set below add nothing, so this exit has to come before the response rules.
             p.state = "blocked";
             p.error = "x";
             p.status = 404;
             p.redirects = {"https://a.example/x"};
         },
         {{"Robots restriction", "robots.txt disallow"}}},
        {"skipped without error", [](PageRecord& p) { p.state = "skipped"; }, {{"Crawl safeguard", "Excluded"}}},
        {"skipped with error",
         [](PageRecord& p) {
             p.state = "skipped";
             // The stored error becomes the evidence. The case above, which has none, falls back
             // to "Excluded".
             p.error = "Depth limit";
         },
         {{"Crawl safeguard", "Depth limit"}}},
        {"failed fetch with a 404",
         [](PageRecord& p) {
             p.state = "error";
             p.error = "Timed out";
             p.status = 0;
             // The client error takes its code from finalStatus, as status is 0 here. A failed
             // fetch does not end the response rules: both findings are expected, the fetch error
             // first.
             p.finalStatus = 404;
         },
         {{"Response error", "Timed out"}, {"Client error", "HTTP 404"}}},
        {"failed before any response",
         [](PageRecord& p) {
             p.state = "error";
             p.error = "Timed out";
             // A status of 0 stands for no response and gives no status finding, so the error is
             // reported alone.
             p.status = 0;
         },
         {{"Response error", "Timed out"}}},
        {"server error", [](PageRecord& p) { p.finalStatus = 503; }, {{"Server error", "HTTP 503"}}},
        {"499", [](PageRecord& p) { p.status = 499; }, {{"Client error", "HTTP 499"}}},
        {"399", [](PageRecord& p) { p.status = 399; }, {}},
        {"two hops",
         [&](PageRecord& p) {
             p.redirects = {"https://a.example/x", "https://a.example/y"};
         },
         {{"Redirect", chain2}}},
        {"three hops",
         [&](PageRecord& p) {
             // The third hop adds "Redirect chain" to the plain "Redirect" finding, with the same
             // evidence. Two hops, in the case above, are not yet a chain.
             p.redirects = {"https://a.example/x", "https://a.example/y", "https://a.example/z"};
         },
         {{"Redirect", chain3}, {"Redirect chain", chain3}}},
        {"hop limit",
         [](PageRecord& p) {
             p.state = "error";
             p.error = "Redirect hop limit (15) exceeded";
         },
         {{"Response error", "Redirect hop limit (15) exceeded"}}},
        {"loop",
         [](PageRecord& p) {
             p.state = "error";
             // This page differs from the hop limit case only in its error text, so that wording
             // is what brings up "Redirect loop". A change to the message where it is produced
             // must be matched in the rule. With no hops recorded, the evidence is empty.
             p.error = "Redirect loop detected";
         },
         {{"Response error", "Redirect loop detected"}, {"Redirect loop", ""}}},
        {"upgrade to https",
         [](PageRecord& p) {
             // Only url becomes http while finalURL stays https. That is an upgrade, so "Insecure
             // HTTP" is not expected; the case in DocumentRules that reports it moves both
             // addresses.
             p.url = "http://a.example/p";
             p.redirects = {"https://a.example/p"};
         },
         {{"Redirect", "https://a.example/p"}, {"HTTP to HTTPS redirect", "https://a.example/p"}}},
        {"an image is not a document", [](PageRecord& p) { p.contentType = "image/png"; }, {}},
        {"media type in any case", [](PageRecord& p) { p.contentType = "Text/HTML; charset=utf-8"; }, {}},
    });
}

TEST(IssueRulesTests, DocumentRules)
{
    check({
        {"description of only white space",
         [](PageRecord& p) { p.description = " \n "; },
         {{"Missing meta description", "Missing meta[name=description] content"}}},
        {"a title of one space is a title", [](PageRecord& p) { p.title = " "; }, {}},
        {"no title", [](PageRecord& p) { p.title = ""; }, {{"Missing title", "Empty or absent <title>"}}},
        {"no canonical",
         [](PageRecord& p) { p.canonicals.clear(); },
         {{"Missing canonical", "No link[rel=canonical] or HTTP Link canonical"}}},
        // A canonical that is there but names no web address is still missing to a search engine,
        // and the finding says what the page declares.
        {"a canonical that is a file path",
         [](PageRecord& p) {
             p.canonicals.clear();
             // Puts default extras in place of the clean page's. These hold no Open Graph tags,
             // which is why the social preview finding is expected here and in the next two cases.
             p.extras.emplace();
             p.extras->unusableCanonicals = {{"link[rel=canonical]", "file:///usr/share/doc/index.html"}};
         },
         {{"Missing canonical", "link[rel=canonical] points to file:///usr/share/doc/index.html (not an http or "
                                "https address)"},
          {"Missing social preview tags", "og:title, og:image absent"}}},
        {"an empty canonical and a header one of another scheme",
         [](PageRecord& p) {
             p.canonicals.clear();
             p.extras.emplace();
             // Each unusable canonical gets its own phrase, in order and joined by a semicolon. An
             // address of one space counts as empty.
             p.extras->unusableCanonicals = {{"link[rel=canonical]", " "}, {"HTTP Link header", "ftp://a.example/p"}};
         },
         {{"Missing canonical", "link[rel=canonical] has an empty address; HTTP Link header points to "
                                "ftp://a.example/p (not an http or https address)"},
          {"Missing social preview tags", "og:title, og:image absent"}}},
        {"a usable canonical beside an unusable one",
         [](PageRecord& p) {
             p.extras.emplace();
             // One usable canonical is enough: the unusable one beside it is not mentioned at all.
             p.extras->unusableCanonicals = {{"link[rel=canonical]", "file:///x"}};
         },
         {{"Missing social preview tags", "og:title, og:image absent"}}},
        {"the final address twice",
         [](PageRecord& p) {
             // Repeating the same address is no conflict, since it is differing addresses that
             // count. The comparison is exact, though: in the next case a trailing slash alone
             // makes the canonical point elsewhere.
             p.canonicals = {p.finalURL, p.finalURL};
         },
         {}},
        {"trailing slash",
         [](PageRecord& p) { p.canonicals = {"https://a.example/p/"}; },
         {{"Canonicalized elsewhere", "https://a.example/p/"}}},
        {"two canonicals",
         [](PageRecord& p) {
             // Both rules fire: the two addresses differ from each other, and one of them is not
             // finalURL. Each finding lists all the canonicals.
             p.canonicals = {p.finalURL, "https://a.example/q"};
         },
         {{"Conflicting canonicals", "https://a.example/p, https://a.example/q"},
          {"Canonicalized elsewhere", "https://a.example/p, https://a.example/q"}}},
        {"H2, H3 without H1",
         [](PageRecord& p) {
             // Starting at H2 is reported as a missing H1 and not as a skipped level, because a
             // level is judged against the heading before it.
             p.headings = {{2, "a"}, {3, "b"}};
         },
         {{"Missing H1", "0 H1 elements"}}},
        {"H1, H3",
         [](PageRecord& p) {
             p.headings = {{1, "a"}, {3, "b"}};
         },
         {{"Heading level skipped", "H1 \u2192 H3"}}},
        {"H3, H1, H2",
         [](PageRecord& p) {
             // Neither the H3 at the start nor the step back up to H1 is a skip. Only a step down
             // by more than one level counts, such as H1 to H3 in the case above.
             p.headings = {{3, "a"}, {1, "b"}, {2, "c"}};
         },
         {}},
        {"H1, H2, H4, H2",
         [](PageRecord& p) {
             // The step from H2 to H4 is the skip, while going back from H4 to H2 is allowed. The
             // evidence shows the whole outline, so the place of the skip can be found.
             p.headings = {{1, "a"}, {2, "b"}, {4, "c"}, {2, "d"}};
         },
         {{"Heading level skipped", "H1 \u2192 H2 \u2192 H4 \u2192 H2"}}},
        {"three H1 and an empty one",
         [](PageRecord& p) {
             // The empty H1 counts twice: as the third H1 and as an empty heading.
             p.headings = {{1, "a"}, {1, "b"}, {1, ""}};
         },
         {{"Multiple H1 elements", "3 H1 elements"}, {"Empty heading", "Empty heading element"}}},
        {"noindex and nofollow in the sitemap",
         [](PageRecord& p) {
             // Every robots finding quotes all the entries, joined by semicolons, whichever of
             // them caused it. The cases after this one show that "none" means both directives,
             // that an entry is split at its commas, and that a directive is recognised behind a
             // crawler's name.
             p.robots = {"noindex", "nofollow"};
             p.inSitemap = true;
         },
         {{"Noindex", "noindex; nofollow"},
          {"Noindex in sitemap", "noindex; nofollow"},
          {"Nofollow directive", "noindex; nofollow"}}},
        {"none", [](PageRecord& p) { p.robots = {"none"}; }, {{"Noindex", "none"}, {"Nofollow directive", "none"}}},
        {"nofollow inside an entry",
         [](PageRecord& p) { p.robots = {"noarchive,nofollow"}; },
         {{"Nofollow directive", "noarchive,nofollow"}}},
        {"agent-prefixed noindex",
         [](PageRecord& p) { p.robots = {"googlebot: noindex"}; },
         {{"Noindex", "googlebot: noindex"}}},
        {"no words", [](PageRecord& p) { p.wordCount = 0; }, {{"Empty content", "0 words"}}},
        {"images without alt",
         [](PageRecord& p) {
             // An alt attribute that is absent is reported, and one that is present but empty is
             // not. Two of these three images have none, hence "2 of 3".
             p.images = {{"https://a.example/1", std::nullopt},
                         {"https://a.example/2", ""},
                         {"https://a.example/3", std::nullopt}};
         },
         {{"Missing image alt attribute", "2 of 3 images"}}},
        {"no language, no viewport, plain http",
         [](PageRecord& p) {
             p.language = "";
             p.viewport = "";
             p.url = "http://a.example/p";
             p.finalURL = "http://a.example/p";
             // The canonical has to follow finalURL to http, or the case would also report
             // "Canonicalized elsewhere".
             p.canonicals = {"http://a.example/p"};
         },
         {{"Missing HTML language", "html[lang] absent or empty"},
          {"Missing viewport", "meta[name=viewport] absent"},
          {"Insecure HTTP", "http://a.example/p"}}},
        {"exactly two seconds", [](PageRecord& p) { p.responseTime = 2.0; }, {}},
        {"slow", [](PageRecord& p) { p.responseTime = 2.5; }, {{"Slow HTTP response", "2.50 seconds"}}},
        {"one megabyte", [](PageRecord& p) { p.bytes = 1'000'000; }, {}},
        {"over one megabyte",
         [](PageRecord& p) { p.bytes = 1'000'001; },
         {{"Large HTML document", "1000001 decoded body bytes"}}},
        {"no extras still gets the size rule",
         [](PageRecord& p) {
             // Rules that read the extras must cope with a page that has none, and the size rule
             // has to run all the same. Its limit is strict: 1,000,000 bytes pass in the cases
             // above and 1,000,001 do not.
             p.extras.reset();
             p.bytes = 2'000'000;
         },
         {{"Large HTML document", "2000000 decoded body bytes"}}},
    });
}

TEST(IssueRulesTests, ExtraFactRules)
{
    // Turns a change to the extras into a change to the page. The inner function is captured by
    // value because the returned one outlives this call. It dereferences the extras unchecked, so
    // it relies on the clean page having them.
    const auto extras = [](std::function<void(PageExtras&)> change) {
        return [change](PageRecord& p) { change(*p.extras); };
    };
    check({
        {"title exactly at the limit", extras([](PageExtras& e) { e.titlePixels = 600.0; }), {}},
        {"title over the limit",
         [](PageRecord& p) {
             // Evidence cuts the width down to whole pixels: 600.7 is over the limit of 600 yet
             // reads "600 px", not 601.
             p.extras->titlePixels = 600.7;
             // Characters are counted as a reader sees them. "Café" gives 4, the space 5, the e
             // with its combining accent 6, the space 7 and the two joined emoji 8, although there
             // are 11 code points.
             p.title = "Caf\u00E9 e\u0301 \U0001F469\u200D\U0001F469";
         },
         {{"Title may be truncated", "600 px \u00B7 8 characters"}}},
        {"description exactly at the limit", extras([](PageExtras& e) { e.descriptionPixels = 920.0; }), {}},
        {"description over the limit",
         [](PageRecord& p) {
             p.extras->descriptionPixels = 1000.99;
             // The surrounding spaces count as characters, so " ab " is 4 and not 2.
             p.description = " ab ";
         },
         {{"Description may be truncated", "1000 px \u00B7 4 characters"}}},
        {"soft 404",
         [](PageRecord& p) {
             p.extras->softNotFound = true;
             p.title = "Not found";
         },
         {{"Possible soft 404", "HTTP 200 \u00B7 \u201CNot found\u201D"}}},
        {"empty og:title and og:image are present",
         extras([](PageExtras& e) {
             // The rule asks whether the tag is there, not whether it says anything: empty values
             // pass.
             e.openGraph = {{"og:title", ""}, {"og:image", ""}};
         }),
         {}},
        {"only a description tag",
         extras([](PageExtras& e) {
             // Replaces the whole map, so og:title and og:image are both gone, and a description
             // does not stand in for either.
             e.openGraph = {{"og:description", "d"}};
         }),
         {{"Missing social preview tags", "og:title, og:image absent"}}},
        {"no image tag",
         extras([](PageExtras& e) { e.openGraph.erase("og:image"); }),
         {{"Missing social preview tags", "og:image absent"}}},
        {"1400 bytes uncompressed",
         extras([](PageExtras& e) {
             e.htmlBytes = 1400;
             e.contentEncoding = "";
         }),
         {}},
        {"1401 bytes uncompressed",
         extras([](PageExtras& e) {
             // One byte over the limit: 1400 uncompressed bytes are accepted in the case above.
             // Once an encoding is named, as in the next case, even 50,000 bytes give no finding.
             e.htmlBytes = 1401;
             e.contentEncoding = "";
         }),
         {{"HTML not compressed", "No Content-Encoding \u00B7 1401 bytes"}}},
        {"brotli",
         extras([](PageExtras& e) {
             e.htmlBytes = 50'000;
             e.contentEncoding = "br";
         }),
         {}},
        {"five insecure files",
         extras([](PageExtras& e) {
             // The evidence counts all five but names only the first two, which keeps it short on
             // pages with many such files.
             e.mixedContent = {"http://a/1", "http://a/2", "http://a/3", "http://a/4", "http://a/5"};
         }),
         {{"Mixed content", "5 insecure: http://a/1, http://a/2"}}},
        {"one insecure file",
         extras([](PageExtras& e) { e.mixedContent = {"http://a/1"}; }),
         {{"Mixed content", "1 insecure: http://a/1"}}},
        {"blocking scripts",
         extras([](PageExtras& e) {
             e.renderBlockingScripts = 3;
             e.scripts = 12;
         }),
         {{"Render-blocking scripts", "3 blocking of 12 scripts"}}},
        {"images without size",
         extras([](PageExtras& e) { e.imagesWithoutSize = 1; }),
         {{"Images without dimensions", "1 of 1 images"}}},
        {"four structured-data problems",
         extras([](PageExtras& e) {
             // Only the first three problems are quoted, and unlike the mixed content evidence
             // there is no total to show that a fourth exists.
             e.schemaProblems = {"a", "b", "c", "d"};
         }),
         {{"Structured data problem", "a; b; c"}}},
        {"valid hreflang codes",
         extras([](PageExtras& e) {
             // The codes are accepted in any letter case. "X-Default" also serves as the default
             // entry, without which this list would be reported for lacking one.
             for (const char* code : {"en", "en-GB", "EN-gb", "zh-Hant-TW", "es-419", "X-Default"})
                 e.hreflang.push_back({code, "https://a.example/"});
         }),
         {}},
        {"two invalid codes",
         extras([](PageExtras& e) {
             // Two invalid codes make one finding, which quotes the first.
             e.hreflang = {{"en_GB", "https://a.example/1"}, {"fr_FR", "https://a.example/2"}};
         }),
         {{"Invalid hreflang code", "hreflang=\"en_GB\""}, {"hreflang without x-default", "2 alternates"}}},
        {"empty code",
         extras([](PageExtras& e) {
             e.hreflang = {{"", "https://a.example/"}, {"x-default", "https://a.example/"}};
         }),
         {{"Invalid hreflang code", "hreflang=\"\""}}},
        {"rendered 49 then 100 words",
         [](PageRecord& p) {
             p.extras->rendered = true;
             // The rule needs a rendered page with fewer than 50 words before rendering and at
             // least 100 after. This case meets both limits exactly, and each of the next three
             // misses one condition.
             p.extras->rawWordCount = 49;
             p.wordCount = 100;
         },
         {{"Content needs JavaScript", "49 words in server HTML \u00B7 100 after rendering"}}},
        {"rendered 50 before",
         [](PageRecord& p) {
             p.extras->rendered = true;
             p.extras->rawWordCount = 50;
             p.wordCount = 480;
         },
         {}},
        {"rendered 99 after",
         [](PageRecord& p) {
             p.extras->rendered = true;
             p.extras->rawWordCount = 10;
             p.wordCount = 99;
         },
         {}},
        {"not rendered",
         [](PageRecord& p) {
             // These counts, 0 and then 480, would satisfy the rule, but the page was not
             // rendered, so they are ignored.
             p.extras->rawWordCount = 0;
             p.wordCount = 480;
         },
         {}},
    });
}

TEST(IssueRulesTests, OrderAndTextsOfAFullList)
{
    auto page = cleanPage();
    page.title = "";
    page.responseTime = 3;
    // The size finding is expected last, after the one that comes from the extras, although bytes
    // is a field of the page itself.
    page.bytes = 2'000'000;
    page.extras->renderBlockingScripts = 1;
    page.extras->scripts = 1;
    const auto issues = HTMLAnalyzer::issues(page);
    // Stops the test on a different count, because the lines below index the list up to 3.
    ASSERT_EQ(issues.size(), 4U);
    // Compares a whole issue, including the category, the explanation and the advice that the
    // tables never look at.
    EXPECT_EQ(issues[0], SEOIssue("Missing title", Severity::warning, "Metadata", page.url,
                                  "This HTML document has no page title.", "Empty or absent <title>",
                                  "Add a unique, descriptive title in the document head."));
    EXPECT_EQ(issues[1].type, "Slow HTTP response");
    EXPECT_EQ(issues[2].type, "Render-blocking scripts");
    EXPECT_EQ(issues[3].type, "Large HTML document");
    // A second run over the same page must give an equal list: analysing leaves nothing behind
    // that changes the next result.
    EXPECT_EQ(HTMLAnalyzer::issues(page), issues);
}

TEST(IssueRulesTests, SeveritiesOfTheWholeRuleSet)
{
    auto page = cleanPage();
    page.title = "";
    page.description = "";
    page.canonicals = {"https://a.example/x", "https://a.example/y"};
    // Two headings break three rules: there is no H1, H2 to H4 skips a level, and the first
    // heading is empty.
    page.headings = {{2, ""}, {4, "b"}};
    page.robots = {"none"};
    page.inSitemap = true;
    page.wordCount = 0;
    page.images = {{"https://a.example/i", std::nullopt}};
    page.language = "";
    page.viewport = "";
    page.responseTime = 3;
    page.bytes = 2'000'000;
    auto& e = *page.extras;
    e.titlePixels = 700;
    e.descriptionPixels = 1000;
    e.softNotFound = true;
    e.openGraph.clear();
    e.contentEncoding = "";
    e.htmlBytes = 5000;
    e.mixedContent = {"http://x/"};
    e.renderBlockingScripts = 1;
    e.imagesWithoutSize = 1;
    e.schemaProblems = {"p"};
    // A single alternate is enough for two findings, the invalid code and the absent x-default.
    e.hreflang = {{"bad code", "https://a.example/"}};
    e.rendered = true;
    std::map<Severity, int> counts;
    std::set<std::string> types;
    for (const auto& issue : HTMLAnalyzer::issues(page)) {
        ++counts[issue.severity];
        types.insert(issue.type);
    }
    // Everything a successful page can break at once: all but the early exits, the response
    // rules, "Missing canonical", "Multiple H1 elements", "Insecure HTTP" and "Content needs
    // JavaScript", which exclude or need what this page has.
    EXPECT_EQ(types.size(), 27U);
    EXPECT_EQ(counts[Severity::critical], 1); // Noindex in sitemap
    // The three counts add up to 1 + 14 + 12 = 27, the number of distinct types, so no type is
    // reported twice. A new rule that this page breaks changes both the total and one of these
    // counts.
    EXPECT_EQ(counts[Severity::warning], 14);
    EXPECT_EQ(counts[Severity::info], 12);
}

} // namespace
} // namespace talvix
