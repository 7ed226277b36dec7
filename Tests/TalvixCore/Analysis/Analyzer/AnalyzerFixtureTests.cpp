/*
 * Runs the analyzer over one stored article page, once to compare the whole record and link list
 * with a stored JSON file, and once from eight threads at a time to check that they agree. The
 * page address is set by hand, then analyze fills in the rest of the record and returns the links
 * separately, so both outputs have to be compared.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "TalvixCore/Analysis/Analyzer/HTMLAnalyzer.h"

namespace talvix {
namespace {

// A file that cannot be opened gives an empty string rather than an error, so a wrong path shows
// up only in the steps that use the text.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// A realistic article page, analysed whole: every fact of the record and every link, as the
// expected file spells them out.
TEST(AnalyzerFixtureTests, ArticlePageGivesItsWholeRecord)
{
    const std::string directory = std::string(TALVIX_TEST_DATA_DIR) + "/Analyzer/";
    PageRecord page("https://crumb.example/guides/sourdough-basics", 1);
    page.finalURL = page.url;
    page.state = "done";
    page.status = 200;
    page.contentType = "text/html; charset=utf-8";
    const std::vector<CustomRule> rules = {{"Analytics", CustomRule::Kind::contains, "analytics.js"},
                                           {"Times", CustomRule::Kind::extract, "time", "datetime"}};
    const auto links = HTMLAnalyzer::analyze(readFile(directory + "article.html"), page, rules);

    json::OrderedJson actual;
    actual["page"] = page;
    actual["links"] = links;
    const auto expected = json::Json::parse(readFile(directory + "article.expected.json"));
    // The record is dumped and parsed again so that both sides went through the same parser. The
    // diff is empty when they are equal and otherwise names the fields that differ.
    const auto difference = json::Json::diff(json::Json::parse(json::dump(actual)), expected);
    EXPECT_TRUE(difference.empty()) << difference.dump(2);

    std::vector<std::string> types;
    for (const auto& issue : HTMLAnalyzer::issues(page))
        types.push_back(issue.type);
    EXPECT_EQ(types, (std::vector<std::string>{"Missing image alt attribute", "Title may be truncated",
                                               "HTML not compressed", "Mixed content", "Render-blocking scripts",
                                               "Images without dimensions", "Structured data problem"}));
}

// Workers analyse pages at the same time: the shared selectors, patterns and tables are built once
// and only read, so every thread gets the single-threaded result.
TEST(AnalyzerFixtureTests, ConcurrentAnalysesAgree)
{
    const std::string html = readFile(std::string(TALVIX_TEST_DATA_DIR) + "/Analyzer/article.html");
    const std::vector<CustomRule> rules = {{"Regex", CustomRule::Kind::contains, "analytics\\.js", "", true},
                                           {"Links", CustomRule::Kind::extract, "nav > a", "href"}};
    const auto analyse = [&] {
        PageRecord page("https://crumb.example/guides/sourdough-basics", 1);
        page.finalURL = page.url;
        const auto links = HTMLAnalyzer::analyze(html, page, rules);
        return std::pair(page, links);
    };
    const auto expected = analyse();
    // Each worker writes only its own slot and the vector keeps its size, so no lock is needed.
    std::vector<int> mismatches(8, 0);
    std::vector<std::jthread> workers;
    for (std::size_t worker = 0; worker < mismatches.size(); ++worker) {
        workers.emplace_back([&, worker] {
            for (int round = 0; round < 20; ++round) {
                if (analyse() != expected) ++mismatches[worker];
            }
        });
    }
    // Destroying a jthread joins it, so the counts are final before they are read below.
    workers.clear();
    EXPECT_EQ(mismatches, std::vector<int>(8, 0));
    EXPECT_EQ(expected.first.extras->custom.at("Links"), "/ | /guides/ | /shop/ | mailto:hello@crumb.example | javascript:void(0)");
}

} // namespace
} // namespace talvix
