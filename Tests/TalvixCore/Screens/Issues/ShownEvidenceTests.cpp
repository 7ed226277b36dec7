#include <gtest/gtest.h>

#include <map>

#include "Support/CleanPage.h"
#include "Support/EnglishLocale.h"
#include "TalvixCore/Analysis/Analyzer/HTMLAnalyzer.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/GroupedCounts.h"
#include "TalvixCore/Screens/Inspector/InspectorEvidence.h"
#include "TalvixCore/Screens/Issues/IssueDetailText.h"
#include "TalvixCore/Screens/Report/ReportContent.h"
#include "TalvixCore/Screens/Report/ReportList.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {
namespace {

constexpr const char* seed = "https://site.test/";
// The pages' own words, with years, counts followed by the very words the checks use, and
// leading zeros: none of it is the checks' to group.
constexpr const char* ownTitle = "Top 1000 links for 2024 pages and 00123 bytes";
constexpr const char* ownDescription = "Since 1999: 12000 pages of 2024 guides, 0042 of 1500 images";

PageRecord htmlPage(const std::string& path)
{
    PageRecord page = test::cleanHTMLPage(seed + path.substr(1));
    page.title = ownTitle;
    page.description = ownDescription;
    return page;
}

// A page whose findings carry counts of four and more digits in every form the analyser writes.
PageRecord largePage()
{
    PageRecord page = htmlPage("/large");
    page.title = "Large";
    page.description = "Large page";
    page.bytes = 1'048'576;
    page.headings.assign(1001, Heading{1, "Part"});
    page.images.clear();
    for (int index = 0; index < 4500; ++index)
        page.images.push_back({"https://site.test/i" + std::to_string(index) + ".png",
                               index < 1200 ? std::nullopt : std::optional<std::string>("An image")});
    auto& extras = *page.extras;
    extras.contentEncoding.clear();
    extras.htmlBytes = 13019;
    extras.renderBlockingScripts = 1500;
    extras.scripts = 2000;
    extras.imagesWithoutSize = 1200;
    for (int index = 0; index < 1001; ++index)
        extras.hreflang.push_back({"en-" + std::to_string(index), "https://site.test/" + std::to_string(index)});
    for (int index = 0; index < 1200; ++index)
        extras.mixedContent.push_back("http://site.test/2024/" + std::to_string(index) + ".png");
    extras.rendered = true;
    extras.rawWordCount = 12;
    page.wordCount = 1902;
    return page;
}

// Each finding as the store keeps it, read back, through every place that shows its evidence:
// the Issues table and the dashboard (one text), the Issues detail's evidence box, the
// inspector's plain evidence and the PDF's finding list.
TEST(ShownEvidence, CountsTheChecksWroteAreGroupedAndThePagesOwnWordsStayByteForByte)
{
    CrawlStore store(":memory:");
    const CrawlSession session("s", seed, Date(), CrawlState::completed, CrawlSettings());
    store.saveSession(session);
    for (const auto& page : {htmlPage("/a"), htmlPage("/b"), largePage()}) {
        store.discover(session.id, page.url, 1, false);
        store.savePage(session.id, page, {}, HTMLAnalyzer::issues(page));
    }
    store.finalize(session.id, seed);

    const std::map<std::string, std::string> shown{
        {"Duplicate title", ownTitle},
        {"Duplicate description", ownDescription},
        {"Large HTML document", "1,048,576 decoded body bytes"},
        {"Multiple H1 elements", "1,001 H1 elements"},
        {"Missing image alt attribute", "1,200 of 4,500 images"},
        {"HTML not compressed", "No Content-Encoding \u00B7 13,019 bytes"},
        {"Mixed content", "1,200 insecure: http://site.test/2024/0.png, http://site.test/2024/1.png"},
        {"Render-blocking scripts", "1,500 blocking of 2,000 scripts"},
        {"Images without dimensions", "1,200 of 4,500 images"},
        {"hreflang without x-default", "1,001 alternates"},
        {"Content needs JavaScript", "12 words in server HTML \u00B7 1,902 after rendering"},
    };
    const auto& english = test::englishLocale();
    ReportContent content;
    content.seed = seed;
    content.numbers = english;
    std::map<std::string, std::string> seen;
    for (const auto& finding : store.issues(session.id, std::nullopt, std::nullopt, 0)) {
        const auto expected = shown.find(finding.type);
        if (expected == shown.end()) continue;
        SCOPED_TRACE(finding.type + " on " + finding.url);
        seen[finding.type] = finding.evidence;
        EXPECT_EQ(groupedCounts(finding.type, finding.evidence, english), expected->second);
        EXPECT_EQ(IssueDetailText::evidence(finding.type, {finding}, 1, english),
                  Studio::path(finding.url) + ": " + expected->second);
        // The inspector shows the evidence itself where it has nothing more exact from the page.
        using Rule = InspectorEvidence::Rule;
        if (const auto rule = InspectorEvidence::rule(finding.type);
            rule == Rule::plain || rule == Rule::blockingScripts || rule == Rule::unsizedImages) {
            const auto lines = InspectorEvidence::lines(finding, PageRecord(finding.url, 1), {}, {}, english);
            EXPECT_TRUE(lines.front().text.starts_with(expected->second)) << lines.front().text;
        }
        if (finding.type.starts_with("Duplicate")) continue; // the report lists each shared value itself
        const auto report = ReportList::findings(finding.type, {{finding.url, finding.evidence}}, 1, content);
        EXPECT_EQ(report.rows.at(0).note.substr(0, expected->second.size()), expected->second);
    }
    EXPECT_EQ(seen.size(), shown.size()) << "each check wrote its finding";
    EXPECT_EQ(seen["Duplicate title"], ownTitle);
}

} // namespace
} // namespace talvix
