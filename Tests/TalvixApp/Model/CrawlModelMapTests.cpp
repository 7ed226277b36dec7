#include "TalvixApp/Model/Support/ModelHarness.h"
#include "TalvixApp/Model/Support/StoreGate.h"

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace talvix {
namespace {

using test::ModelHarness;

SEOIssue issue(const std::string& type, const std::string& url)
{
    return SEOIssue(type, Severity::warning, "Content", url, "explanation", "", "fix");
}

CrawlEvent found(const std::string& url, const std::string& parent)
{
    return CrawlEvent::discovered(url, parent, 1, DiscoverySource::link);
}

std::vector<std::string> addresses(const SiteGraph& graph)
{
    std::vector<std::string> urls;
    for (const auto& node : graph.nodes())
        urls.push_back(node.url);
    return urls;
}

// The engine's events carry no crawl id: those of a crawl running in the background never
// reach the map of the stored crawl the user looks at.
TEST(ModelMap, TheRunningCrawlStaysOffAnotherCrawlsMap)
{
    ModelHarness harness;
    auto& model = harness.build();
    const auto stored = test::storedSession(harness.store(), "https://stored.example/", CrawlState::completed);
    test::storedPage(harness.store(), stored.id, "https://stored.example/a", "done", 200);
    test::runBehind(harness, "https://running.example/", stored);
    const auto& scene = model.scene();
    ASSERT_EQ(addresses(scene.graph()), (std::vector<std::string>{"https://stored.example/", "https://stored.example/a"}));

    harness.runner->send(found("https://running.example/new", "https://running.example/"));
    harness.runner->send(CrawlEvent::fetchStarted("https://stored.example/a"));
    harness.advance(0.25);
    EXPECT_EQ(scene.graph().count(), 2);
    EXPECT_TRUE(scene.fetching().empty());
}

// Opening the crawl that runs reads its tree from the store while the engine goes on finding
// pages: those pages wait and join the tree once it is in.
TEST(ModelMap, OpeningTheRunningCrawlKeepsPagesFoundWhileItsTreeIsRead)
{
    ModelHarness harness;
    auto& model = harness.build();
    const auto stored = test::storedSession(harness.store(), "https://stored.example/", CrawlState::completed);
    const auto running = test::runBehind(harness, "https://running.example/", stored);
    {
        test::StoreGate gate(harness.store());
        model.open(running);
        harness.runner->send(found("https://running.example/late", "https://running.example/"));
        harness.runner->send(CrawlEvent::fetchStarted("https://running.example/late"));
        QCoreApplication::processEvents();
    }
    harness.settle();
    const auto& scene = model.scene();
    EXPECT_EQ(addresses(scene.graph()),
              (std::vector<std::string>{"https://running.example/", "https://running.example/late"}));
    EXPECT_EQ(scene.fetching().count(1), 1u);
    EXPECT_TRUE(scene.live);
}

// A new tree lights no page of the old one: the selected issue's pages are read again for the
// crawl now open.
TEST(ModelMap, TheIssueHighlightFollowsTheOpenCrawl)
{
    ModelHarness harness;
    auto& model = harness.build();
    const auto first = test::storedSession(harness.store(), "https://one.example/", CrawlState::completed);
    test::storedPage(harness.store(), first.id, "https://one.example/x", "done", 200);
    test::storedPage(harness.store(), first.id, "https://one.example/slow", "done", 200,
                     {issue("Slow page", "https://one.example/slow")});
    const auto second = test::storedSession(harness.store(), "https://two.example/", CrawlState::completed);
    test::storedPage(harness.store(), second.id, "https://two.example/slow", "done", 200,
                     {issue("Slow page", "https://two.example/slow")});
    model.open(first);
    harness.settle();
    model.selectIssue("Slow page");
    harness.settle();
    EXPECT_EQ(model.scene().highlight, (std::vector<int>{2}));

    model.open(second);
    harness.settle();
    EXPECT_EQ(model.selectedIssue(), "Slow page");
    EXPECT_EQ(model.scene().highlight, (std::vector<int>{1}));
    EXPECT_EQ(model.selectedIssuePages().front().url, "https://two.example/slow");
}

// The map redraws for events within one turn of the pump.
TEST(ModelMap, AnAppliedEventRedrawsTheMapWithinAFifthOfASecond)
{
    ModelHarness harness;
    auto& model = harness.build();
    model.setUrlInput("https://running.example/");
    model.start();
    harness.settle();
    harness.advance(0.25);
    const auto revision = model.mapRevision();
    harness.runner->send(found("https://running.example/a", "https://running.example/"));
    harness.settle();
    EXPECT_EQ(model.scene().graph().count(), 2); // applied at once
    harness.advance(0.2);
    EXPECT_GT(model.mapRevision(), revision);
}

} // namespace
} // namespace talvix
