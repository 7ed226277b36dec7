/*
 * Runs the HTML analyzer on a stored article page and compares the filled record, the links and
 * the issue types with what is expected. A change in what the analyzer records therefore means
 * updating the expected JSON along with it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TalvixCore/Analyzer/HTMLAnalyzer.h"

namespace talvix {
namespace {

std::string readFile(const std::string& path)
{
    // Binary mode keeps the bytes as stored. A file that can't be opened gives an empty string and
    // no error here.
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
    // These fields stand in for the fetch, which does not run here; analyze() then adds what it
    // reads from the HTML.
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
    // Dumping and parsing again brings the record to the same JSON type as the expected file. An
    // empty diff means equal; otherwise it is printed as the failure message.
    const auto difference = json::Json::diff(json::Json::parse(json::dump(actual)), expected);
    EXPECT_TRUE(difference.empty()) << difference.dump(2);

    std::vector<std::string> types;
    for (const auto& issue : HTMLAnalyzer::issues(page))
        types.push_back(issue.type);
    // Compared as a list, so the order in which issues() reports them counts too.
    EXPECT_EQ(types, (std::vector<std::string>{"Missing image alt attribute", "Title may be truncated",
                                               "HTML not compressed", "Mixed content", "Render-blocking scripts",
                                               "Images without dimensions", "Structured data problem"}));
}

} // namespace
} // namespace talvix
