/*
 * Tests when the app offers updates and how Updates starts its engine. The fixture lays out an
 * install in a temporary folder and setup() describes it to Updates; a test then calls start() and
 * looks at the engine, the driver's window, the menu command and the settings section. Environment
 * variables are shared by the whole process, so ScopedVariable changes them for a scope and puts
 * them back. Whether a check can be made is known only after the event loop has run, so tests that
 * need it wait.
 */
#include "TalvixApp/Studio/StudioTesting.h"

#include "Support/TempDir.h"
#include "Support/UpdateFixtures.h"
#include "TalvixApp/Screens/Common/SwitchToggle.h"
#include "TalvixApp/Screens/Updates/CheckForUpdatesButton.h"
#include "TalvixApp/Screens/Updates/UpdateSettings.h"
#include "TalvixApp/Screens/Updates/UpdateView.h"
#include "TalvixApp/Screens/Updates/Updates.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"

#include <QDir>
#include <QMenu>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>

namespace talvix {
namespace {

namespace fs = std::filesystem;

// Has a twin of the same name in the update window's tests; the anonymous namespaces keep the two
// apart when they are linked together.
QString outputDirectory()
{
    const QByteArray fromEnvironment = qgetenv("TALVIX_TEST_OUTPUT_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(TALVIX_TEST_OUTPUT_DIR) : QString::fromLocal8Bit(fromEnvironment);
}

// Sets or unsets an environment variable for the life of the object.
class ScopedVariable {
public:
    // Keeps the name as a bare pointer, so pass a string literal or something else that outlives
    // the object.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name)
    {
        // Copied into a string at once, because setenv and unsetenv may invalidate what getenv
        // points to. A variable that was unset leaves previous_ without a value, which the
        // destructor turns into unsetenv and not into an empty variable.
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Nested objects for one variable are destroyed in reverse order, so each brings back the
    // value the one outside it had set.
    ~ScopedVariable()
    {
        if (previous_)
            ::setenv(name_, previous_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// A per-user install of build 212 in a temporary folder, and a service whose program runs from it.
class UpdatesTest : public test::StudioTest {
public:
    // Describes the fixture's install to Updates. The lambdas hold this and read tour and program
    // when they are called, so a later change to either is seen, and the fixture must outlive the
    // Updates made from it.
    UpdatesSetup setup(std::optional<std::string> publicKey = std::nullopt)
    {
        UpdatesSetup made;
        // Without an argument the test's own signing key is used. An empty string is a value, so
        // it passes through and stands for a build with no key.
        made.publicKey = publicKey.value_or(key.publicKeyBase64());
        made.feedAddress = "https://kelmar.example/feed.xml";
        made.tourEnabled = [this] { return tour; };
        made.program = [this] { return program; };
        made.preferencesFile = QString::fromStdString((folder.path() / "config/Kelmar/updates.json").string());
        // Does nothing, so an update that asks the app to quit can't end the test run.
        made.quit = [] {};
        return made;
    }

    void SetUp() override
    {
        test::StudioTest::SetUp();
        test::makeInstall(root, "212");
    }

    test::TempDir folder;
    // The members are initialised in the order they are declared: root needs folder, and program
    // needs root. Keep them in this order.
    fs::path root = folder.path() / "kelmar";
    fs::path program = root / "versions/212/bin/kelmar";
    bool tour = false;
    test::TestSigningKey key;
    // Checks in these tests go to a loopback port where nothing listens.
    ScopedVariable feed{"KELMAR_UPDATE_FEED", "http://127.0.0.1:9/feed.xml"};
    // Cleared so that a value in the developer's own environment can't start a check. A test that
    // wants one sets it in a narrower scope.
    ScopedVariable checkNow{"KELMAR_UPDATE_CHECK_NOW", std::nullopt};
};

TEST_F(UpdatesTest, AvailableOnlyForAPrivateReleaseInstallWithAKeyAndNoTour)
{
    struct Case {
        const char* name;
        std::function<void(UpdatesTest&)> prepare;
        std::optional<std::string> publicKey;
        bool available;
    };
    const Case cases[] = {
        {"release install", [](UpdatesTest&) {}, std::nullopt, true},
        {"no built-in key", [](UpdatesTest&) {}, std::string(), false},
        {"screenshot tour", [](UpdatesTest& t) { t.tour = true; }, std::nullopt, false},
        {"system path", [](UpdatesTest& t) { t.program = "/usr/bin/kelmar"; }, std::nullopt, false},
        {"install prefix",
         [](UpdatesTest& t) {
             fs::create_directories(t.folder.path() / "prefix/bin");
             t.program = t.folder.path() / "prefix/bin/kelmar";
         },
         std::nullopt, false},
        {"build tree", [](UpdatesTest& t) { t.program = t.folder.path() / "build/Sources/TalvixApp/kelmar"; },
         std::nullopt, false},
        {"root writable by others", [](UpdatesTest& t) { fs::permissions(t.root, fs::perms(0777)); }, std::nullopt,
         false},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so what an earlier one changed is undone first. Mode 0700
        // closes the root to others again, and prepare then spoils one thing at most.
        tour = false;
        program = root / "versions/212/bin/kelmar";
        fs::permissions(root, fs::perms(0700));
        c.prepare(*this);
        Updates updates(setup(c.publicKey));
        EXPECT_EQ(updates.isAvailable(), c.available) << c.name;
        // Called in the unavailable cases too, where it must create no engine.
        updates.start();
        EXPECT_EQ(updates.updater() != nullptr, c.available) << c.name;
        // The menu command and the settings section follow.
        QMenu menu;
        CheckForUpdatesButton command(updates, &menu);
        EXPECT_EQ(command.isVisible(), c.available) << c.name;
        UpdateSettings section(updates);
        EXPECT_EQ(section.checksToggle() != nullptr, c.available) << c.name;
        if (!c.available) {
            // A maximum size of zero means the hidden section takes no room in the layout around
            // it.
            EXPECT_EQ(section.maximumSize(), QSize(0, 0)) << c.name;
        }
    }
}

TEST_F(UpdatesTest, StartsOnceAndLearnsWhetherItCanCheckThroughTheEventLoop)
{
    Updates updates(setup());
    QMenu menu;
    CheckForUpdatesButton command(updates, &menu);
    EXPECT_FALSE(command.isEnabled());
    updates.start();
    UpdateEngine* engine = updates.updater();
    ASSERT_TRUE(engine);
    updates.start();
    // The same pointer after a second start() shows that the first engine was kept, not replaced.
    EXPECT_EQ(updates.updater(), engine);
    // Has to be read before the loop runs: the answer arrives through it, even when start() has
    // succeeded.
    EXPECT_FALSE(updates.canCheck());
    EXPECT_TRUE(test::waitFor([&] { return updates.canCheck(); }));
    EXPECT_TRUE(command.isEnabled());
    EXPECT_FALSE(updates.driver().window()); // no check asked for
}

TEST_F(UpdatesTest, ChecksAtOnceOnlyWhenAskedWithExactlyOne)
{
    struct Case {
        std::optional<std::string> value;
        bool checks;
    };
    for (const Case& c : {Case{"1", true}, Case{"true", false}, Case{"01", false}, Case{" 1", false}, Case{"", false},
                          Case{std::nullopt, false}}) {
        // Declared before Updates, so the variable is set when Updates reads it and is put back
        // only after Updates is gone.
        ScopedVariable now("KELMAR_UPDATE_CHECK_NOW", c.value);
        Updates updates(setup());
        updates.start();
        // No events are processed between start() and this line, so the window must already be
        // open when start() returns. The pointer is tested first because without a check there is
        // no window.
        const bool window = updates.driver().window() && updates.driver().window()->isVisible();
        EXPECT_EQ(window, c.checks) << c.value.value_or("unset");
        if (c.checks) {
            EXPECT_TRUE(std::holds_alternative<UpdatePhases::Checking>(updates.driver().flow().phase()));
        }
    }
}

TEST_F(UpdatesTest, AFailedStartIsLoggedAndStartsNothing)
{
    ScopedVariable now("KELMAR_UPDATE_CHECK_NOW", "1");
    Updates updates(setup(std::string("bm90IGEga2V5"))); // Base64, but no Ed25519 key
    // Availability doesn't depend on the key being valid; start() is what finds out that it isn't.
    ASSERT_TRUE(updates.isAvailable());
    // Captures around start() alone. The whole text is compared, so a second message or a missing
    // line end would fail.
    testing::internal::CaptureStderr();
    updates.start();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "Kelmar updates couldn’t start: The built-in update key isn’t a valid Ed25519 public key.\n");
    EXPECT_FALSE(updates.updater());
    EXPECT_FALSE(updates.driver().window());
    // Toggles read false and ignore writes; the check does nothing.
    updates.setChecksAutomatically(true);
    EXPECT_FALSE(updates.checksAutomatically());
    updates.checkForUpdates();
    EXPECT_FALSE(updates.driver().window());
    UpdateSettings section(updates);
    EXPECT_EQ(section.lastCheckText(), "Not checked yet");
    EXPECT_FALSE(section.installsToggle()->isEnabled());
    EXPECT_FALSE(section.checkNowButton()->isEnabled());
}

TEST_F(UpdatesTest, AnswersTheFeedOverrideAsGiven)
{
    {
        ScopedVariable unset("KELMAR_UPDATE_FEED", std::nullopt);
        EXPECT_FALSE(Updates::feedAddressOverride());
    }
    {
        ScopedVariable empty("KELMAR_UPDATE_FEED", "");
        EXPECT_EQ(Updates::feedAddressOverride(), "");
    }
    // The inner scopes have ended, so this also shows that the fixture's value came back. Above,
    // an unset variable gives no value while an empty one is handed on as it is.
    EXPECT_EQ(Updates::feedAddressOverride(), "http://127.0.0.1:9/feed.xml");
}

TEST_F(UpdatesTest, TheSettingsSectionBindsItsSwitches)
{
    Updates updates(setup());
    updates.start();
    // The permission answer turned automatic checks on in the engine's own suite.
    EXPECT_TRUE(updates.checksAutomatically());
    EXPECT_TRUE(fs::exists(folder.path() / "config/Kelmar/updates.json"));
    UpdateSettings section(updates);
    EXPECT_TRUE(section.checksToggle()->isChecked());
    EXPECT_FALSE(section.installsToggle()->isChecked());
    EXPECT_TRUE(section.installsToggle()->isEnabled());

    section.installsToggle()->click();
    EXPECT_TRUE(updates.installsAutomatically());
    // Turning checks off greys out the installs switch, and turning them on frees it again.
    section.checksToggle()->click();
    EXPECT_FALSE(updates.checksAutomatically());
    EXPECT_FALSE(section.installsToggle()->isEnabled());
    section.checksToggle()->click();
    EXPECT_TRUE(section.installsToggle()->isEnabled());

    EXPECT_EQ(section.lastCheckText(), "Not checked yet");
    // A second Preferences object on the same file sees what the switches stored. The installs
    // switch is kept as downloadsAutomatically, and it is still true after checks went off and on.
    Preferences suite(QString::fromStdString((folder.path() / "config/Kelmar/updates.json").string()));
    EXPECT_EQ(suite.boolean("downloadsAutomatically"), true);

    // Shown standalone, as the General tab will host it.
    EXPECT_TRUE(test::waitFor([&] { return updates.canCheck(); }));
    QDir().mkpath(outputDirectory());
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        Surface frame;
        frame.setFill(Studio::bg);
        auto* column = new QVBoxLayout(&frame);
        column->setContentsMargins(24, 20, 24, 20);
        // The frame is the parent and deletes the section at the end of each round, while updates
        // is still alive. With margins of 24 on both sides the section gets 560 - 48 = 512 in
        // width.
        column->addWidget(new UpdateSettings(updates, &frame));
        frame.setFixedWidth(560);
        test::showOffscreen(frame);
        const QImage picture = test::grabbed(frame);
        EXPECT_TRUE(picture.save(
            QDir(outputDirectory())
                .filePath(
                    QStringLiteral("update-settings-%1.png").arg(appearance == Appearance::dark ? "dark" : "light"))));
    }
}

} // namespace
} // namespace talvix
