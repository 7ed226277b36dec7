#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/Support/FieldSpy.h"
#include "TalvixApp/Model/Support/ModelHarness.h"

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <gtest/gtest.h>

namespace talvix {
namespace {

using test::ModelHarness;

FetchedPage fetched(const std::string& url, int status, const std::string& contentType)
{
    FetchedPage page;
    page.url = url;
    page.status = status;
    page.contentType = contentType;
    return page;
}

MetricSample sampleAt(double t, std::int64_t crawled)
{
    MetricSample sample;
    sample.t = t;
    sample.crawled = crawled;
    sample.discovered = crawled + 10;
    sample.queued = 10;
    return sample;
}

// A model showing a running crawl of its own, with the pump running.
class LiveCrawl : public ::testing::Test {
protected:
    void SetUp() override
    {
        model = &harness.build();
        model->setUrlInput("http://127.0.0.1:9/");
        model->start();
        harness.settle();
        ASSERT_EQ(model->route(), Route(Route::Screen::live));
        harness.scene->applied.clear();
    }
    void pump() { harness.advance(0.25); }
    static std::string page(int n) { return "http://127.0.0.1:9/" + std::to_string(n); }
    // Saves page `n` as the crawl does, with a finding of "Missing title" or none, and lets its
    // event reach the model a second later.
    void save(int n, bool withFinding)
    {
        PageRecord saved(page(n), 1);
        saved.state = "done";
        saved.status = saved.finalStatus = 200;
        saved.contentType = "text/html";
        std::vector<SEOIssue> issues;
        if (withFinding) issues.emplace_back("Missing title", Severity::warning, "Content", page(n), "", "", "");
        const std::string id = model->session()->id;
        harness.store().discover(id, page(n), 1, false);
        harness.store().savePage(id, saved, {}, issues);
        model->receive(CrawlEvent::discovered(page(n), std::nullopt, 1, DiscoverySource::link));
        harness.advance(1.1);
    }

    ModelHarness harness;
    CrawlModel* model = nullptr;
};

TEST_F(LiveCrawl, FetchResultsReachTheLogNewestFirstAndTheCountsAreTheStores)
{
    struct Case {
        int status;
        const char* contentType;
    };
    const Case cases[] = {{200, "TEXT/HTML; charset=utf-8"},
                          {200, "application/xhtml+xml"},
                          {200, "text/css"},
                          {200, ""},
                          {0, "text/css"},
                          {404, "text/html"}};
    CrawlStore& store = harness.store();
    const std::string id = model->session()->id;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto page = fetched("http://127.0.0.1:9/" + std::to_string(i), cases[i].status, cases[i].contentType);
        PageRecord saved(page.url, 1);
        saved.state = page.status > 0 ? "done" : "error";
        saved.status = saved.finalStatus = page.status;
        saved.contentType = page.contentType;
        store.discover(id, page.url, 1, false);
        store.savePage(id, saved, {}, {});
        model->receive(CrawlEvent::fetchFinished(page));
    }
    // The log shows at the beat; the counts with the store's figures, read together with them.
    EXPECT_TRUE(model->requests().empty());
    EXPECT_TRUE(model->codeCounts().empty());
    pump();
    ASSERT_EQ(model->requests().size(), std::size(cases));
    EXPECT_EQ(model->requests().front().page.url, "http://127.0.0.1:9/5");
    EXPECT_EQ(model->requests().front().at, 0); // no sample yet
    harness.advance(1.1);
    EXPECT_EQ(model->codeCounts(), (std::map<int, std::int64_t>{{200, 4}, {404, 1}}));
    EXPECT_EQ(model->filesFetched(), 2);
    EXPECT_EQ(model->htmlFetched(), 3); // "html" anywhere in the type, whatever the status
    EXPECT_EQ(model->htmlStatusCounts(), (std::map<int, std::int64_t>{{200, 2}, {404, 1}}));
    EXPECT_EQ(model->htmlPages(), 2) << "a 404 with HTML is no page of the site";
    EXPECT_EQ(model->findingWholes(), (CrawlFigures::FindingWholes{2, 5}));
}

TEST_F(LiveCrawl, TheLogKeepsTheEightyNewest)
{
    for (int i = 0; i < 100; ++i)
        model->receive(CrawlEvent::fetchFinished(fetched("u" + std::to_string(i), 200, "text/html")));
    pump();
    ASSERT_EQ(model->requests().size(), 80u);
    EXPECT_EQ(model->requests().front().page.url, "u99");
    EXPECT_EQ(model->requests().back().page.url, "u20");
    EXPECT_NE(model->requests()[0].id, model->requests()[1].id);
}

TEST_F(LiveCrawl, SamplesBecomeTheLatestAndStampTheLog)
{
    model->receive(CrawlEvent::sample(sampleAt(1, 3)));
    model->receive(CrawlEvent::sample(sampleAt(2, 7)));
    pump();
    EXPECT_EQ(model->samples().size(), 2u);
    EXPECT_EQ(model->latest()->t, 2);
    EXPECT_EQ(model->elapsed(), 2);
    model->receive(CrawlEvent::fetchFinished(fetched("a", 200, "text/html")));
    pump();
    EXPECT_EQ(model->requests().front().at, 2);
}

TEST_F(LiveCrawl, AClosingPhaseOfAnotherCrawlChangesNothing)
{
    pump();
    const auto revision = model->mapRevision();
    model->receive(CrawlEvent::finishing("another-crawl", CrawlFinishingPhase::checkingPages()));
    EXPECT_EQ(harness.scene->applied.size(), 1u); // the map still hears it
    EXPECT_EQ(model->finishing(), std::nullopt);
    pump();
    EXPECT_EQ(model->mapRevision(), revision); // nothing was marked dirty
}

TEST_F(LiveCrawl, WithoutEventsThePumpIdles)
{
    pump();
    const auto revision = model->mapRevision();
    harness.advance(5);
    EXPECT_EQ(model->mapRevision(), revision);
}

TEST_F(LiveCrawl, TheClosingStageDrivesTheMap)
{
    auto& state = *harness.scene;
    const auto revision = model->mapRevision();
    model->receive(CrawlEvent::finishing(model->session()->id, CrawlFinishingPhase::checkingExternalLinks(0, 0)));
    EXPECT_TRUE(state.finishingSince.has_value());
    EXPECT_FALSE(state.checked.has_value()); // a total of 0 leaves it alone
    EXPECT_FALSE(state.live);
    model->receive(CrawlEvent::finishing(model->session()->id, CrawlFinishingPhase::checkingExternalLinks(5, 20)));
    model->receive(CrawlEvent::finishing(model->session()->id, CrawlFinishingPhase::checkingExternalLinks(5, 20)));
    EXPECT_EQ(state.checked, 0.25);
    EXPECT_EQ(model->mapRevision(), revision + 2); // the repeated phase changed nothing

    harness.runner->stop();
    harness.settle();
    EXPECT_EQ(model->session()->state, CrawlState::stopped);
    EXPECT_EQ(model->finishing(), std::nullopt);
    EXPECT_FALSE(state.finishingSince.has_value());
    EXPECT_FALSE(state.closingSince.has_value()); // only a completed crawl gets the closing effect
    const auto afterStop = model->mapRevision();
    harness.advance(2.6);
    EXPECT_GE(model->mapRevision(), afterStop + 1); // the late redraw
}

TEST_F(LiveCrawl, KeepingAwakeFollowsTheRunningState)
{
    EXPECT_EQ(harness.desktop->awakeHeld, 1);
    harness.runner->pause();
    harness.settle();
    EXPECT_EQ(model->session()->state, CrawlState::paused);
    EXPECT_EQ(harness.desktop->awakeHeld, 0);
    model->togglePause();
    harness.settle();
    EXPECT_EQ(model->session()->state, CrawlState::running);
    EXPECT_EQ(harness.desktop->awakeHeld, 1);
    EXPECT_EQ(harness.desktop->awakeTaken, 2);
}

TEST_F(LiveCrawl, TheStoreIsReadAtMostOnceASecondAndOnlyAfterEvents)
{
    harness.store().insertIssue(model->session()->id, SEOIssue("Missing title", Severity::warning, "Content",
                                                               "http://127.0.0.1:9/", "", "", ""));
    model->receive(CrawlEvent::discovered("x", std::nullopt, 1, DiscoverySource::link));
    pump();
    ASSERT_EQ(model->groups().size(), 1u);
    EXPECT_EQ(model->summary().discovered, 1);

    harness.store().insertIssue(
        model->session()->id, SEOIssue("Missing h1", Severity::warning, "Content", "http://127.0.0.1:9/", "", "", ""));
    model->receive(CrawlEvent::discovered("y", std::nullopt, 1, DiscoverySource::link));
    pump(); // within the second: no new read
    EXPECT_EQ(model->groups().size(), 1u);
    // Read once the second is over, though no event follows (the last pages before a pause).
    harness.advance(1.0);
    EXPECT_EQ(model->groups().size(), 2u);
    harness.store().insertIssue(
        model->session()->id, SEOIssue("Missing alt", Severity::warning, "Content", "http://127.0.0.1:9/", "", "", ""));
    harness.advance(1.5);
    EXPECT_EQ(model->groups().size(), 2u); // no events since: no read
    model->receive(CrawlEvent::discovered("z", std::nullopt, 1, DiscoverySource::link));
    pump();
    EXPECT_EQ(model->groups().size(), 3u);
}

// While the crawl runs, the selected issue comes to more pages: the map lights them as its count
// grows, so that its caption and the pages lit stay one figure.
TEST_F(LiveCrawl, TheSelectedIssueLightsThePagesItComesTo)
{
    const std::string id = model->session()->id;
    const auto finding = [&](const std::string& url) {
        harness.store().insertIssue(id, SEOIssue("Missing title", Severity::warning, "Content", url, "", "", ""));
    };
    harness.scene->place("http://127.0.0.1:9/a", 1);
    harness.scene->place("http://127.0.0.1:9/b", 2);
    finding("http://127.0.0.1:9/a");
    model->receive(CrawlEvent::discovered("a", std::nullopt, 1, DiscoverySource::link));
    harness.advance(1.1);
    model->selectIssue("Missing title");
    harness.settle();
    EXPECT_EQ(harness.scene->highlight, (std::vector<int>{1}));
    finding("http://127.0.0.1:9/b");
    model->receive(CrawlEvent::discovered("b", std::nullopt, 1, DiscoverySource::link));
    harness.advance(1.1);
    EXPECT_EQ(harness.scene->highlight, (std::vector<int>{1, 2}));
    EXPECT_EQ(model->groups().front().count, 2);
}

// The pages a running crawl saves with the issue are added to those lit, without reading every
// page with it again: the tree is asked only for the pages saved since, read after read, where a
// read of every page would look up those already lit too and end with the same dots. A finding
// written without a page save (the closing rules) still reaches the map, as its count then says
// more than the pages saved.
TEST_F(LiveCrawl, PagesSavedWithTheSelectedIssueAddToThoseLit)
{
    const std::string id = model->session()->id;
    CrawlStore& store = harness.store();
    auto& located = harness.scene->located;
    for (int node = 1; node <= 5; ++node)
        harness.scene->place(page(node), node);
    save(1, true);
    model->selectIssue("Missing title");
    harness.settle();
    EXPECT_EQ(harness.scene->highlight, (std::vector<int>{1}));
    located.clear();
    save(2, false);
    save(3, true);
    EXPECT_EQ(located, (std::vector<std::string>{page(3)})) << "the page lit before is not read again";
    EXPECT_EQ(harness.scene->highlight, (std::vector<int>{1, 3}));
    EXPECT_EQ(model->selectedIssuePages().size(), 2u) << "the rows listed follow while their window is not full";
    // The next read goes on from what this one added.
    located.clear();
    save(5, true);
    EXPECT_EQ(located, (std::vector<std::string>{page(5)}));
    EXPECT_EQ(harness.scene->highlight, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(model->selectedIssuePages().size(), 3u);
    store.insertIssue(id, SEOIssue("Missing title", Severity::warning, "Content", page(4), "", "", ""));
    save(2, false);
    EXPECT_EQ(harness.scene->highlight, (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(model->groups().front().count, 4);
}

// A page is saved with its findings before its events reach the map's tree: the selected issue's
// page that has no dot yet is not counted as lit, and it lights once the tree holds it.
TEST_F(LiveCrawl, APageSavedBeforeItsNodeLightsWhenTheTreeHoldsIt)
{
    const std::string id = model->session()->id;
    CrawlStore& store = harness.store();
    const auto save = [&](const std::string& url) {
        PageRecord page(url, 1);
        page.state = "done";
        page.status = page.finalStatus = 200;
        page.contentType = "text/html";
        store.discover(id, url, 1, false);
        store.savePage(id, page, {}, {SEOIssue("Missing title", Severity::warning, "Content", url, "", "", "")});
    };
    const auto event = [&](const std::string& url) {
        model->receive(CrawlEvent::discovered(url, std::nullopt, 1, DiscoverySource::link));
        harness.advance(1.1);
    };
    harness.scene->place("http://127.0.0.1:9/1", 1);
    save("http://127.0.0.1:9/1");
    event("http://127.0.0.1:9/1");
    model->selectIssue("Missing title");
    harness.settle();
    EXPECT_EQ(harness.scene->highlight, (std::vector<int>{1}));
    save("http://127.0.0.1:9/2"); // its node comes with its events, after the read of the store
    event("http://127.0.0.1:9/other");
    EXPECT_EQ(harness.scene->highlight, (std::vector<int>{1}));
    EXPECT_EQ(model->groups().front().count, 2);
    harness.scene->place("http://127.0.0.1:9/2", 2);
    event("http://127.0.0.1:9/2");
    EXPECT_EQ(harness.scene->highlight, (std::vector<int>{1, 2}));
    // Lit once: a later page of the issue adds to both.
    harness.scene->place("http://127.0.0.1:9/3", 3);
    save("http://127.0.0.1:9/3");
    event("http://127.0.0.1:9/3");
    EXPECT_EQ(harness.scene->highlight, (std::vector<int>{1, 2, 3}));
}

// A check put out on the map costs the crawl no more than a lit one: a refresh that brings no page
// with it reads none of its pages again, and one that does looks up only the pages it brings. The
// map stays dark meanwhile, and selecting the check again lights every page it came to.
TEST_F(LiveCrawl, AnIssuePutOutReadsOnlyThePagesItComesTo)
{
    auto& located = harness.scene->located;
    for (int node = 1; node <= 4; ++node)
        harness.scene->place(page(node), node);
    save(1, true);
    model->selectIssue("Missing title");
    harness.settle();
    model->dimSelectedIssue();
    EXPECT_EQ(harness.scene->highlight, std::nullopt);
    test::FieldSpy spy(*model);
    located.clear();
    save(2, false);
    save(4, false);
    EXPECT_EQ(spy.count(ModelField::selectedIssuePages), 0) << "nothing of the issue is read again";
    save(3, true);
    EXPECT_EQ(located, (std::vector<std::string>{page(3)}));
    EXPECT_EQ(harness.scene->highlight, std::nullopt) << "the map stays dark";
    EXPECT_FALSE(model->selectedIssueLit());
    EXPECT_EQ(model->selectedIssuePages().size(), 2u);
    model->selectIssue("Missing title");
    harness.settle();
    EXPECT_EQ(harness.scene->highlight, (std::vector<int>{1, 3}));
}

TEST_F(LiveCrawl, ARefreshThatComesBackAfterANewCrawlStartedIsDropped)
{
    harness.store().insertIssue(model->session()->id, SEOIssue("Missing title", Severity::warning, "Content",
                                                               "http://127.0.0.1:9/", "", "", ""));
    harness.runner->stop();
    harness.settle();
    model->receive(CrawlEvent::discovered("x", std::nullopt, 1, DiscoverySource::link));
    harness.clock->advance(0.25); // the pump asks the store, and the answer is on its way
    model->setUrlInput("http://127.0.0.1:10/");
    model->start(); // a new crawl before the answer is taken
    harness.settle();
    EXPECT_EQ(model->session()->seed, "http://127.0.0.1:10/");
    EXPECT_TRUE(model->groups().empty());
    EXPECT_EQ(model->summary(), CrawlSummary());
}

// Says one note per sample it hears.
class Chatty final : public CrawlNarrator {
public:
    std::vector<SpiderNote> hear(const MetricSample& sample, const std::optional<MetricSample>& previous,
                                 const CrawlSettings&, const std::string& host, std::optional<double>) override
    {
        const std::string before = previous ? std::to_string(static_cast<int>(previous->t)) : "none";
        return {SpiderNote{UUID::random(), sample.t,
                           host + " " + before + "->" + std::to_string(static_cast<int>(sample.t)), std::nullopt}};
    }
};

TEST(CrawlModelIntake, TheNarratorHearsEverySampleOfTheOpenCrawl)
{
    ModelHarness harness;
    harness.narrator = [] { return std::make_unique<Chatty>(); };
    auto& model = harness.build();
    model.receive(CrawlEvent::sample(sampleAt(1, 1)));
    harness.advance(0.25);
    EXPECT_TRUE(model.notes().empty()); // no open crawl: samples, but no notes
    EXPECT_EQ(model.samples().size(), 1u);

    model.setUrlInput("http://127.0.0.1:9/");
    model.start();
    harness.settle();
    for (int t = 1; t <= 14; ++t)
        model.receive(CrawlEvent::sample(sampleAt(t, t)));
    harness.advance(0.25);
    ASSERT_EQ(model.notes().size(), 12u);
    // The site is named with its port, as everywhere: two local sites share the host.
    EXPECT_EQ(model.notes().front().text, "127.0.0.1:9 13->14");
    EXPECT_EQ(model.notes().back().text, "127.0.0.1:9 2->3");
    model.receive(CrawlEvent::sample(sampleAt(15, 15)));
    harness.advance(0.25);
    EXPECT_EQ(model.notes().front().text, "127.0.0.1:9 14->15");
}

TEST(CrawlModelIntake, ACompletionWithoutAnOpenCrawlOnlyEndsTheLiveState)
{
    ModelHarness harness;
    auto& model = harness.build();
    model.receive(CrawlEvent::stateChanged(CrawlState::running));
    EXPECT_EQ(harness.desktop->awakeHeld, 1);
    EXPECT_TRUE(harness.scene->live);
    model.receive(CrawlEvent::stateChanged(CrawlState::completed));
    harness.settle();
    EXPECT_EQ(model.finishing(), std::nullopt);
    EXPECT_FALSE(harness.scene->live);
    EXPECT_EQ(harness.desktop->awakeHeld, 0);
    EXPECT_EQ(model.session(), std::nullopt);
}

TEST(CrawlModelIntake, KeepAwakeCanBeSwitchedOff)
{
    ModelHarness harness;
    harness.preferences().set(PreferenceKeys::keepAwake, false);
    auto& model = harness.build();
    model.receive(CrawlEvent::stateChanged(CrawlState::running));
    EXPECT_EQ(harness.desktop->awakeTaken, 0);
}

} // namespace
} // namespace talvix
