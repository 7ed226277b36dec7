#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>

#include "StoreFixtures.h"
#include "Support/TempDir.h"

namespace talvix {
namespace {

using test::session;

const std::string seed = "https://a.test/";

std::string address(const std::string& path)
{
    return seed + path;
}

void failing(CrawlStore& store, const std::string& path, int status, const std::vector<SEOIssue>& issues = {})
{
    auto page = test::htmlPage(address(path));
    page.status = status;
    test::storePage(store, page, {}, issues);
}

SEOIssue clientError()
{
    return test::issue(address("x404"), "Client error", Severity::critical, "HTTP 404");
}

std::vector<PageLink> linksTo(const std::vector<std::string>& paths, const std::string& kind = "link")
{
    std::vector<PageLink> links;
    for (const auto& path : paths)
        links.push_back(PageLink(address(path), "", kind));
    return links;
}

// Link findings whose stored evidence names one target and counts the rest: sources whose
// addresses sort apart only by case or by a suffix, a target linked under several anchors, links
// to other websites, images, redirects, a source whose targets overflow a spreadsheet's cell and
// one whose links to its first target under 31,999 anchors leave room among the 32,000 links read
// for one more target only.
void fillLinkFindings(CrawlStore& store)
{
    store.saveSession(test::makeSession(session, seed));
    failing(store, "x404", 404, {clientError()});
    for (const auto& [path, status] : std::vector<std::pair<std::string, int>>{
             {"b500", 500}, {"c410", 410}, {"img/gone.png", 404}, {"img/lost.png", 404}})
        failing(store, path, status);
    for (const std::string path : {"moved", "moved-too"})
        failing(store, path, 301, {test::issue(address(path), "Redirect", Severity::info)});
    std::vector<std::string> longTargets;
    for (int i = 0; i < 130; ++i) {
        longTargets.push_back("long/" + std::string(230, 'l') + "/" + std::to_string(100 + i));
        failing(store, longTargets.back(), 404);
    }

    auto links = linksTo({"x404", "b500", "c410", "moved", "moved-too"});
    links.push_back(PageLink(address("b500"), "again", "link"));
    links.push_back(PageLink("https://x.test/z", "", "external"));
    links.push_back(PageLink("https://x.test/a", "", "external"));
    test::storePage(store, test::htmlPage(address("src")), links);
    test::storePage(store, test::htmlPage(address("src/deeper")), linksTo({"c410", "x404"}));
    test::storePage(store, test::htmlPage(address("Src")), linksTo({"x404", "c410"}));
    test::storePage(store, test::htmlPage(address("one")), linksTo({"x404", "moved"}));
    test::storePage(store, test::htmlPage(address("gallery")), linksTo({"img/lost.png", "img/gone.png"}, "image"));
    test::storePage(store, test::htmlPage(address("long")), linksTo(longTargets));
    std::vector<PageLink> crowded = linksTo({"c410", "x404"});
    for (int i = 0; i < 31999; ++i)
        crowded.push_back(PageLink(address("b500"), "anchor " + std::to_string(i), "link"));
    test::storePage(store, test::htmlPage(address("crowded")), crowded);
    store.saveExternal(session, "https://x.test/z", 503, "");
    store.saveExternal(session, "https://x.test/a", 0, "Could not connect to the server.");
    store.finalize(session, seed);
    store.flagBrokenExternal(session);
}

std::string golden()
{
    return test::readFile(std::filesystem::path(TALVIX_TEST_DATA_DIR) / "CrawlStore" / "link-evidence-issues.csv");
}

// Writes the file next to the test binary, so a failing comparison can be looked at whole.
void keep(const std::string& name, const std::string& text)
{
    const auto folder = std::filesystem::path(TALVIX_TEST_OUTPUT_DIR) / "CrawlStore";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << text;
}

// The issues CSV spells out every target of a link finding, the same bytes whether the file is
// read whole on its own connection or window by window: with the finished crawl's lists of links
// stored, once a finding written afterwards has taken them out, and once a page written afterwards
// has taken the links by target and the stored figures out too.
TEST(LinkEvidenceExport, IssuesCSVMatchesItsGoldenFile)
{
    test::TempDir data;
    CrawlStore store((data.path() / "crawls.sqlite").string());
    fillLinkFindings(store);
    const auto expected = golden();
    struct State {
        std::string name;
        std::function<void()> reach;
        std::array<std::int64_t, 3> stored; // figures, links by target, lists of links
    };
    const std::vector<State> states = {
        {"finished", [] {}, {1, 1, 1}},
        {"a finding written afterwards", [&] { store.insertIssue(session, clientError()); }, {1, 1, 0}},
        {"a page written afterwards",
         [&] { test::storePage(store, test::htmlPage(address("later")), linksTo({"src"})); },
         {0, 0, 0}}};
    for (const auto& state : states) {
        state.reach();
        SCOPED_TRACE(state.name);
        ASSERT_EQ((std::array<std::int64_t, 3>{store.number("SELECT COUNT(*) FROM figure_sessions"),
                                               store.number("SELECT COUNT(*) FROM target_crawls"),
                                               store.number("SELECT COUNT(*) FROM finding_totals")}),
                  state.stored);
        const auto path = data.path() / "issues.csv";
        store.exportTo(session, "issues", path, ExportOptions());
        const auto whole = test::readFile(path);
        keep("link-evidence-issues.csv", whole);
        EXPECT_EQ(whole, expected) << "read whole";
        EXPECT_EQ(store.exportPreview(session, "issues", ExportOptions(), 100'000), expected) << "read by windows";
    }
}

} // namespace
} // namespace talvix
