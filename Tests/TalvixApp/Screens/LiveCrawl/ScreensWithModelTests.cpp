#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVariantAnimation>
#include <fstream>

#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Common/KelmarSays.h"
#include "TalvixApp/Screens/Common/StatePill.h"
#include "TalvixApp/Screens/Common/UrlCapsule.h"
#include "TalvixApp/Screens/LiveCrawl/FinishingCard.h"
#include "TalvixApp/Screens/LiveCrawl/Handoff.h"
#include "TalvixApp/Screens/LiveCrawl/LiveCrawlView.h"
#include "TalvixApp/Screens/LiveCrawl/ProgressCard.h"
#include "TalvixApp/Screens/LiveCrawl/RequestLog.h"
#include "TalvixApp/Screens/LiveCrawl/SpiderNotes.h"
#include "TalvixApp/Screens/NewCrawl/ActiveNotice.h"
#include "TalvixApp/Screens/NewCrawl/AddressField.h"
#include "TalvixApp/Screens/NewCrawl/CrawlOptionsPanel.h"
#include "TalvixApp/Screens/NewCrawl/FirstLaunchTips.h"
#include "TalvixApp/Screens/NewCrawl/ListField.h"
#include "TalvixApp/Screens/NewCrawl/ProblemBox.h"
#include "TalvixApp/Screens/NewCrawl/NewCrawlView.h"
#include "TalvixApp/Screens/NewCrawl/RecentCrawlCard.h"
#include "TalvixApp/Screens/NewCrawl/RecentCrawlList.h"
#include "TalvixApp/Screens/NewCrawl/SpiderTipCard.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/ConfirmationDialog.h"
#include "TalvixApp/Studio/DetailToggle.h"
#include "TalvixApp/Studio/FocusRing.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Screens/NewCrawl/SpiderTips.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;

class ScreensWithModelTest : public test::ScreensTest {
protected:
    // Starts a crawl of `address` through the model and waits until it runs.
    void startCrawl(test::ShellModel& shell, const std::string& address)
    {
        shell.model().setUrlInput(address);
        shell.model().start();
        // A failed ASSERT in a helper returns from the helper alone, so the test that called it
        // goes on after the failure is recorded.
        ASSERT_TRUE(test::waitUntil([&] { return shell.model().active(); }));
        shell.settle();
    }
    // Shows the live screen at the size the window gives it.
    static void showLive(LiveCrawlView& view)
    {
        view.resize(1280, 860);
        test::showOffscreen(view);
    }
    // Waits until the live screen hands the ended crawl over.
    static bool handedOff(LiveCrawlView& view)
    {
        return test::waitUntil([&] {
            // Refreshing within the poll keeps the wait independent of when the view would refresh
            // by itself.
            view.refresh();
            return view.handoff() != nullptr;
        });
    }
};

TEST_F(ScreensWithModelTest, FirstLaunchShowsTheWordmarkAndTheThreeTips)
{
    test::ShellModel shell;
    NewCrawlView view(shell.model());
    test::showOffscreen(view);
    EXPECT_TRUE(view.firstLaunch());
    EXPECT_EQ(view.subtitleText(),
              "Enter a website. Kelmar follows its links, checks every page and draws the site as it goes.");
    EXPECT_NE(view.firstLaunchTips(), nullptr);
    EXPECT_EQ(view.recentList(), nullptr);
    // `isVisibleTo` asks whether the card would show if the view did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(view.tipCard()->isVisibleTo(&view));
    EXPECT_FALSE(view.showsNotice());
}

// The politeness tip names the rate the footer beside it shows, and follows it when it changes.
TEST_F(ScreensWithModelTest, ThePolitenessTipNamesTheRateTheFooterShows)
{
    test::ShellModel shell;
    NewCrawlView view(shell.model());
    test::showOffscreen(view);
    ASSERT_NE(view.firstLaunchTips(), nullptr);
    struct Case {
        std::optional<double> rate;
        QString figure;
    };
    // No rate set and a rate of 25 both read as 10, so 10 is the figure without a setting and also
    // the ceiling. A fractional 2.5 reads as 2.
    for (const Case& c : {Case{5.0, "5"}, Case{std::nullopt, "10"}, Case{25.0, "10"}, Case{2.5, "2"}}) {
        SCOPED_TRACE(c.figure.toStdString());
        CrawlSettings settings = shell.model().settings();
        settings.requestsPerSecond = c.rate;
        shell.model().setSettings(settings);
        // The view hears of the new settings through the model, so the model settles before the
        // tip is read.
        shell.settle();
        EXPECT_EQ(view.firstLaunchTips()->text(1),
                  "Respects robots.txt, eases off when a site slows, and caps at " + c.figure + " requests a second.");
        // The footer's figure is computed from the same settings, which ties the two texts
        // together and not just each to a constant.
        EXPECT_EQ(CrawlOptionsPanel::rateFigure(settings), c.figure.toInt());
    }
}

// Every stop of Tab on the new-crawl screen shows where the keyboard is: a text field by its
// caret, anything else by its focus ring.
TEST_F(ScreensWithModelTest, EveryTabStopOnTheNewCrawlScreenShowsItsFocus)
{
    // The two launches put different widgets on the screen, tips on the first and recent crawls
    // later, so each has its own Tab chain to walk.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first launch" : "later launch");
        test::ShellModel shell(first ? std::function<void(CrawlStore&)>() : test::seedSmallCrawls);
        NewCrawlView view(shell.model());
        view.resize(1000, 760);
        // A window that is shown but not active has no focus widget, and the walk below starts
        // from whatever holds the focus.
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        std::vector<QWidget*> seen;
        // The walk ends when a widget comes round a second time. The limit of 40 steps keeps a
        // chain that never closes from looping forever.
        for (int step = 0; step < 40; ++step) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            if (std::find(seen.begin(), seen.end(), focused) != seen.end()) break;
            seen.push_back(focused);
            // Text fields are let off the ring because their caret already shows the focus.
            const bool typed = qobject_cast<QLineEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused);
            const FocusRing* ring = FocusRing::of(focused);
            EXPECT_TRUE(typed || (ring && ring->showing()))
                << focused->metaObject()->className() << " " << focused->accessibleName().toStdString() << " "
                << focused->objectName().toStdString();
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        // Without this, a Tab key that does nothing would pass: the walk would meet the same
        // widget at once and end with one stop.
        EXPECT_GT(seen.size(), 3u);
    }
}

// The Website / List of URLs switch is a stop of Tab like any control: Shift+Tab reaches it from
// the address field, the arrow keys change the mode with the keyboard staying on it, and the list
// lets Tab move on and back instead of typing a tab.
TEST_F(ScreensWithModelTest, TheModeSwitchIsReachedAndWorkedFromTheKeyboard)
{
    test::ShellModel shell(test::seedSmallCrawls);
    NewCrawlView view(shell.model());
    view.resize(1000, 760);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QLineEdit* address = view.field().edit();
    // The address field has the focus as soon as the window is active, and the Shift+Tab below
    // relies on starting there.
    ASSERT_TRUE(address->hasFocus());
    const auto focusedRing = [] {
        const FocusRing* ring = FocusRing::of(QApplication::focusWidget());
        return ring && ring->showing();
    };

    QTest::keyClick(address, Qt::Key_Backtab);
    QWidget* modes = QApplication::focusWidget();
    ASSERT_NE(modes, nullptr);
    // The switch is known here by its class name. Comparing with a `std::string` compares the
    // characters, not two pointers.
    EXPECT_EQ(modes->metaObject()->className(), std::string("talvix::Segmented"));
    EXPECT_TRUE(focusedRing());
    QTest::keyClick(modes, Qt::Key_Right);
    EXPECT_EQ(view.mode(), "list");
    // Changing the mode swaps the field below the switch. If that field took the focus, the next
    // arrow key would go to it and not to the switch.
    EXPECT_EQ(QApplication::focusWidget(), modes) << "the keyboard stays on the switch";
    EXPECT_TRUE(focusedRing());

    QPlainTextEdit* list = view.listField().editor();
    QTest::keyClick(modes, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), list);
    // A `QPlainTextEdit` types a tab character by default, so the list has to be told to let Tab
    // change the focus.
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), list) << "Tab leaves the list";
    EXPECT_TRUE(list->toPlainText().isEmpty()) << "and types no tab into it";
    // Two steps back are needed: the first returns from the control after the list to the list
    // itself, the second goes from the list to the switch.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(list, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), modes);
    QTest::keyClick(modes, Qt::Key_Left);
    EXPECT_EQ(view.mode(), "site");
    EXPECT_EQ(QApplication::focusWidget(), modes);
}

TEST_F(ScreensWithModelTest, LaterLaunchesShowTheLatestCrawl)
{
    test::ShellModel shell(test::seedSmallCrawls);
    NewCrawlView view(shell.model());
    test::showOffscreen(view);
    EXPECT_EQ(view.headingText(), "Crawl a website");
    EXPECT_TRUE(view.subtitleText().endsWith("Everything runs on this computer."));
    EXPECT_EQ(view.firstLaunchTips(), nullptr);
    ASSERT_NE(view.recentList(), nullptr);
    // Both projects are there, each with its newest crawl: the shop's two crawls give one card.
    std::vector<QString> hosts;
    for (const auto* card : view.recentList()->cards())
        hosts.push_back(card->hostText());
    EXPECT_EQ(hosts, (std::vector<QString>{"shop.example", "www.blog.example"}));
}

TEST_F(ScreensWithModelTest, TypingGoesToTheModelAndReturnStartsOnlyWhenPossible)
{
    test::ShellModel shell;
    NewCrawlView view(shell.model());
    test::showOffscreen(view);
    QLineEdit* edit = view.field().edit();
    // `setText` does not emit `textEdited`, which Qt keeps for edits by the user. The test emits
    // it by hand so that the view passes the text on to the model.
    edit->setText("a.i");
    emit edit->textEdited("a.i");
    EXPECT_EQ(shell.model().urlInput(), "a.i");
    EXPECT_FALSE(view.field().button()->isEnabled());
    // Return in the field does not pass through the button, so a disabled button alone would not
    // stop it. The empty call list shows that the start itself is held back.
    emit edit->returnPressed();
    shell.settle();
    EXPECT_TRUE(shell.runner().calls().empty());

    edit->setText("shop.example");
    emit edit->textEdited("shop.example");
    EXPECT_TRUE(view.field().button()->isEnabled());
    emit edit->returnPressed();
    ASSERT_TRUE(test::waitUntil([&] { return shell.model().active(); }));
    // The runner's first call is `start`, which also shows that the earlier Return left nothing
    // waiting.
    EXPECT_EQ(shell.runner().calls().front(), "start");
}

TEST_F(ScreensWithModelTest, StartingWhileACrawlRunsAsksFirst)
{
    test::ShellModel shell;
    // The crawl runs before the view is built, so the notice has to come from the model's present
    // state and not from a change the view saw.
    startCrawl(shell, "shop.example");
    NewCrawlView view(shell.model());
    test::showOffscreen(view);
    EXPECT_TRUE(view.showsNotice());
    EXPECT_EQ(view.notice()->text(), "shop.example is still crawling. Starting a new crawl stops it first; its data is "
                                     "kept, so you can resume it later.");
    EXPECT_EQ(view.notice()->buttonTitle(), "Watch it");
    EXPECT_TRUE(view.notice()->button()->face().iconAfter); // the arrow follows its text
    EXPECT_FALSE(view.tipCard()->isVisibleTo(&view));

    shell.model().setUrlInput("Blog.Example/Posts");
    // `begin` with no value takes the address in the model, and with a string it takes that string
    // as a list. While a crawl is active it starts nothing and leaves a pending request with a
    // question.
    view.begin(std::nullopt);
    ASSERT_TRUE(view.pending());
    // The question names the host in lower case and without the path: `Blog.Example/Posts` becomes
    // `blog.example`.
    EXPECT_EQ(view.pending()->target, "blog.example");
    ASSERT_NE(view.question(), nullptr);
    EXPECT_EQ(view.question()->title(), "Stop crawling shop.example?");
    EXPECT_EQ(view.question()->confirmButton()->text(), "&Stop and crawl blog.example");
    EXPECT_EQ(view.question()->cancelButton()->text(), "Keep crawling shop.example");
    view.question()->cancelButton()->click();
    shell.settle();
    EXPECT_FALSE(view.pending());
    // Keeping the crawl drops the request, so the runner has still heard nothing but the first
    // `start`.
    EXPECT_EQ(shell.runner().calls(), (std::vector<std::string>{"start"}));

    shell.model().setUrlInput("not an address");
    view.begin(std::nullopt);
    // Text that yields no host is named just as it was typed.
    EXPECT_EQ(view.pending()->target, "not an address");
    // The same refusal given straight to the view, which clears the way for the next request.
    view.answer(false);
    view.begin(QStringLiteral("https://blog.example/a"));
    EXPECT_EQ(view.pending()->target, "this list");
    view.question()->confirmButton()->click();
    // Three calls are awaited because the old crawl is stopped first and the list starts after it.
    // Reading the calls too early could find `stop` without `startList`.
    ASSERT_TRUE(test::waitUntil([&] { return shell.runner().calls().size() >= 3; }));
    EXPECT_EQ(shell.runner().calls(), (std::vector<std::string>{"start", "stop", "startList"}));
}

TEST_F(ScreensWithModelTest, APausedCrawlIsNamedSo)
{
    test::ShellModel shell;
    startCrawl(shell, "shop.example");
    shell.model().togglePause();
    // `togglePause` only asks for the pause. The session turns to paused later, and a view built
    // before that would still say that the crawl is running.
    ASSERT_TRUE(test::waitUntil([&] { return shell.model().session()->state == CrawlState::paused; }));
    NewCrawlView view(shell.model());
    EXPECT_TRUE(view.notice()->text().startsWith("shop.example is paused. "));
    EXPECT_EQ(view.notice()->buttonTitle(), "Go to crawl");
    // The button leads to the crawl by changing the model's route, so no window is needed to see
    // it work.
    view.notice()->button()->click();
    EXPECT_EQ(shell.model().route().screen(), Route::Screen::live);
}

TEST_F(ScreensWithModelTest, ImportReplacesTheListOrSaysWhyNot)
{
    test::ShellModel shell;
    NewCrawlView view(shell.model());
    view.setMode("list");
    // Text already in the list shows whether an import replaces it or adds to it.
    view.listField().setText("https://old.example/");
    const auto good = shell.folder.path() / "list.csv";
    // The unnamed stream is closed at the end of this statement, so the whole file is on disk
    // before it is imported. The text begins with a UTF-8 byte order mark, which must not end up
    // in the first address.
    std::ofstream(good) << "\xEF\xBB\xBFhttps://shop.example/a,first\nhttps://shop.example/b,second\n";
    view.importFrom(QString::fromStdString(good.string()));
    // Has the list read at once, so that the summary checked below is about the imported text.
    view.listField().readNow();
    EXPECT_EQ(view.listField().text(), "https://shop.example/a,first\nhttps://shop.example/b,second\n");
    // Two lines make two URLs: the second column stays in the text but is not counted.
    EXPECT_EQ(view.listField().summaryText(), "2 URLs · sitemaps are expanded and checked");
    const auto bad = shell.folder.path() / "latin.txt";
    // The last byte opens a longer UTF-8 sequence that never comes, so the file is not valid
    // UTF-8. Binary mode writes the bytes as they are.
    std::ofstream(bad, std::ios::binary) << "https://shop.example/caf\xE9";
    view.importFrom(QString::fromStdString(bad.string()));
    // A refused file leaves the earlier list whole, and the reason goes to the model's error.
    EXPECT_EQ(view.listField().text(), "https://shop.example/a,first\nhttps://shop.example/b,second\n");
    ASSERT_TRUE(shell.model().error());
    EXPECT_NE(shell.model().error()->find("isn’t UTF-8 text"), std::string::npos);
}

TEST_F(ScreensWithModelTest, TheTourPastesItsListEachTimeTheScreenIsShown)
{
    test::ShellModel shell;
    NewCrawlView view(shell.model());
    test::showOffscreen(view);
    EXPECT_EQ(view.mode(), "site");
    // The list is pasted when the screen is shown, so the directives are set while it is hidden
    // and the second showing picks them up.
    view.hide();
    TourDirectives tour;
    tour.pastedList = "https://shop.example/sitemap.xml\nhttps://shop.example/a";
    shell.model().setTourDirectives(tour);
    test::showOffscreen(view);
    EXPECT_EQ(view.mode(), "list");
    EXPECT_EQ(view.listField().text(), "https://shop.example/sitemap.xml\nhttps://shop.example/a");
}

TEST_F(ScreensWithModelTest, AnUnreachableSiteTurnsTheFieldCritical)
{
    test::ShellModel shell(test::seedSmallCrawls);
    NewCrawlView view(shell.model());
    // The box and the button are checked straight after the call, with no settling between, so the
    // view has to follow a problem at once, both when it is set and when it is cleared.
    shell.model().setProblem(StartProblem{StartProblem::Kind::unreachable, "shop.example", "No response"});
    EXPECT_NE(view.problemBox(), nullptr);
    // An unreachable site may answer next time, so the button offers another try. A refused
    // address, tested below, keeps the usual title.
    EXPECT_EQ(view.field().button()->face().title, "Try again");
    shell.model().setProblem(std::nullopt);
    EXPECT_EQ(view.problemBox(), nullptr);
    EXPECT_EQ(view.field().button()->face().title, "Start crawl ⏎");
}

TEST_F(ScreensWithModelTest, ARefusedAddressIsToldBesideTheField)
{
    test::ShellModel shell(test::seedSmallCrawls);
    NewCrawlView view(shell.model());
    view.resize(1000, 700);
    shell.model().setUrlInput("htp:/x");
    shell.model().setProblem(StartProblem{StartProblem::Kind::invalidAddress, "htp:/x", "htp: is not http: or https:"});
    test::showOffscreen(view);
    ASSERT_NE(view.problemBox(), nullptr);
    // `problemBox()` is cast to the concrete type because the detail text is read from there. A
    // null result would mean that another widget stands in its place.
    const auto* box = qobject_cast<ProblemBox*>(view.problemBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->detailText(), "htp: is not http: or https:");
    EXPECT_EQ(view.field().button()->face().title, "Start crawl ⏎");
    EXPECT_FALSE(view.field().prefixShown()) << "a typed scheme gets no https:// before it";
    for (auto appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        // Gives the widgets time to repaint in the new appearance before the picture is taken.
        test::spin(50ms);
        EXPECT_TRUE(test::savePicture(view, appearance == Appearance::light ? "new-crawl-refused-address-light"
                                                                            : "new-crawl-refused-address-dark"));
    }
    // The theme is one object for the whole program, so the forced appearance would otherwise
    // carry over into later tests. The loop above uses EXPECT, which lets the test reach this line
    // even after a failed picture.
    Theme::instance().setForcedAppearance(Appearance::light);
}

// Typing the next address takes the card about the last one away at once, before it is checked.
TEST_F(ScreensWithModelTest, TypingANewAddressClearsTheLastRefusal)
{
    test::ShellModel shell(test::seedSmallCrawls);
    NewCrawlView view(shell.model());
    test::showOffscreen(view);
    shell.model().setProblem(StartProblem{StartProblem::Kind::invalidAddress, "htp:/x", "htp: is not http: or https:"});
    ASSERT_NE(view.problemBox(), nullptr);
    // Real key presses emit `textEdited` by themselves. One letter is enough, although the address
    // is far from complete.
    QTest::keyClicks(view.field().edit(), "e");
    EXPECT_EQ(shell.model().problem(), std::nullopt);
    EXPECT_EQ(view.problemBox(), nullptr);
}

// The tip card on a clock the test moves.
class TipCardTest : public ScreensWithModelTest {
protected:
    // The card's time in seconds. The cards read it through a lambda that captures the fixture, so
    // adding to it moves their clock without any waiting, and a call to `tick()` makes them act on
    // it.
    double now = 1'700'000'000;
};

TEST_F(TipCardTest, ShowsATipAtOnceAndChangesItEveryNinetySeconds)
{
    test::ShellModel shell;
    TourDirectives tour;
    tour.firstTip = "hsts";
    // Set before the card is built, because the first tip is chosen by the time the card is shown.
    // Without it the test could not know which one to expect.
    shell.model().setTourDirectives(tour);
    SpiderTipCard card(shell.model(), [this] { return now; });
    test::showOffscreen(card);
    ASSERT_NE(card.tip(), nullptr);
    EXPECT_EQ(card.tip()->id, "hsts");
    EXPECT_EQ(card.bubble().eyebrow(), "TIP · SECURITY");
    EXPECT_EQ(card.ringTooltip(), "A new tip appears every minute and a half. You’ve seen 1 of 67.");
    // The tip and the list of seen tips are stored as soon as the tip shows, so that a later
    // launch can go on from them.
    EXPECT_EQ(shell.model().defaults().text("tip"), "hsts");
    EXPECT_EQ(shell.model().defaults().text("seenTips"), "hsts");

    now += 45;
    card.tick();
    EXPECT_EQ(card.tip()->id, "hsts");
    // 45 of the 90 seconds have passed, hence 0.5.
    EXPECT_DOUBLE_EQ(card.progress(), 0.5);
    now += 45;
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // The full 90 seconds are over now, but the pointer enters before the tick and holds the tip
    // back.
    QApplication::sendEvent(&card, &enter);
    card.tick();
    EXPECT_EQ(card.tip()->id, "hsts"); // not while the pointer rests on it
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&card, &leave);
    // The held change is not lost: the first tick after the pointer leaves makes it. Which tip
    // follows is not fixed, so the test asks only for a different one.
    card.tick();
    EXPECT_NE(card.tip()->id, "hsts");
    EXPECT_EQ(card.showing().seen.size(), 2u);
}

// Each tick's progress sweeps linearly over the second to the next tick, so the ring never waits;
// under reduced motion it jumps.
TEST_F(TipCardTest, TheRingSweepsLinearlyOverEachSecond)
{
    test::ShellModel shell;
    // Set explicitly because the sweep exists only with motion allowed, and the theme is shared by
    // the whole program.
    Theme::instance().setReduceMotion(false);
    SpiderTipCard card(shell.model(), [this] { return now; });
    test::showOffscreen(card);
    EXPECT_DOUBLE_EQ(card.ringShown(), 0);
    now += 9;
    card.tick();
    // 9 of 90 seconds is 0.1. `progress()` gives the new value at once, while `ringShown()`
    // follows it through the animation.
    EXPECT_DOUBLE_EQ(card.progress(), 0.1);
    auto* sweep = card.findChild<QVariantAnimation*>();
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->duration(), 1000);
    // Setting the animation's time by hand stands in for waiting. At 500 of 1000 ms a linear sweep
    // from 0 to 0.1 is at 0.05, and an eased curve could pass the start and end checks but is less
    // likely to be tested by them alone.
    sweep->setCurrentTime(500);
    EXPECT_NEAR(card.ringShown(), 0.05, 1e-9) << "linear: half the way after half the second";
    sweep->setCurrentTime(1000);
    EXPECT_DOUBLE_EQ(card.ringShown(), 0.1);

    Theme::instance().setReduceMotion(true);
    now += 9;
    card.tick();
    // 18 of 90 seconds is 0.2, reached straight after the tick with no sweep to wait for.
    EXPECT_DOUBLE_EQ(card.ringShown(), 0.2);
}

TEST_F(TipCardTest, ComingBackWithinNinetySecondsKeepsTheTip)
{
    test::ShellModel shell;
    shell.model().defaults().set("tip", QStringLiteral("favicon"));
    // 30 seconds is less than 90, so the stored tip still has time left and is shown again.
    shell.model().defaults().set("tipShownAt", now - 30);
    // Empty entries between the commas are skipped: this text gives two seen tips, not five.
    shell.model().defaults().set("seenTips", QStringLiteral(",favicon,,https,"));
    SpiderTipCard card(shell.model(), [this] { return now; });
    test::showOffscreen(card);
    EXPECT_EQ(card.tip()->id, "favicon");
    EXPECT_EQ(card.showing().seen, (std::set<std::string>{"favicon", "https"}));
}

TEST_F(TipCardTest, AStoredTipNoRowHasIsReplacedAtOnce)
{
    test::ShellModel shell;
    shell.model().defaults().set("tip", QStringLiteral("retired-tip"));
    // The time alone would keep this tip, as it was shown just now. It is replaced because no tip
    // has its id any more.
    shell.model().defaults().set("tipShownAt", now);
    SpiderTipCard card(shell.model(), [this] { return now; });
    test::showOffscreen(card);
    ASSERT_NE(card.tip(), nullptr);
    EXPECT_NE(card.tip()->id, "retired-tip");
}

// The offer names the open crawl's site with its port, as headings do: "on 127.0.0.1", where two
// local sites share the host, would not say which.
TEST_F(TipCardTest, TheOfferNamesTheSiteWithItsPort)
{
    test::ShellModel shell(
        [](CrawlStore& store) {
            // One finished page on a host with a port is enough for a report to be made.
            store.saveSession(test::storedCrawl("local-1", "http://127.0.0.1:8751/", 700'000'000));
            store.discover("local-1", "http://127.0.0.1:8751/", 0, false);
            PageRecord page;
            page.url = "http://127.0.0.1:8751/";
            page.state = "done";
            page.status = 200;
            page.contentType = "text/html";
            store.savePage("local-1", page, {}, {});
        },
        true);
    // The offer depends on the finished crawl, so the report has to be there before the card is
    // built.
    ASSERT_TRUE(test::waitUntil([&] { return shell.model().report().has_value(); }));
    TourDirectives tour;
    tour.firstTip = "sitemap-priority";
    shell.model().setTourDirectives(tour);
    SpiderTipCard card(shell.model(), [this] { return now; });
    test::showOffscreen(card);
    ASSERT_TRUE(card.currentOffer());
    EXPECT_EQ(card.currentOffer()->label, "Check 127.0.0.1:8751");
}

TEST(TipOfferTest, IssueOrScreenOfTheFinishedCrawl)
{
    // The default locale belongs to the whole process and decides how 1234 is written. It is set
    // to US English to get `1,234` and put back to the C locale at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const SpiderTip& soft = *SpiderTips::find("soft-404");
    const SpiderTip& priority = *SpiderTips::find("sitemap-priority");
    // The second group is listed with no pages, to show that an issue's presence in the list does
    // not make an offer by itself.
    const std::vector<IssueGroup> groups{{"Possible soft 404", "warning", "Content", 1234},
                                         {"Missing H1", "warning", "Content", 0}};
    const auto issue = SpiderTipCard::offer(soft, true, false, groups, "shop.example", false);
    ASSERT_TRUE(issue);
    EXPECT_EQ(issue->label, "1,234 on shop.example");
    EXPECT_EQ(issue->tooltip, "Show the pages with “Possible soft 404” in this crawl");
    EXPECT_EQ(issue->issue, "Possible soft 404");
    // From here each call that must give nothing differs in a tip or a flag from one that gives an
    // offer. The last flag is true in three of them, so it cannot bring about an offer on its own.
    EXPECT_FALSE(SpiderTipCard::offer(*SpiderTips::find("headings"), true, false, groups, "shop.example", true));
    EXPECT_FALSE(SpiderTipCard::offer(soft, true, true, groups, "shop.example", true));
    EXPECT_FALSE(SpiderTipCard::offer(soft, false, false, groups, "shop.example", true));
    // This tip leads to a screen and not to an issue, and the last flag decides it: false gives no
    // offer, true gives the one below. The issue offer above came with the same flag false.
    EXPECT_FALSE(SpiderTipCard::offer(priority, true, false, groups, "shop.example", false));
    const auto screen = SpiderTipCard::offer(priority, true, false, groups, "shop.example", true);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->label, "Check shop.example");
    EXPECT_EQ(screen->route, Route(Route::Screen::sitemaps));
    QLocale::setDefault(QLocale::c());
}

TEST_F(ScreensWithModelTest, LiveScreenWithoutACrawl)
{
    test::ShellModel shell;
    LiveCrawlView view(shell.model());
    test::showOffscreen(view);
    EXPECT_EQ(view.capsule().pill().look().label, "Ready");
    EXPECT_EQ(view.capsule().clock(), "0:00");
    EXPECT_FALSE(view.pauseButton()->isVisibleTo(&view));
    EXPECT_FALSE(view.stopButton()->isVisibleTo(&view));
    // The order counts as well as the set, since the vectors are compared element by element.
    EXPECT_EQ(view.railCards(),
              (std::vector<LiveLayout::Card>{LiveLayout::Card::progress, LiveLayout::Card::speed,
                                             LiveLayout::Card::basicNumbers, LiveLayout::Card::foundSoFar}));
    EXPECT_FALSE(view.showsNotes());
}

TEST_F(ScreensWithModelTest, SpaceGoesToTheFocusedControlBeforeItPauses)
{
    test::ShellModel shell;
    startCrawl(shell, "shop.example");
    LiveCrawlView view(shell.model());
    view.resize(1280, 860);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    auto* toggle = view.findChild<DetailToggle*>();
    ASSERT_NE(toggle, nullptr);

    // The Essentials/Advanced switch reached with Tab takes Space for itself.
    toggle->setFocus(Qt::TabFocusReason);
    // The key goes to the switch itself. Were it passed on to the screen as well, one press would
    // change the detail and also pause the crawl.
    QTest::keyClick(toggle, Qt::Key_Space);
    shell.settle();
    EXPECT_EQ(shell.model().detail(), Detail::advanced);
    EXPECT_EQ(shell.model().session()->state, CrawlState::running);
    // The state alone could still read running while a pause is on its way, so the runner's calls
    // are searched too.
    const auto calls = shell.runner().calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "pause"), 0);

    // With nothing that uses Space in focus, Space pauses.
    toggle->clearFocus();
    view.setFocus(Qt::OtherFocusReason);
    // The screen itself holds the focus now, so the same key reaches its own handling and pauses
    // the crawl.
    QTest::keyClick(&view, Qt::Key_Space);
    ASSERT_TRUE(test::waitUntil([&] { return shell.model().session()->state == CrawlState::paused; }));
}

TEST_F(ScreensWithModelTest, LiveScreenFollowsTheCrawlThroughItsStates)
{
    test::ShellModel shell;
    startCrawl(shell, "shop.example");
    LiveCrawlView view(shell.model());
    showLive(view);
    EXPECT_EQ(view.capsule().pill().look().label, "Crawling");
    EXPECT_EQ(view.pauseButton()->face().title, "Pause");
    EXPECT_TRUE(view.stopButton()->isVisibleTo(&view));
    EXPECT_TRUE(view.showsNotes());
    EXPECT_TRUE(view.notes().saidText().startsWith("I’ll share what I notice about shop.example"));
    // The log exists in the basic detail too but is hidden, so it is asked for its visibility and
    // not for its presence.
    EXPECT_FALSE(view.requestLog()->isVisibleTo(&view));
    EXPECT_EQ(view.railWidth(), 300);

    shell.model().setDetail(Detail::advanced);
    view.refresh();
    EXPECT_TRUE(view.requestLog()->isVisibleTo(&view));
    // The advanced detail widens the rail from 300 to 316, and the layout test further down relies
    // on both widths.
    EXPECT_EQ(view.railWidth(), 316);
    EXPECT_NE(view.queueCard(), nullptr);

    view.pauseButton()->click();
    // The click asks for the pause and the title follows the session, so the view is refreshed
    // until the new state shows.
    ASSERT_TRUE(test::waitUntil([&] {
        view.refresh();
        return view.pauseButton()->face().title == "Resume";
    }));
    EXPECT_EQ(view.capsule().pill().look().label, "Paused");

    // The event carries the session's id to say which crawl it is about. It comes while the crawl
    // is paused, and the finishing state takes over from that.
    shell.runner().send(CrawlEvent::finishing(shell.model().session()->id, CrawlFinishingPhase::checkingPages()));
    ASSERT_TRUE(test::waitUntil([&] {
        view.refresh();
        return view.finishingCard() != nullptr;
    }));
    EXPECT_EQ(view.capsule().pill().look().label, "Finishing crawl");
    // The detail is still advanced, so it is the finishing phase that takes the queue card away.
    EXPECT_EQ(view.queueCard(), nullptr);
    EXPECT_FALSE(view.showsNotes());

    shell.runner().end(CrawlState::completed);
    ASSERT_TRUE(handedOff(view));
    EXPECT_EQ(view.handoff()->titleText(), "Crawl complete");
    EXPECT_FALSE(view.pauseButton()->isVisibleTo(&view));
    EXPECT_FALSE(view.stopButton()->isVisibleTo(&view));
    EXPECT_EQ(view.capsule().dotColor(), Studio::ok);
}

// A stopped crawl's cards keep the rail's width: the hand-off's two buttons go one under the
// other rather than widen every card of the rail to the window's edge.
TEST_F(ScreensWithModelTest, TheRailKeepsItsWidthWhenACrawlIsStopped)
{
    test::ShellModel shell;
    startCrawl(shell, "shop.example");
    LiveCrawlView view(shell.model());
    showLive(view);
    // Measured while the crawl runs, to show that the cards fill the rail before the hand-off
    // joins them.
    const int running = view.progressCard()->width();
    EXPECT_EQ(running, view.railWidth());
    shell.runner().end(CrawlState::stopped);
    ASSERT_TRUE(handedOff(view));
    // The rail has a width for each detail, so the hand-off has to fit both, the narrower one
    // being the harder.
    for (const Detail detail : {Detail::basic, Detail::advanced}) {
        shell.model().setDetail(detail);
        view.refresh();
        // Layouts are recomputed through posted events. Without this the widths below could be
        // those from before the change.
        QApplication::processEvents();
        SCOPED_TRACE(detail == Detail::basic ? "basic" : "advanced");
        // Fetched again in each pass, after the refresh, so that the checks never use a card from
        // an earlier pass.
        Handoff& card = *view.handoff();
        EXPECT_EQ(card.firstButton()->face().title, "Resume crawl");
        EXPECT_EQ(card.width(), view.railWidth());
        // The card can be laid out in the rail without widening it, its buttons whole.
        EXPECT_LE(card.minimumSizeHint().width(), view.railWidth());
        for (StudioButton* button : {card.firstButton(), card.secondButton()}) {
            // A button narrower than its size hint would cut its title. The next check maps its
            // right edge into the card's coordinates, since a button can be wide enough and still
            // stick out.
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->face().title.toStdString();
            EXPECT_LE(button->mapTo(&card, QPoint(button->width(), 0)).x(), card.width());
        }
    }
}

// A crawl that failed after its pages answered stays on its screen and says why there: only a
// crawl that reached nothing sends the user back to the new-crawl screen's problem box.
TEST_F(ScreensWithModelTest, ACrawlThatFailedAfterItsPagesAnsweredSaysWhyOnItsOwnScreen)
{
    test::ShellModel shell;
    startCrawl(shell, "shop.example");
    LiveCrawlView view(shell.model());
    showLive(view);
    const std::string why = "The disk is full (database or disk is full)";
    // The callback writes the reason into the session as part of ending it, so the view meets the
    // failed state and its text together.
    shell.runner().end(CrawlState::failed, [&](CrawlSession& session) { session.failure = why; });
    ASSERT_TRUE(handedOff(view));
    // Settled and refreshed once more, so that a late move to the new-crawl screen would have
    // happened before the route is checked.
    shell.settle();
    view.refresh();
    EXPECT_EQ(view.handoff()->failureText(), QString::fromStdString(why));
    EXPECT_EQ(shell.model().problem(), std::nullopt);
    EXPECT_EQ(shell.model().route(), Route(Route::Screen::live));
    // A new-crawl screen built on the same model shows no box either, so the failure is told in
    // one place.
    NewCrawlView newCrawl(shell.model());
    EXPECT_EQ(newCrawl.problemBox(), nullptr);
}

} // namespace
} // namespace talvix
