/*
 * Ends crawls in various states and checks what the model makes of it: the reloaded session and
 * figures, the note, the notification, and the way back to the start page when nothing answered.
 * The fixture starts a crawl through the model, and the tests write pages straight into the store
 * under its id before the harness's runner ends it, so that the figures read at the end include
 * them. settle() lets the model take in the end before anything is checked. The session is saved
 * as well as announced by an event, and some tests make the two differ or delay the reading.
 */
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/Support/ModelHarness.h"
#include "TalvixApp/Model/Support/StoreGate.h"

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

#include <gtest/gtest.h>

namespace talvix {
namespace {

using test::ModelHarness;

class CrawlEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default locale holds for the whole process. Fixing it keeps the expected texts
        // independent of the machine, and TearDown() puts the system's back for later tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Runs before build(), so the model finds the changed preferences from its first moment.
        // The function is empty unless a derived fixture sets it.
        if (configure) configure(harness);
        model = &harness.build();
        model->setUrlInput("http://127.0.0.1:9/");
        model->start();
        harness.settle();
        // Stops here if no crawl was opened, as the next line reads its id.
        ASSERT_TRUE(model->session().has_value());
        id = model->session()->id;
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    void page(const std::string& url, const std::string& state, int status, std::optional<std::string> error = {})
    {
        test::storedPage(harness.store(), id, url, state, status, {}, std::move(error));
    }
    // Ends the crawl in `state`; `edit` can change the session on the way, for instance to give it
    // a failure reason.
    void end(CrawlState state, const std::function<void(CrawlSession&)>& edit = {})
    {
        harness.runner->end(state, edit);
        harness.settle();
    }

    std::function<void(ModelHarness&)> configure;
    ModelHarness harness;
    CrawlModel* model = nullptr;
    std::string id;
};

TEST_F(CrawlEnd, ACompletedCrawlGetsItsFiguresANoteAndANotification)
{
    page("http://127.0.0.1:9/", "done", 200);
    page("http://127.0.0.1:9/a", "done", 200);
    end(CrawlState::completed);
    EXPECT_EQ(model->session()->state, CrawlState::completed);
    EXPECT_EQ(model->finishing(), std::nullopt);
    EXPECT_EQ(model->summary().crawled, 2);
    ASSERT_TRUE(model->report().has_value());
    EXPECT_EQ(model->report()->htmlPages, 2);
    ASSERT_FALSE(model->notes().empty());
    // The note counts URLs and the notification pages; here both come to 2, the two stored pages.
    EXPECT_EQ(model->notes().front().text, "Done: 2 URLs checked in under a minute. The summary has the full picture.");
    ASSERT_EQ(harness.desktop->notifications.size(), 1u);
    EXPECT_EQ(harness.desktop->notifications[0].first, "Crawl complete");
    EXPECT_EQ(harness.desktop->notifications[0].second, "127.0.0.1: 2 pages, 0 issues.");
    // The hold that keeps the machine awake during a crawl must be given back when it ends.
    EXPECT_EQ(harness.desktop->awakeHeld, 0);
    EXPECT_EQ(model->problem(), std::nullopt);
    EXPECT_EQ(model->route(), Route(Route::Screen::live));
}

TEST_F(CrawlEnd, OnePageIsSaidInTheSingular)
{
    page("http://127.0.0.1:9/", "done", 200);
    end(CrawlState::completed);
    ASSERT_FALSE(model->notes().empty());
    EXPECT_EQ(model->notes().front().text, "Done: 1 URL checked in under a minute. The summary has the full picture.");
}

TEST_F(CrawlEnd, AStoppedCrawlIsReloadedWithoutNoteOrNotification)
{
    page("http://127.0.0.1:9/", "done", 200);
    end(CrawlState::stopped);
    EXPECT_EQ(model->session()->state, CrawlState::stopped);
    // A stopped crawl gets its figures as a completed one does; just the note and the notification
    // are left out.
    EXPECT_TRUE(model->report().has_value());
    EXPECT_TRUE(model->notes().empty());
    EXPECT_TRUE(harness.desktop->notifications.empty());
    EXPECT_EQ(harness.desktop->awakeHeld, 0);
}

TEST_F(CrawlEnd, AFailedCrawlSaysWhyWhetherOrNotItsSessionKeptIt)
{
    page("http://127.0.0.1:9/", "done", 200);
    struct Case {
        bool kept;
        std::string why;
    };
    // Both rounds end the same crawl. Their reasons differ, so one left over from the first round
    // cannot pass for the second.
    for (const Case& c : {Case{false, "The disk is full (database or disk is full)"}, Case{true, "disk I/O error"}}) {
        const std::string& why = c.why;
        SCOPED_TRACE(why);
        if (c.kept) {
            end(CrawlState::failed, [&](CrawlSession& session) { session.failure = why; });
        } else {
            // The disk was full: the session was saved failed, without the reason.
            auto stored = *harness.store().session(id);
            // Saved directly rather than through end(), so the store holds the failed state and no
            // reason.
            stored.state = CrawlState::failed;
            stored.failure.reset();
            harness.store().saveSession(stored);
            // The event is now the sole carrier of the reason, and the model must keep it when it
            // reloads the session.
            harness.runner->send(CrawlEvent::stateChanged(CrawlState::failed, why));
            harness.settle();
        }
        ASSERT_TRUE(model->session());
        EXPECT_EQ(model->session()->state, CrawlState::failed);
        EXPECT_EQ(model->session()->failure, why);
    }
}

TEST_F(CrawlEnd, NoNotificationWhileFrontmost)
{
    harness.desktop->frontmost = true;
    end(CrawlState::completed);
    // The note still appears: being frontmost holds back the notification alone.
    EXPECT_FALSE(model->notes().empty());
    EXPECT_TRUE(harness.desktop->notifications.empty());
}

TEST_F(CrawlEnd, AnotherCrawlOpenedMeanwhileOnlyGetsTheNewList)
{
    const auto other = test::storedSession(harness.store(), "http://127.0.0.1:10/", CrawlState::completed);
    // Not settled on purpose, since the reading that follows the end must still be pending when
    // the other crawl opens.
    harness.runner->end(CrawlState::completed);
    {
        // Holds the store's reading until the block ends, so open() surely comes before its
        // result.
        test::StoreGate gate(harness.store());
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(); // the reading waits at the gate
        model->open(other);
    }
    harness.settle();
    // The late result belongs to a crawl that is no longer open, so it may not replace the session
    // or bring its note or notification.
    EXPECT_EQ(model->session()->id, other.id);
    EXPECT_EQ(model->error(), std::nullopt);
    EXPECT_TRUE(model->notes().empty());
    EXPECT_TRUE(harness.desktop->notifications.empty());
    // The ended crawl and the opened one are both listed.
    ASSERT_EQ(model->sessions().size(), 2u);
}

TEST_F(CrawlEnd, ACrawlThatReachedNothingSendsTheUserBack)
{
    // The engine fails a crawl that fetched no page and keeps why; the start page tells the kind.
    // A crawl that pages answered, or that failed for an error of its own, stays where it is.
    struct Case {
        const char* name;
        CrawlState state;
        bool nothingAnswered;
        std::optional<std::string> failure;
        std::string startState;
        int startStatus;
        std::optional<std::string> error;
        std::string robotsStatus;
        // The problem the start page should show, or nullopt when the user stays on the live
        // screen.
        std::optional<StartProblem> expected;
    };
    // A start page in state "error", or "blocked" by an unreachable robots.txt, gives unreachable.
    // "blocked" by a rule gives robotsBlocked, and "done" with 503 gives errorsOnly. The "queued"
    // start with a full disk gives no problem although nothing answered, because the failure is
    // not the site's. The completed crawl gives none either, even with a blocked start.
    const Case cases[] = {
        {"unreachable start page", CrawlState::failed, true, "Could not connect to the server.", "error", 0,
         "Could not connect to the server.", "Allowed",
         StartProblem{StartProblem::Kind::unreachable, "127.0.0.1:9", "Could not connect to the server."}},
        {"unreachable without a reason", CrawlState::failed, true, "No response", "error", 0, std::nullopt, "Allowed",
         StartProblem{StartProblem::Kind::unreachable, "127.0.0.1:9", "No response"}},
        {"robots.txt unreachable", CrawlState::failed, true, "robots.txt request failed", "blocked", 0, std::nullopt,
         "Unreachable (timed out)",
         StartProblem{StartProblem::Kind::unreachable, "127.0.0.1:9", "robots.txt request failed"}},
        {"robots.txt forbids", CrawlState::failed, true, "robots.txt: Disallowed by robots.txt", "blocked", 0, std::nullopt,
         "Disallowed by robots.txt",
         StartProblem{StartProblem::Kind::robotsBlocked, "127.0.0.1:9", "robots.txt: Disallowed by robots.txt"}},
        {"only errors", CrawlState::failed, true, "HTTP 503", "done", 503, std::nullopt, "HTTP 200",
         StartProblem{StartProblem::Kind::errorsOnly, "127.0.0.1:9", "HTTP 503"}},
        {"failed on the way, with pages", CrawlState::failed, false, std::nullopt, "error", 0, "Reset", "HTTP 200",
         std::nullopt},
        {"failed with a reason after pages answered", CrawlState::failed, false,
         "The disk is full (database or disk is full)", "done", 200, std::nullopt, "HTTP 200", std::nullopt},
        {"failed at the start for an error of its own", CrawlState::failed, true,
         "The disk is full (database or disk is full)", "queued", 0, std::nullopt, "HTTP 200", std::nullopt},
        {"completed with a blocked start", CrawlState::completed, false, std::nullopt, "blocked", 0, std::nullopt,
         "Disallowed by robots.txt", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model and store for each case, as some cases delete their crawl and change the
        // route and the address.
        ModelHarness other;
        auto& m = other.build();
        m.setUrlInput("http://127.0.0.1:9/");
        m.start();
        other.settle();
        const std::string crawl = m.session()->id;
        test::storedPage(other.store(), crawl, "http://127.0.0.1:9/", c.startState, c.startStatus, {}, c.error);
        // The address is emptied and the route set to live, so that finding the address and the
        // new crawl screen afterwards proves that the model put them there.
        m.setUrlInput("");
        m.setRoute(Route::Screen::live);
        other.runner->end(c.state, [&](CrawlSession& s) {
            s.robotsStatus = c.robotsStatus;
            s.failure = c.failure;
            s.nothingAnswered = c.nothingAnswered;
        });
        other.settle();
        EXPECT_EQ(m.problem(), c.expected);
        // A crawl that got no answer holds nothing: it goes, and with it the project it would make.
        const bool gone = c.expected && c.expected->kind == StartProblem::Kind::unreachable;
        // The list, the store and the open session must agree: a crawl is gone from all three or
        // from none. One blocked by robots.txt or answered by errors alone stays, though the user
        // is sent back.
        const bool listed =
            std::any_of(m.sessions().begin(), m.sessions().end(), [&](const CrawlSession& s) { return s.id == crawl; });
        EXPECT_EQ(listed, !gone);
        EXPECT_EQ(other.store().session(crawl).has_value(), !gone);
        EXPECT_EQ(m.session().has_value(), !gone);
        if (c.expected) {
            EXPECT_EQ(m.route(), Route(Route::Screen::newCrawl));
            EXPECT_EQ(m.urlInput(), "http://127.0.0.1:9/");
        } else {
            EXPECT_EQ(m.route(), Route(Route::Screen::live));
            EXPECT_EQ(m.urlInput(), "");
        }
    }
}

class QuietCrawlEnd : public CrawlEnd {
protected:
    // The constructor runs before SetUp(), which is the last moment at which `configure` still has
    // an effect.
    QuietCrawlEnd()
    {
        configure = [](ModelHarness& h) { h.preferences().set(PreferenceKeys::notifyOnFinish, false); };
    }
};

TEST_F(QuietCrawlEnd, NotificationsCanBeSwitchedOff)
{
    end(CrawlState::completed);
    EXPECT_TRUE(harness.desktop->notifications.empty());
}

} // namespace
} // namespace talvix
