/*
 * Plays the update engine against an UpdateDriver and checks what the driver shows and answers.
 * Each call on the driver is a report from the engine; the driver turns it into a phase of its
 * flow and shows or hides its window to suit. The user's choices go the other way, through the
 * flow or the window's close button, and reach the engine through the callback that came with the
 * report. The driver keeps the release from the last update found, and the download, extraction
 * and install reports depend on it, so updateFound has to come first.
 */
#include "TalvixApp/Studio/StudioTesting.h"

#include "TalvixApp/Screens/Updates/UpdateDriver.h"
#include "TalvixApp/Screens/Updates/UpdateView.h"

#include <QCloseEvent>

namespace talvix {
namespace {

using namespace UpdatePhases;

// Stands in for the engine: every answer the driver gives is written down.
struct RecordingEngine {
    // Holds the answers in the order they were given, so a test can check both their number and
    // their sequence. Tests that look at one step alone clear it first.
    std::vector<std::string> answers;

    std::function<void(UpdateChoice)> reply()
    {
        return [this](UpdateChoice choice) {
            // Whatever is neither install nor skip is written down as a dismissal.
            answers.push_back(choice == UpdateChoice::install ? "install"
                              : choice == UpdateChoice::skip  ? "skip"
                                                              : "dismiss");
        };
    }
    // Makes a callback without arguments that writes down the given word. The word is copied into
    // the callback, which may run long after this call has returned.
    std::function<void()> say(std::string what)
    {
        return [this, what] { answers.push_back(what); };
    }
};

// An update with version, notes and a download of 1000 bytes. Empty notes stand for an item whose
// notes have to be fetched separately.
UpdateItem item(std::string notes = "<li>one</li>")
{
    UpdateItem found;
    found.displayVersion = "1.4";
    found.notes = std::move(notes);
    found.enclosure = UpdateEnclosure{"https://k.example/a.tar.gz", 1000, "", std::string(64, 's')};
    return found;
}

class UpdateDriverTest : public test::StudioTest {
protected:
    std::vector<QUrl> opened;
    // Links are written down instead of being opened, so no browser starts during a test.
    UpdateDriver driver{[this](const QUrl& url) { opened.push_back(url); }};
    RecordingEngine engine;

    // The driver has no window until there is something to show, so the pointer is checked before
    // it is used. closeWindow makes no such check and needs a window to exist.
    bool shown() const { return driver.window() && driver.window()->isVisible(); }
    void closeWindow() { driver.window()->close(); }
};

TEST_F(UpdateDriverTest, EachReportBecomesAPhase)
{
    driver.permissionRequested([this](UpdatePermission permission) {
        // Only checks switched on with the system profile kept back gives the expected word; any
        // other mix is written down as a question mark. The driver answers this by itself, without
        // a window.
        engine.answers.push_back(permission.automaticChecks && !permission.sendSystemProfile ? "checks on" : "?");
    });
    EXPECT_EQ(engine.answers, std::vector<std::string>{"checks on"});
    EXPECT_FALSE(driver.window());

    struct Step {
        const char* name;
        std::function<void()> report;
        UpdatePhase phase;
        bool shown;
    };
    const UpdateRelease release = UpdateRelease::of(item());
    // The steps run on one driver and build on each other, so their order matters. A length of 0
    // leaves the total unknown, and the received bytes add up: 300, then 300 + 700 = 1000.
    const Step steps[] = {
        {"check started", [&] { driver.checkStarted(engine.say("cancel")); }, Checking{}, true},
        {"found", [&] { driver.updateFound(item(), UpdateStage::notDownloaded, engine.reply()); },
         Found{release, false}, true},
        {"download started", [&] { driver.downloadStarted(engine.say("cancel")); },
         Downloading{release, 0, std::nullopt}, true},
        {"expected length 0", [&] { driver.expectedLength(0); }, Downloading{release, 0, std::nullopt}, true},
        {"expected length", [&] { driver.expectedLength(1000); }, Downloading{release, 0, 1000}, true},
        {"data", [&] { driver.dataReceived(300); }, Downloading{release, 300, 1000}, true},
        {"more data", [&] { driver.dataReceived(700); }, Downloading{release, 1000, 1000}, true},
        {"extraction started", [&] { driver.extractionStarted(); }, Extracting{release, 0}, true},
        {"extraction progress", [&] { driver.extractionProgress(0.5); }, Extracting{release, 0.5}, true},
        {"ready", [&] { driver.readyToInstall(engine.reply()); }, Ready{release}, true},
        {"installing", [&] { driver.installing(false, [] {}); }, Installing{release}, true},
    };
    for (const Step& step : steps) {
        step.report();
        EXPECT_EQ(driver.flow().phase(), step.phase) << step.name;
        EXPECT_EQ(shown(), step.shown) << step.name;
    }
    EXPECT_EQ(driver.window()->windowTitle(), "Software Update");
    // Closing while it installs does nothing.
    closeWindow();
    // The list is unchanged since the permission answer: the reports alone answered nothing for
    // the user, and closing the window in this phase sent nothing either.
    EXPECT_EQ(engine.answers, std::vector<std::string>{"checks on"});
    driver.installedAndRelaunched(true, engine.say("acknowledged"));
    EXPECT_FALSE(shown());
    EXPECT_EQ(engine.answers.back(), "acknowledged");
}

TEST_F(UpdateDriverTest, ChoicesReachTheEngineOnceAndOnlyInstallKeepsTheWindow)
{
    driver.updateFound(item(), UpdateStage::notDownloaded, engine.reply());
    driver.flow().choose(UpdateChoice::install);
    // The second choice must not reach the engine, as the reply has already been used.
    driver.flow().choose(UpdateChoice::install);
    EXPECT_EQ(engine.answers, std::vector<std::string>{"install"});
    EXPECT_TRUE(shown());

    for (const UpdateChoice choice : {UpdateChoice::skip, UpdateChoice::dismiss}) {
        engine.answers.clear();
        driver.updateFound(item(), UpdateStage::downloaded, engine.reply());
        // std::get throws if the flow is in another phase, so this line also checks that the
        // update was offered again after the earlier choice.
        EXPECT_EQ(std::get<Found>(driver.flow().phase()).downloaded, true);
        driver.flow().choose(choice);
        EXPECT_FALSE(shown());
        EXPECT_EQ(engine.answers.size(), 1u);
    }
}

TEST_F(UpdateDriverTest, TheCloseButtonAnswersWhatThePhaseAsks)
{
    struct Case {
        const char* name;
        std::function<void()> report;
        std::vector<std::string> answers;
    };
    // Where a phase needs a release, updateFound comes first with a reply that does nothing, so
    // only the callback under test can write an answer. Extracting offers nothing to cancel, hence
    // its empty list.
    const Case cases[] = {
        {"checking", [&] { driver.checkStarted(engine.say("cancel")); }, {"cancel"}},
        {"found", [&] { driver.updateFound(item(), UpdateStage::notDownloaded, engine.reply()); }, {"dismiss"}},
        {"up to date", [&] { driver.noUpdateFound("", engine.say("acknowledge")); }, {"acknowledge"}},
        {"failed", [&] { driver.updaterError("No network.", engine.say("acknowledge")); }, {"acknowledge"}},
        {"downloading",
         [&] {
             driver.updateFound(item(), UpdateStage::notDownloaded, [](UpdateChoice) {});
             driver.downloadStarted(engine.say("cancel"));
         },
         {"cancel"}},
        {"extracting",
         [&] {
             driver.updateFound(item(), UpdateStage::notDownloaded, [](UpdateChoice) {});
             driver.extractionStarted();
         },
         {}},
        {"ready",
         [&] {
             driver.updateFound(item(), UpdateStage::notDownloaded, [](UpdateChoice) {});
             driver.readyToInstall(engine.reply());
         },
         {"dismiss"}},
    };
    for (const Case& c : cases) {
        engine.answers.clear();
        c.report();
        ASSERT_TRUE(shown()) << c.name;
        closeWindow();
        closeWindow(); // a second close does nothing more
        EXPECT_EQ(engine.answers, c.answers) << c.name;
    }
    // Buttons: cancel and acknowledge hide the window around the engine's answer.
    driver.updaterError("No network.", engine.say("acknowledge"));
    EXPECT_EQ(std::get<Failed>(driver.flow().phase()).text, "No network.");
    driver.flow().acknowledge();
    EXPECT_FALSE(shown());
    driver.checkStarted(engine.say("cancel"));
    driver.flow().cancel();
    EXPECT_FALSE(shown());
    EXPECT_EQ(engine.answers.back(), "cancel");
}

// An item that is information only has nothing to install. With a web link the driver opens the
// page, dismisses the update at the engine and shows no window.
TEST_F(UpdateDriverTest, InformationOnlyItemsOpenOnlyWebPages)
{
    UpdateItem info = item();
    info.informationOnly = true;
    info.infoLink = "https://kelmar.example/news";
    driver.updateFound(info, UpdateStage::notDownloaded, engine.reply());
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl("https://kelmar.example/news")});
    EXPECT_EQ(engine.answers, std::vector<std::string>{"dismiss"});
    EXPECT_FALSE(driver.window());

    // Links with other schemes are not opened, so the count stays at the one page from before. The
    // item is then offered in the window instead.
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd"}) {
        info.infoLink = link;
        driver.updateFound(info, UpdateStage::notDownloaded, engine.reply());
        EXPECT_EQ(opened.size(), 1u) << link;
        EXPECT_TRUE(shown()) << link; // offered like any other update
    }
    info.infoLink.reset();
    driver.updateFound(info, UpdateStage::notDownloaded, engine.reply());
    EXPECT_TRUE(std::holds_alternative<Found>(driver.flow().phase()));
}

// No update was found first, so the driver has no release to show. It answers with a dismissal at
// once instead of opening a window.
TEST_F(UpdateDriverTest, ReadyWithoutAReleaseWaitsForTheQuit)
{
    driver.readyToInstall(engine.reply());
    EXPECT_EQ(engine.answers, std::vector<std::string>{"dismiss"});
    EXPECT_FALSE(driver.window());
    // Download reports without a release change nothing.
    driver.downloadStarted(engine.say("cancel"));
    driver.dataReceived(10);
    driver.extractionStarted();
    driver.installing(false, [] {});
    EXPECT_FALSE(driver.window());
}

TEST_F(UpdateDriverTest, BuildsReleasesAndTakesDownloadedNotes)
{
    UpdateItem markdown = item("<b>kept</b>");
    markdown.notesFormat = "markdown";
    // A length of 0 counts as unknown, so the release has no size rather than a size of zero.
    markdown.enclosure->length = 0;
    driver.updateFound(markdown, UpdateStage::notDownloaded, engine.reply());
    // Markdown notes keep their tags as written, whereas the HTML list item fetched further down
    // is turned into plain text.
    EXPECT_EQ(driver.release()->notes, "<b>kept</b>");
    EXPECT_FALSE(driver.release()->size);
    driver.releaseNotesDownloaded({"ignored", std::nullopt}); // the item's own notes win
    EXPECT_EQ(driver.release()->notes, "<b>kept</b>");

    driver.updateFound(item(""), UpdateStage::notDownloaded, engine.reply());
    // A lone E9 byte at the end is not valid UTF-8, so the notes stay empty. The bad download does
    // not block a later one: the next call still fills them in.
    driver.releaseNotesDownloaded({"caf\xE9", std::string("text/plain")}); // not UTF-8
    EXPECT_EQ(driver.release()->notes, "");
    driver.releaseNotesDownloaded({"<li>fetched</li>", std::string("text/plain")});
    EXPECT_EQ(std::get<Found>(driver.flow().phase()).release.notes, "\n- fetched");

    driver.updateFound(item(""), UpdateStage::notDownloaded, engine.reply());
    driver.downloadStarted([] {});
    // Once the download has begun, late notes go into the driver's release only. The phase keeps
    // the copy it was given at the start, so the two differ here.
    driver.releaseNotesDownloaded({"late notes", std::nullopt});
    EXPECT_EQ(driver.release()->notes, "late notes");
    EXPECT_EQ(std::get<Downloading>(driver.flow().phase()).release.notes, "");

    driver.dismissInstallation();
    EXPECT_FALSE(driver.release());
    EXPECT_FALSE(shown());
    // Dismissing forgets the release and hides the window but leaves the flow in its last phase,
    // so the phase alone does not tell whether an update is still under way.
    EXPECT_TRUE(std::holds_alternative<Downloading>(driver.flow().phase()));
}

TEST_F(UpdateDriverTest, BringsAVisibleWindowIntoFocusOnly)
{
    driver.bringIntoFocus(); // no window: nothing
    EXPECT_FALSE(driver.window());
    driver.noUpdateFound("", [] {});
    driver.bringIntoFocus();
    EXPECT_TRUE(shown());
    driver.flow().acknowledge();
    // The window was hidden by the acknowledgement. A request for focus must not bring it back,
    // since there is nothing left to answer.
    driver.bringIntoFocus();
    EXPECT_FALSE(shown());
}

} // namespace
} // namespace talvix
