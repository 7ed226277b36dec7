/*
 * Tests the update window from its state to its pixels. UpdateFlow holds the current phase and the
 * handlers; UpdateView shows that phase as a title, buttons, a progress bar, a badge and release
 * notes. The tests move the flow with setPhase and read what the view then shows, or click and
 * press keys and look at which handler ran. Pictures of the phases in both looks go to the output
 * folder.
 */
#include "TalvixApp/Studio/StudioTesting.h"

#include "TalvixApp/Screens/Updates/ReleaseNotes.h"
#include "TalvixApp/Screens/Updates/UpdateBadge.h"
#include "TalvixApp/Screens/Updates/UpdateFlow.h"
#include "TalvixApp/Screens/Updates/UpdateProgress.h"
#include "TalvixApp/Screens/Updates/UpdateView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"

#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

namespace talvix {
namespace {

using namespace UpdatePhases;

// The environment variable wins over the folder compiled in. qgetenv gives an empty array for an
// unset variable, so one that is set but empty falls back too.
QString outputDirectory()
{
    const QByteArray fromEnvironment = qgetenv("TALVIX_TEST_OUTPUT_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(TALVIX_TEST_OUTPUT_DIR) : QString::fromLocal8Bit(fromEnvironment);
}

// Noon UTC, so time zones from 12 hours behind to just under 12 ahead agree on the calendar day.
const Date june3 = Date::fromUnixSeconds(1748952000);
const std::string sampleNotes =
    "## What’s new\n"
    "- The site map draws **twice as fast** on large crawls\n"
    "- Exports keep *every* column, including `hreflang`\n"
    "### Fixes\n"
    "A crawl paused overnight resumes where it stopped. See [the notes](https://kelmar.example/notes).";

UpdateRelease release(bool critical = false, std::string notes = sampleNotes)
{
    return UpdateRelease{"1.4", june3, std::move(notes), 21'400'000, critical};
}

// Pins the default locale so that expected texts don't vary with the machine. The base class is
// set up first and torn down last, so the locale is back before it cleans up.
class UpdateWindowTest : public test::StudioTest {
protected:
    void SetUp() override
    {
        test::StudioTest::SetUp();
        // A default-constructed QLocale copies the current default, so this has to come before
        // setDefault.
        previous_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        QLocale::setDefault(previous_);
        test::StudioTest::TearDown();
    }
    QLocale previous_;
};

QStringList titles(const UpdateView& view)
{
    QStringList result;
    for (StudioButton* button : view.buttons())
        result << button->text();
    return result;
}

TEST_F(UpdateWindowTest, FlowTellsObserversOnlyOfRealChanges)
{
    UpdateFlow flow;
    EXPECT_TRUE(std::holds_alternative<Checking>(flow.phase()));
    flow.choose(UpdateChoice::install); // a new flow's operations do nothing
    flow.cancel();
    flow.acknowledge();
    QSignalSpy spy(&flow, &UpdateFlow::phaseChanged);
    flow.setPhase(Checking{});
    EXPECT_EQ(spy.count(), 0);
    flow.setPhase(Downloading{release(), 10, 100});
    // release() builds a new object at each call, so phases are compared by value: 10 of 100 twice
    // gives one signal, and 11 of 100 the second.
    flow.setPhase(Downloading{release(), 10, 100});
    EXPECT_EQ(spy.count(), 1);
    flow.setPhase(Downloading{release(), 11, 100});
    EXPECT_EQ(spy.count(), 2);
    flow.setPhase(Found{release(false, ""), false});
    flow.setPhase(Found{release(false, "notes arrived"), false});
    EXPECT_EQ(spy.count(), 4);

    std::vector<UpdateChoice> chosen;
    // The handler swaps itself out while it runs, so the flow must cope with losing the function
    // it is calling. The second choose reaches the empty replacement, which is why skip is
    // recorded once.
    flow.setChoose([&](UpdateChoice choice) {
        chosen.push_back(choice);
        flow.setChoose([](UpdateChoice) {}); // replaces itself while running
    });
    flow.choose(UpdateChoice::skip);
    flow.choose(UpdateChoice::skip);
    EXPECT_EQ(chosen, std::vector<UpdateChoice>{UpdateChoice::skip});
}

TEST_F(UpdateWindowTest, EveryPhaseHasItsTitleAndButtons)
{
    struct Case {
        const char* name;
        UpdatePhase phase;
        const char* title;
        QStringList buttons;
    };
    // The button lists are compared in order. A critical release that is already downloaded offers
    // no skip, and the two phases with an empty list can't be cancelled from the window.
    const Case cases[] = {
        {"checking", Checking{}, "Checking for updates…", {"Cancel"}},
        {"up-to-date", UpToDate{}, "You’re up to date", {"OK"}},
        {"found", Found{release(), false}, "Kelmar 1.4 is here", {"Skip This Version", "Later", "Install Update"}},
        {"found-critical-downloaded",
         Found{release(true), true},
         "An important update is ready",
         {"Later", "Install and Restart"}},
        {"downloading", Downloading{release(), 8'300'000, 21'400'000}, "Downloading Kelmar 1.4", {"Cancel"}},
        {"downloading-unknown-length",
         Downloading{release(), 4'000, std::nullopt},
         "Downloading Kelmar 1.4",
         {"Cancel"}},
        {"extracting", Extracting{release(), 0.4}, "Preparing Kelmar 1.4", {}},
        {"ready", Ready{release()}, "Kelmar 1.4 is ready to install", {"Install When I Quit", "Restart Now"}},
        {"installing", Installing{release()}, "Installing Kelmar 1.4…", {}},
        {"failed",
         Failed{"The update’s signature doesn’t match. It was not installed."},
         "The update didn’t go through",
         {"OK"}},
    };
    QDir().mkpath(outputDirectory());
    for (const Case& c : cases) {
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            Theme::instance().setForcedAppearance(appearance);
            UpdateFlow flow;
            // Set before the view exists, so the view has to build itself from the phase it finds,
            // without a phaseChanged signal.
            flow.setPhase(c.phase);
            UpdateView view(flow);
            test::showOffscreen(view);
            EXPECT_EQ(view.title(), QString::fromUtf8(c.title)) << c.name;
            EXPECT_EQ(titles(view), c.buttons) << c.name;
            EXPECT_EQ(view.width(), 540) << c.name;
            const QImage picture = test::grabbed(view);
            // The mask drops the alpha byte, so only red, green and blue are compared. A pixel
            // this near the corner lies on the bare background.
            EXPECT_EQ(picture.pixelColor(2, 2).rgb() & 0xFFFFFF, Studio::bg.resolve(appearance).rgb() & 0xFFFFFF);
            const QString name =
                QStringLiteral("update-window-%1-%2.png")
                    .arg(QString::fromUtf8(c.name),
                         appearance == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light"));
            EXPECT_TRUE(picture.save(QDir(outputDirectory()).filePath(name)));
        }
    }
}

// One view lives through all the phases here, so this covers the change from one layout to the
// next, unlike the views built afresh for each phase above.
TEST_F(UpdateWindowTest, LaysOutEachPhaseAsTheWindowShowsIt)
{
    UpdateFlow flow;
    UpdateView view(flow);
    test::showOffscreen(view);
    // Checking: Cancel at the leading edge, under an indeterminate bar.
    ASSERT_TRUE(view.progress());
    EXPECT_FALSE(view.progress()->fraction());
    EXPECT_EQ(view.button("Cancel")->mapTo(&view, QPoint()).x(), 28);

    flow.setPhase(Found{UpdateRelease{"1.4", std::nullopt, "", std::nullopt, false}, false});
    QApplication::processEvents();
    {
        // The window follows the new content's height.
        UpdateFlow fresh;
        // A second view built straight from the same phase supplies the expected height. The first
        // view must reach it after growing from Checking, with no fixed number that would depend
        // on fonts.
        fresh.setPhase(flow.phase());
        UpdateView built(fresh);
        test::showOffscreen(built);
        EXPECT_EQ(view.height(), built.height());
        EXPECT_GT(view.height(), 400);
    }
    EXPECT_EQ(view.subtitle(), "You have development build.");
    EXPECT_GT(view.button("Install Update")->mapTo(&view, QPoint()).x(), 300);
    const auto boxes = view.findChildren<QScrollArea*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->parentWidget()->height(), 230);
    EXPECT_TRUE(view.findChild<QLabel*>() && view.findChild<ReleaseNotes*>()->blockLabels().size() == 1);
    EXPECT_EQ(view.findChild<ReleaseNotes*>()->blockLabels()[0]->text().contains("This release has no notes."), true);

    flow.setPhase(Downloading{release(), 0, 5'000});
    QApplication::processEvents();
    // A KB is 1000 bytes here: 5,000 bytes read as 5 KB.
    EXPECT_EQ(view.progress()->caption(), "0 bytes of 5 KB");
    // With nothing received the fill is still 6 wide, so the bar doesn't look empty.
    EXPECT_EQ(view.progress()->fillWidth(), 6);
    // Read after the switch to Downloading, which may itself rebuild; from here a new byte count
    // alone must leave the number as it is.
    const int builds = view.builds();
    flow.setPhase(Downloading{release(), 5'000, 5'000});
    EXPECT_EQ(view.builds(), builds); // progress moves the bar without rebuilding
    EXPECT_EQ(view.progress()->fillWidth(), view.progress()->width());

    // A fraction above 1 fills the bar and no more: 1.7 must not draw past its end.
    flow.setPhase(Extracting{release(), 1.7});
    EXPECT_EQ(view.progress()->caption(), "Checking the update’s signature and unpacking it");
    EXPECT_EQ(view.progress()->fillWidth(), view.progress()->width());
    EXPECT_FALSE(view.badge()->spinning());
    flow.setPhase(Installing{release()});
    EXPECT_TRUE(view.badge()->spinning());
    EXPECT_TRUE(view.buttons().isEmpty());
}

TEST_F(UpdateWindowTest, ButtonsAndKeysCallTheFlowsOperationOfTheMoment)
{
    UpdateFlow flow;
    std::vector<std::string> calls;
    // Records the enum's number. By the clicks below, skip is 0, install is 1 and later is 2.
    flow.setChoose([&](UpdateChoice choice) { calls.push_back("choose " + std::to_string(int(choice))); });
    flow.setCancel([&] { calls.push_back("cancel"); });
    flow.setAcknowledge([&] { calls.push_back("acknowledge"); });
    UpdateView view(flow);
    test::showOffscreen(view);
    QApplication::setActiveWindow(&view); // shortcuts reach only the active window

    QTest::mouseClick(view.button("Cancel"), Qt::LeftButton);
    flow.setPhase(Found{release(), false});
    QTest::mouseClick(view.button("Skip This Version"), Qt::LeftButton);
    QTest::mouseClick(view.button("Later"), Qt::LeftButton);
    QTest::mouseClick(view.button("Install Update"), Qt::LeftButton);
    flow.setPhase(Failed{"x"});
    QTest::mouseClick(view.button("OK"), Qt::LeftButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "choose 0", "choose 2", "choose 1", "acknowledge"}));

    calls.clear();
    flow.setPhase(Ready{release()});
    flow.setRestartAllowed(false);
    EXPECT_FALSE(view.button("Restart Now")->isEnabled());
    EXPECT_EQ(view.button("Restart Now")->toolTip(),
              "Stop or finish the crawl first; the update also installs when you quit Kelmar.");
    // Return stands for Restart Now, so while that button is disabled the key must do nothing.
    // Once restarting is allowed, the same key sends choice 1.
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_TRUE(calls.empty());
    // Escape still works while restarting is barred, and sends the same choice 2 as Later.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(calls, std::vector<std::string>{"choose 2"});
    flow.setRestartAllowed(true);
    EXPECT_TRUE(view.button("Restart Now")->isEnabled());
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(calls, (std::vector<std::string>{"choose 2", "choose 1"}));
}

TEST_F(UpdateWindowTest, ReleaseNotesEscapeTheirTextAndOpenOnlyWebLinks)
{
    const QColor link("#c43a50");
    EXPECT_EQ(ReleaseNotes::richText("a <script>alert(1)</script> & b", link),
              "<span style=\"white-space:pre-wrap\">a &lt;script&gt;alert(1)&lt;/script&gt; &amp; b</span>");
    // The address ends at the first closing parenthesis, so it reads "javascript:alert(1". That
    // scheme gets no link: the label x stays as plain text, followed by the parenthesis left over.
    EXPECT_EQ(ReleaseNotes::richText("[x](javascript:alert(1))", link),
              "<span style=\"white-space:pre-wrap\">x)</span>");
    // Inside href the ampersand and the quotes are escaped, so a quote in an address can't end the
    // attribute early.
    EXPECT_EQ(ReleaseNotes::richText("[x](https://k.example/?a=1&b=\"2\")", link),
              "<span style=\"white-space:pre-wrap\"><a href=\"https://k.example/?a=1&amp;b=&quot;2&quot;\" "
              "style=\"color:#c43a50\">x</a></span>");
    EXPECT_EQ(ReleaseNotes::richText("*em* **strong**", link),
              "<span style=\"white-space:pre-wrap\"><i>em</i> <b>strong</b></span>");

    ReleaseNotes notes(QStringLiteral("First paragraph\n### Added\n- one"));
    notes.setFixedWidth(400);
    test::showOffscreen(notes);
    const auto labels = notes.blockLabels();
    ASSERT_EQ(labels.size(), 3);
    // 7 points between blocks plus 8 above a heading that is not the first block.
    EXPECT_EQ(labels[1]->geometry().top() - labels[0]->geometry().bottom() - 1, 15);
    // QRect's bottom() is top + height - 1, so the further 1 taken off gives the true gap between
    // the blocks.
    EXPECT_EQ(labels[2]->geometry().top() - labels[1]->geometry().bottom() - 1, 7);
    ReleaseNotes spaces(QStringLiteral("   "));
    // Notes made of spaces still give one block, but not the sentence for missing notes.
    ASSERT_EQ(spaces.blockLabels().size(), 1);
    EXPECT_FALSE(spaces.blockLabels()[0]->text().contains("no notes"));
}

} // namespace
} // namespace talvix
