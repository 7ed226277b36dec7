/*
 * Takes a real crawl of a local fixture site through the whole window: typing an address,
 * watching, pausing, resuming and finishing. The site's pages answer with a delay, so the running
 * state lasts long enough to be observed. Each step waits for the model or the view to reach a
 * state before the next one acts, and the steps depend on that order. Screenshots are taken along
 * the way.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <QLineEdit>

#include "TalvixApp/Screens/Support/WindowTesting.h"
#include "Support/CrawlFixtureSite.h"
#include "Support/TempDir.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Common/StatePill.h"
#include "TalvixApp/Screens/Common/UrlCapsule.h"
#include "TalvixApp/Screens/LiveCrawl/Handoff.h"
#include "TalvixApp/Screens/LiveCrawl/ProgressCard.h"
#include "TalvixApp/Screens/LiveCrawl/SpiderNotes.h"
#include "TalvixApp/Screens/LiveCrawl/SpiderVoiceNarrator.h"
#include "TalvixApp/Screens/LiveCrawl/LiveCrawlView.h"
#include "TalvixApp/Screens/NewCrawl/AddressField.h"
#include "TalvixApp/Screens/NewCrawl/NewCrawlView.h"
#include "TalvixApp/Shell/RoutedArea.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;

// A small site whose pages answer slowly enough for a crawl to be watched, paused and resumed.
void buildSite(test::CrawlFixtureSite& site, int pages)
{
    // Holds the path of each numbered page; the home page links to all of them, so a crawl finds
    // every one from the start address.
    std::vector<std::string> all;
    for (int index = 1; index <= pages; ++index)
        all.push_back("/page-" + std::to_string(index));
    site.robots("User-agent: *\nAllow: /\n");
    site.html("/", test::CrawlFixtureSite::page("Home", all));
    for (int index = 1; index <= pages; ++index) {
        test::CrawlFixtureSite::Answer answer;
        // Each page links home and to the next, and the modulo closes the ring: with 24 pages,
        // page 1 links to 2 and page 24 links to 24 % 24 + 1 = 1.
        answer.body = test::CrawlFixtureSite::page("Page " + std::to_string(index),
                                                   {"/", "/page-" + std::to_string(index % pages + 1)});
        // With two fetches at a time, 24 such pages need at least 12 x 60 = 720 ms.
        answer.delay = 60ms;
        // Pages count from 1 and the vector from 0.
        site.answer(all[static_cast<std::size_t>(index - 1)], answer);
    }
    // Serving begins only when every answer is in place.
    site.start();
}

class LiveCrawlEndToEndTest : public test::WindowTest {
protected:
    // Installs the narrator whose first remark the test waits for.
    void configure(ModelServices& services) override
    {
        services.makeNarrator = [] { return std::make_unique<SpiderVoiceNarrator>(); };
    }
    // Needs root_ to be set. A failed assertion here leaves only this method; the calling test is
    // marked failed but goes on.
    void capture(const std::string& name) const
    {
        test::spin(300ms); // the screen's last layout and paint
        const auto path = test::screenshotFolder() / name;
        ASSERT_TRUE(root_->grab().save(QString::fromStdString(path.string()), "PNG")) << path;
    }
};

TEST_F(LiveCrawlEndToEndTest, StartWatchPauseResumeAndFinish)
{
    test::CrawlFixtureSite site;
    buildSite(site, 24);
    // Settings are copied, changed and handed back, and this happens before the crawl starts.
    CrawlSettings settings = model_->settings();
    settings.concurrency = 2;
    model_->setSettings(settings);

    root_ = std::make_unique<StudioRoot>(*model_);
    root_->resize(1360, 900);
    test::showOffscreen(*root_);
    auto* start = shown<NewCrawlView>();
    ASSERT_NE(start, nullptr);
    const QString address = QString::fromStdString(site.url("/"));
    start->field().edit()->setText(address);
    // QLineEdit emits textEdited only for user edits, not for setText, so the signal is raised by
    // hand to stand for typing.
    emit start->field().edit()->textEdited(address);
    test::spin(100ms);
    capture("new-crawl-screen.png");
    // Clicking a disabled button does nothing, and the failure would show only as a timeout later.
    ASSERT_TRUE(start->field().button()->isEnabled());
    start->field().button()->click();

    ASSERT_TRUE(test::waitUntil([&] { return shown<LiveCrawlView>() != nullptr; }, 20s))
        << "error " << model_->error().value_or("none") << " route " << toString(model_->route().screen())
        << " session " << (model_->session() ? toString(model_->session()->state) : "none") << " input "
        << model_->urlInput();
    LiveCrawlView* live = shown<LiveCrawlView>();
    // The card may not exist yet, so it is tested before its data is read.
    ASSERT_TRUE(
        test::waitUntil([&] { return live->progressCard() && live->progressCard()->data().crawled >= 3; }, 30s));
    EXPECT_NE(live->progressCard()->crawledText(), "0");
    EXPECT_EQ(live->capsule().pill().look().label, "Crawling");
    // The fixture site answers on a port of its own: the header names it, as another site on
    // the same host is another project.
    EXPECT_EQ(live->capsule().host().toStdString(), model_->site());
    EXPECT_NE(model_->site().find(':'), std::string::npos) << model_->site();
    // The narrator's first finding: this site lists no sitemap.
    EXPECT_TRUE(test::waitUntil([&] { return live->notes().saidText().startsWith("No XML sitemap"); }, 15s))
        << live->notes().saidText().toStdString();
    capture("live-crawl-screen.png");

    live->pauseButton()->click();
    // The model changes state first and the button's face follows, so the two are waited for one
    // after the other.
    ASSERT_TRUE(
        test::waitUntil([&] { return model_->session() && model_->session()->state == CrawlState::paused; }, 20s));
    ASSERT_TRUE(test::waitUntil([&] { return live->pauseButton()->face().title == "Resume"; }, 5s));
    EXPECT_EQ(live->capsule().pill().look().label, "Paused");
    // Fetches in flight when the pause came may still land; after that nothing moves.
    const auto crawledNow = [&] { return model_->store()->summary(model_->session()->id).crawled; };
    test::spin(1000ms);
    // The count comes from the store and not the screen, so a view that merely stopped refreshing
    // could not pass for a pause.
    const std::int64_t heldAt = crawledNow();
    test::spin(1500ms);
    EXPECT_EQ(crawledNow(), heldAt);

    // The same button resumes the crawl.
    live->pauseButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return model_->session()->state == CrawlState::running; }, 20s));
    // The handoff card is absent until the crawl ends, so its presence marks the finish.
    ASSERT_TRUE(test::waitUntil([&] { return live->handoff() != nullptr; }, 60s));
    EXPECT_EQ(live->handoff()->titleText(), "Crawl complete");
    EXPECT_EQ(live->capsule().pill().look().label, "Completed");
    EXPECT_FALSE(live->pauseButton()->isVisibleTo(live));
    // The 24 numbered pages and the home page.
    EXPECT_GE(model_->summary().crawled, 25);
    // The card can appear before its first button is ready, so that is waited for separately.
    ASSERT_TRUE(test::waitUntil([&] { return live->handoff()->firstButton()->isEnabled(); }, 20s));
    capture("live-crawl-complete.png");
}

} // namespace
} // namespace talvix
