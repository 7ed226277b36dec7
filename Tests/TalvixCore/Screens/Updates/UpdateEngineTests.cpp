/*
 * Runs UpdateEngine against a loopback server and an install tree on disk, with a recording driver
 * in place of the user interface. Work the engine posts waits in TaskQueue until the test thread
 * runs it inside runUntil; the driver and the settings have no lock and rely on that. A test
 * typically starts a check, waits for a report by name and answers through the function the driver
 * kept. The feed and the archive are shared with the server's handlers and are guarded by the
 * fixture's mutex.
 */
#include <gtest/gtest.h>

#include "Support/FixtureServer.h"
#include "Support/TempDir.h"
#include "Support/UpdateFixtures.h"
#include "TalvixCore/Screens/Updates/UpdateEngine.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace talvix {
namespace {

namespace fs = std::filesystem;
using test::ArchiveEntry;

// The owner's thread of the engine: tasks posted from the engine's thread wait here until the test
// runs them.
class TaskQueue {
public:
    void post(std::function<void()> task)
    {
        {
            const std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        // Notified after the lock is released, so the woken test thread doesn't have to wait for
        // the mutex straight away.
        wake_.notify_one();
    }

    // Runs tasks until `done` holds; false after ten seconds without.
    template <typename Done> bool runUntil(Done done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            std::unique_lock lock(mutex_);
            // The queue is looked at before the clock, so tasks already waiting still run past the
            // deadline. Giving up means time is over and the queue is empty; done is asked one
            // last time because it may have come true meanwhile.
            if (!wake_.wait_until(lock, deadline, [this] { return !tasks_.empty(); })) return done();
            auto task = std::move(tasks_.front());
            tasks_.pop_front();
            // Released before the task runs: the engine may post again meanwhile, and a task that
            // posts from this thread would lock a mutex that isn't recursive.
            lock.unlock();
            task();
        }
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
};

// Records each report by name and keeps the answers the engine waits for.
class RecordingDriver : public UpdateUserDriver {
public:
    std::vector<std::string> calls;
    // Holds the reply function of the latest offer, from updateFound or readyToInstall. The later
    // one replaces the earlier, so a test answers the question that is open now.
    std::function<void(UpdateChoice)> choose;
    // Set when a check starts and replaced when a download starts, so it cancels whichever began
    // last.
    std::function<void()> cancel;
    // Kept from noUpdateFound and updaterError; calling it plays the user closing that message.
    std::function<void()> acknowledge;
    std::optional<UpdateItem> item;
    UpdateStage stage = UpdateStage::notDownloaded;
    // Written by updaterError and by releaseNotesFailed, and not cleared in between, so wait for
    // the matching call before reading it.
    std::string error;
    std::optional<DownloadedNotes> notes;
    std::uint64_t expected = 0;
    // A running sum over the chunks, whereas expected holds the one announced length.
    std::uint64_t received = 0;
    // The start value of -1 tells "nothing reported yet" from a report of 0.
    double extracted = -1;

    // Searches the whole record, so a test that waits for the same name a second time has to clear
    // calls first, or the old entry ends the wait.
    bool saw(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    // The calls without the repeated progress reports.
    std::vector<std::string> steps() const
    {
        // Drops a name that equals the one before it: received, received, extracting becomes
        // received, extracting. How many chunks arrive varies, so tests compare this instead of
        // calls. A name that returns later is kept.
        std::vector<std::string> result;
        for (const auto& call : calls)
            if (result.empty() || result.back() != call) result.push_back(call);
        return result;
    }

    void permissionRequested(std::function<void(UpdatePermission)> reply) override
    {
        calls.push_back("permission");
        // Answered on the spot, while the engine is still inside start. The first value, true,
        // ends up in the settings as the choice for automatic checks.
        reply({true, false});
    }
    void checkStarted(std::function<void()> c) override { calls.push_back("checking"), cancel = std::move(c); }
    void updateFound(const UpdateItem& found, UpdateStage s, std::function<void(UpdateChoice)> reply) override
    {
        calls.push_back("found");
        item = found;
        stage = s;
        choose = std::move(reply);
    }
    void releaseNotesDownloaded(const DownloadedNotes& n) override { calls.push_back("notes"), notes = n; }
    void releaseNotesFailed(const std::string& e) override { calls.push_back("notes failed"), error = e; }
    void noUpdateFound(const std::string&, std::function<void()> a) override
    {
        calls.push_back("up to date"), acknowledge = std::move(a);
    }
    void updaterError(const std::string& e, std::function<void()> a) override
    {
        calls.push_back("error"), error = e, acknowledge = std::move(a);
    }
    void downloadStarted(std::function<void()> c) override { calls.push_back("downloading"), cancel = std::move(c); }
    void expectedLength(std::uint64_t length) override { calls.push_back("expected"), expected = length; }
    void dataReceived(std::uint64_t length) override { calls.push_back("received"), received += length; }
    void extractionStarted() override { calls.push_back("extracting"); }
    void extractionProgress(double f) override { calls.push_back("extraction progress"), extracted = f; }
    void readyToInstall(std::function<void(UpdateChoice)> reply) override
    {
        calls.push_back("ready"), choose = std::move(reply);
    }
    void installing(bool, std::function<void()>) override { calls.push_back("installing"); }
    void installedAndRelaunched(bool, std::function<void()> a) override
    {
        calls.push_back("installed");
        // Acknowledged at once instead of kept, so tests needn't answer it; by the time
        // waitFor("installed") returns, the dismissal has been recorded as well.
        a();
    }
    void bringIntoFocus() override { calls.push_back("focus"); }
    void dismissInstallation() override { calls.push_back("dismissed"); }
};

// Holds the settings in plain members, which tests set in advance and read afterwards. An empty
// checks means the user hasn't decided yet and makes the engine ask for permission when it starts.
// The same object outlives several engines within a test, so a decision carries over to the next
// one.
class MemorySettings : public UpdateSettingsStore {
public:
    std::optional<bool> checks;
    bool downloads = false;
    std::optional<Date> last;
    std::optional<std::string> skipped;

    std::optional<bool> checksAutomatically() const override { return checks; }
    void setChecksAutomatically(bool on) override { checks = on; }
    bool downloadsAutomatically() const override { return downloads; }
    void setDownloadsAutomatically(bool on) override { downloads = on; }
    std::optional<Date> lastCheck() const override { return last; }
    void setLastCheck(Date when) override { last = when; }
    std::optional<std::string> skippedVersion() const override { return skipped; }
    void setSkippedVersion(const std::string& version) override { skipped = version; }
};

// A per-user install of build 212, a loopback server with a feed offering build 213, and the engine.
class UpdateEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::makeInstall(root, "212");
        // Routes are registered before the server starts, since handlers are looked up from the
        // server's threads once it runs.
        server.server().Get("/feed.xml", [this](const httplib::Request&, httplib::Response& response) {
            // Handlers run on the server's threads while the test may be offering something else,
            // so the text is read under the lock.
            const std::lock_guard lock(mutex);
            response.set_content(feed, "application/rss+xml");
        });
        server.server().Get("/kelmar-213.tar.gz", [this](const httplib::Request&, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            response.set_content(archive, "application/gzip");
        });
        server.server().Get("/notes.md", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("## Fixes\n- faster", "text/markdown");
        });
        // Sends a chunk every 20 ms, up to a few seconds, until the client goes.
        server.server().Get("/slow.tar.gz", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("application/gzip", [](std::size_t offset, httplib::DataSink& sink) {
                // Returning false abandons the transfer; the false that write gives once the
                // client has gone does the same.
                if (offset > (64u << 20)) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                const std::string chunk(64 * 1024, 'z');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server.start();
        offer(test::makeTarGz(test::programEntries("213")));
    }

    // Offers build 213 as `bytes`, announced with `length` and signed over `signed`.
    void offer(const std::string& bytes, std::optional<std::uint64_t> length = std::nullopt,
               std::optional<std::string> signedBytes = std::nullopt, std::string path = "/kelmar-213.tar.gz")
    {
        test::FeedItemText item;
        item.version = "213";
        item.displayVersion = "1.3";
        item.enclosureURL = server.url(path);
        // Length and signature can be made to disagree with the body separately: a length of
        // bytes.size() + 10 promises more than the server sends, and signing other bytes gives a
        // genuine signature that doesn't fit the body.
        item.length = std::to_string(length.value_or(bytes.size()));
        item.signature = key.signBase64(signedBytes.value_or(bytes));
        // The notes are read at this moment, so a test that changes notesMarkdown or notesLink has
        // to call offer again before the feed shows it.
        item.description = notesMarkdown;
        if (notesMarkdown) item.format = "markdown";
        item.notesLink = notesLink;
        // Archive and feed are replaced under one lock, so a handler can't read either while it is
        // being changed.
        const std::lock_guard lock(mutex);
        archive = bytes;
        feed = test::feedDocument({item});
    }

    // Starts an engine that believes it is build 212. The test server speaks plain http, which the
    // engine accepts when a loopback address comes through the override; the configured address
    // would have to be https.
    void makeEngine(std::optional<std::string> override, std::string configured = "https://kelmar.example/feed.xml")
    {
        UpdateEngineSetup setup;
        setup.feedAddress = std::move(configured);
        setup.publicKey = key.publicKeyBase64();
        setup.layout = InstallLayout(root);
        setup.runningBuild = UpdateVersion::parse("212").value();
        setup.post = [this](std::function<void()> task) { tasks.post(std::move(task)); };
        setup.feedOverride = [override] { return override; };
        // Passed as a function that reads the member, so a test can set crawlActive long after the
        // engine was made.
        setup.crawlActive = [this] { return crawlActive; };
        setup.quit = [this] { ++quits; };
        // The new engine is constructed before the assignment destroys an old one. Where two must
        // not overlap, reset the engine first.
        engine = std::make_unique<UpdateEngine>(std::move(setup), driver, settings);
        engine->start();
    }
    void makeEngine() { makeEngine(server.url("/feed.xml")); }

    bool waitFor(const std::string& call)
    {
        return tasks.runUntil([&] { return driver.saw(call); });
    }

    // Checks as the user and installs 213, up to the offer to restart.
    void downloadToReady()
    {
        makeEngine();
        engine->checkForUpdates();
        ASSERT_TRUE(waitFor("found"));
        driver.choose(UpdateChoice::install);
        ASSERT_TRUE(waitFor("ready")) << driver.error;
    }

    // The build folders left beside the running one.
    std::vector<std::string> versions() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root / "versions"))
            names.push_back(entry.path().filename());
        // A directory iterator has no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Takes the name from the link itself: a target of "versions/213" gives "213".
    std::string currentBuild() const { return fs::read_symlink(root / "current").filename(); }

    test::TempDir folder;
    // Built from folder, so it has to be declared after it: members are initialised in the order
    // of declaration.
    fs::path root = folder.path() / "kelmar";
    test::TestSigningKey key;
    test::FixtureServer server;
    // Guards feed and archive, which the test thread writes and the server's threads read.
    std::mutex mutex;
    std::string feed;
    std::string archive;
    std::optional<std::string> notesMarkdown = std::string("## Fixes\n- faster crawls");
    std::optional<std::string> notesLink;
    TaskQueue tasks;
    RecordingDriver driver;
    MemorySettings settings;
    bool crawlActive = false;
    int quits = 0;
    // Declared last and so destroyed first, while the queue, driver and settings it works with
    // still exist.
    std::unique_ptr<UpdateEngine> engine;
};

TEST_F(UpdateEngineTest, ReportsEveryStepOnTheRoadToReady)
{
    makeEngine();
    EXPECT_EQ(driver.calls, std::vector<std::string>{"permission"});
    EXPECT_EQ(settings.checks, true);
    std::vector<bool> canCheck;
    engine->onCanCheckChanged([&](bool value) { canCheck.push_back(value); });
    EXPECT_TRUE(engine->canCheck());

    engine->checkForUpdates();
    // The check closes at once, before a posted task has run, and opens again with the report of
    // the find.
    EXPECT_FALSE(engine->canCheck());
    ASSERT_TRUE(waitFor("found"));
    EXPECT_EQ(driver.item->displayVersion, "1.3");
    EXPECT_EQ(driver.stage, UpdateStage::notDownloaded);
    EXPECT_TRUE(engine->lastCheck());
    EXPECT_TRUE(engine->canCheck());

    driver.choose(UpdateChoice::install);
    driver.choose(UpdateChoice::install); // a second press changes nothing
    ASSERT_TRUE(waitFor("ready")) << driver.error;
    EXPECT_EQ(driver.steps(), (std::vector<std::string>{"permission", "checking", "found", "downloading", "expected",
                                                        "received", "extracting", "extraction progress", "ready"}));
    EXPECT_EQ(driver.expected, archive.size());
    EXPECT_EQ(driver.received, archive.size());
    EXPECT_EQ(driver.extracted, 1.0);
    // Two closed spells: from the start of the check to "found", and from the answer to "ready".
    // The second press adds no further change.
    EXPECT_EQ(canCheck, (std::vector<bool>{false, true, false, true}));
    // Unpacked beside the running build, not current yet, and the download gone.
    EXPECT_EQ(versions(), (std::vector<std::string>{"212", "213"}));
    EXPECT_EQ(currentBuild(), "212");
    EXPECT_TRUE(fs::is_empty(root / "downloads"));
    // Being ready isn't enough for a relaunch command; it takes an installation with a restart.
    EXPECT_FALSE(engine->relaunchCommand());
}

TEST_F(UpdateEngineTest, InstallsAtQuitKeepingThePreviousBuild)
{
    // Build 211 is the older one that installing has to clear away. Making 212 again afterwards
    // points current back at it, since makeInstall moves the link.
    test::makeInstall(root, "211");
    test::makeInstall(root, "212");
    downloadToReady();
    // Dismissing the offer doesn't discard the unpacked build; it waits for installAtQuit.
    driver.choose(UpdateChoice::dismiss);
    EXPECT_EQ(driver.calls.back(), "dismissed");
    EXPECT_EQ(currentBuild(), "212");

    engine->installAtQuit();
    EXPECT_EQ(currentBuild(), "213");
    // The new build and the one it replaced stay, and 211 is gone.
    EXPECT_EQ(versions(), (std::vector<std::string>{"212", "213"}));
    EXPECT_EQ(test::readFile(root / "current/bin/kelmar"), "#!/bin/sh\necho 213\n");
    // The user was quitting anyway, so the engine neither asks for a relaunch nor calls quit
    // itself.
    EXPECT_FALSE(engine->relaunchCommand());
    EXPECT_EQ(quits, 0);
}

TEST_F(UpdateEngineTest, RestartNowInstallsAndLeavesTheRelaunchCommand)
{
    downloadToReady();
    driver.choose(UpdateChoice::install);
    ASSERT_TRUE(waitFor("installed"));
    EXPECT_EQ(driver.steps().back(), "dismissed");
    EXPECT_TRUE(driver.saw("installing"));
    EXPECT_EQ(currentBuild(), "213");
    EXPECT_EQ(quits, 1);
    // The command goes through the current link, so it starts the new build without naming its
    // number.
    EXPECT_EQ(engine->relaunchCommand(), root / "current/bin/kelmar");
}

TEST_F(UpdateEngineTest, NeverRestartsWhileACrawlRuns)
{
    downloadToReady();
    // Set after the offer to restart is already open, so the engine has to ask about the crawl
    // when the answer comes, not when it makes the offer.
    crawlActive = true;
    driver.choose(UpdateChoice::install);
    // The answer is handled within the call, so the last report can be checked without waiting.
    EXPECT_EQ(driver.calls.back(), "dismissed");
    EXPECT_FALSE(driver.saw("installing"));
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(currentBuild(), "212");
    // It still installs when the user quits.
    engine->installAtQuit();
    EXPECT_EQ(currentBuild(), "213");
}

TEST_F(UpdateEngineTest, OffersADownloadedBuildAsDownloaded)
{
    downloadToReady();
    driver.choose(UpdateChoice::dismiss);
    engine->checkForUpdates();
    // Cleared so that waitFor can't match the "found" of the first check. The new one can't be
    // lost by this, as posted tasks run inside waitFor.
    driver.calls.clear();
    ASSERT_TRUE(waitFor("found"));
    EXPECT_EQ(driver.stage, UpdateStage::downloaded);
    // While it waits for an answer, another check brings it forward instead.
    engine->checkForUpdates();
    EXPECT_EQ(driver.calls.back(), "focus");
    // The build is already unpacked, so this answer leads straight to installing, without a
    // download or a second offer.
    driver.choose(UpdateChoice::install);
    ASSERT_TRUE(waitFor("installed"));
    EXPECT_FALSE(driver.saw("downloading"));
    EXPECT_EQ(currentBuild(), "213");
}

TEST_F(UpdateEngineTest, RefusesWhatFailsAndLeavesNoBuildBehind)
{
    const std::string good = test::makeTarGz(test::programEntries("213"));
    // Makes a complete update with one extra entry. It is signed as it stands, so the signature
    // holds and the refusal has to come from unpacking.
    auto with = [](ArchiveEntry extra) {
        auto entries = test::programEntries("213");
        entries.push_back(std::move(extra));
        return test::makeTarGz(entries);
    };
    const std::string outside = "The update holds a file outside its folder. It was not installed.";
    const std::string special = "The update holds a device or pipe file. It was not installed.";
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::uint64_t> length;
        std::optional<std::string> signedBytes;
        std::string error;
    };
    // In "bad signature" the body arrives whole but was not what was signed. In "short body" the
    // feed announces 10 bytes more than the server sends. In "long body" both the length and the
    // signature fit the body without its last 10 bytes, so cutting the download at the announced
    // length would verify; the excess itself must be refused.
    const Case cases[] = {
        {"bad signature", good, {}, good + "x", "The update’s signature doesn’t match. It was not installed."},
        {"short body", good, good.size() + 10, {}, "The download was incomplete. It was not installed."},
        {"long body", good, good.size() - 10, good.substr(0, good.size() - 10),
         "The download was larger than announced. It was not installed."},
        {"absolute path", with({"/tmp/kelmar-escape", ArchiveEntry::Kind::file, "x"}), {}, {}, outside},
        {"parent step", with({"bin/../../escape", ArchiveEntry::Kind::file, "x"}), {}, {}, outside},
        {"symbolic link", with({"bin/link", ArchiveEntry::Kind::symlink, "/etc"}), {}, {}, outside},
        {"hard link", with({"bin/hard", ArchiveEntry::Kind::hardlink, "bin/kelmar"}), {}, {}, outside},
        {"fifo", with({"bin/pipe", ArchiveEntry::Kind::fifo, ""}), {}, {}, special},
        {"device", with({"bin/null", ArchiveEntry::Kind::device, ""}), {}, {}, special},
        {"no program",
         test::makeTarGz({{"README", ArchiveEntry::Kind::file, "x"}}),
         {},
         {},
         "The update doesn’t hold the Kelmar program. It was not installed."},
    };
    makeEngine();
    for (const Case& c : cases) {
        offer(c.bytes, c.length, c.signedBytes);
        // Without this, the "found" and "error" of the round before would end the waits below at
        // once.
        driver.calls.clear();
        engine->checkForUpdates();
        ASSERT_TRUE(waitFor("found")) << c.name;
        driver.choose(UpdateChoice::install);
        ASSERT_TRUE(waitFor("error")) << c.name;
        EXPECT_EQ(driver.error, c.error) << c.name;
        EXPECT_FALSE(driver.saw("ready")) << c.name;
        // This also rules out a forgotten stage, since a 213.partial folder would be listed here
        // too.
        EXPECT_EQ(versions(), std::vector<std::string>{"212"}) << c.name;
        EXPECT_TRUE(fs::is_empty(root / "downloads")) << c.name;
        EXPECT_EQ(currentBuild(), "212") << c.name;
        driver.acknowledge();
        EXPECT_EQ(driver.calls.back(), "dismissed") << c.name;
        engine->installAtQuit(); // nothing to install
        EXPECT_EQ(currentBuild(), "212") << c.name;
        // The old engine is gone before the next one is made, so two of them don't share the
        // driver and the install root, and each round starts without an earlier offer.
        engine.reset();
        makeEngine();
    }
    // The target of the absolute path case; unpacking must not have written there.
    EXPECT_FALSE(fs::exists("/tmp/kelmar-escape"));
}

TEST_F(UpdateEngineTest, CancellingADownloadStopsItQuietly)
{
    // The 64 MiB set the length the feed announces, while the body comes from the slow route. It
    // trickles in, so the cancel below lands in the middle of the transfer.
    offer(std::string(64u << 20, 'z'), {}, {}, "/slow.tar.gz");
    makeEngine();
    engine->checkForUpdates();
    ASSERT_TRUE(waitFor("found"));
    driver.choose(UpdateChoice::install);
    ASSERT_TRUE(waitFor("received"));
    // By now this is the function from downloadStarted, which took the place of the one from the
    // check.
    driver.cancel();
    EXPECT_EQ(driver.calls.back(), "dismissed");
    EXPECT_TRUE(engine->canCheck());
    // The engine's thread lets go of the transfer and its file soon after.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // No report tells when the file is gone, so the folder itself is polled, for ten seconds at
    // most.
    while (!fs::is_empty(root / "downloads") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fs::is_empty(root / "downloads"));
    EXPECT_EQ(versions(), std::vector<std::string>{"212"});
    EXPECT_FALSE(driver.saw("error"));
    EXPECT_FALSE(driver.saw("extracting"));
}

TEST_F(UpdateEngineTest, RefusesPlainHTTPUnlessTheTestOverrideNamesALoopbackFeed)
{
    struct Case {
        const char* name;
        std::optional<std::string> override;
        std::string configured;
    };
    // The first row uses the very address that works as an override: from the configured feed,
    // loopback over http is refused. An override must name a loopback host to be let through. An
    // empty override still replaces the configured https address instead of falling back to it,
    // hence the same error.
    const Case cases[] = {
        {"configured http feed", std::nullopt, server.url("/feed.xml")},
        {"override to another host", std::string("http://kelmar.invalid/feed.xml"), "https://kelmar.example/feed.xml"},
        {"empty override", std::string(), "https://kelmar.example/feed.xml"},
    };
    for (const Case& c : cases) {
        driver.calls.clear();
        makeEngine(c.override, c.configured);
        engine->checkForUpdates();
        ASSERT_TRUE(waitFor("error")) << c.name;
        EXPECT_EQ(driver.error, "The update address isn’t a secure (https) address.") << c.name;
    }
}

TEST_F(UpdateEngineTest, SaysUpToDateAndRemembersASkippedVersion)
{
    makeEngine();
    engine->checkForUpdates();
    ASSERT_TRUE(waitFor("found"));
    driver.choose(UpdateChoice::skip);
    // The build number from the feed is stored, not the display version "1.3".
    EXPECT_EQ(settings.skipped, "213");
    EXPECT_EQ(driver.calls.back(), "dismissed");
    engine->checkForUpdates();
    // The feed still offers 213, but a skipped version counts as nothing new, even in a check the
    // user asked for.
    ASSERT_TRUE(waitFor("up to date"));
    driver.acknowledge();
    EXPECT_EQ(driver.calls.back(), "dismissed");
}

TEST_F(UpdateEngineTest, FetchesNotesFromTheNotesLinkWhenTheItemHasNone)
{
    notesMarkdown.reset();
    notesLink = server.url("/notes.md");
    // Offered again so that the feed drops its own notes and carries the link.
    offer(test::makeTarGz(test::programEntries("213")));
    makeEngine();
    engine->checkForUpdates();
    ASSERT_TRUE(waitFor("notes"));
    // The notes reach the driver as they were sent, together with their type; the engine leaves
    // them unconverted.
    EXPECT_EQ(driver.notes->bytes, "## Fixes\n- faster");
    EXPECT_EQ(driver.notes->mimeType, "text/markdown");
}

TEST_F(UpdateEngineTest, ABackgroundCheckDownloadsSilentlyAndInstallsAtQuit)
{
    settings.checks = true;
    settings.downloads = true;
    settings.last = Date::now().addingSeconds(-3600);
    makeEngine();
    EXPECT_TRUE(driver.calls.empty()); // no permission asked: the user decided before
    engine->checkIfDue();              // checked an hour ago: not due
    EXPECT_TRUE(engine->canCheck());
    // 25 hours since the last check is past the interval, whereas the one hour above was not.
    settings.last = Date::now().addingSeconds(-25 * 3600);
    engine->checkIfDue();
    EXPECT_FALSE(engine->canCheck());
    // A silent check makes no report to wait for, so its end shows in canCheck turning true again.
    ASSERT_TRUE(tasks.runUntil([&] { return engine->canCheck(); }));
    // Even a finished download isn't announced; the unpacked folder below is the sign that it took
    // place.
    EXPECT_TRUE(driver.calls.empty());
    EXPECT_EQ(versions(), (std::vector<std::string>{"212", "213"}));
    engine->installAtQuit();
    EXPECT_EQ(currentBuild(), "213");
}

TEST_F(UpdateEngineTest, ABackgroundCheckShowsNothingWhenThereIsNothingNew)
{
    settings.checks = true;
    makeEngine();
    offer(test::makeTarGz(test::programEntries("213")));
    // Set after the engine was made, so the check has to read the skipped version from the store
    // at that time.
    settings.skipped = "213";
    engine->checkInBackground();
    ASSERT_TRUE(tasks.runUntil([&] { return engine->canCheck(); }));
    EXPECT_TRUE(driver.calls.empty());
    // A check that finds nothing new still counts as one, and the stored time is what checkIfDue
    // measures from.
    EXPECT_TRUE(settings.last);
}

} // namespace
} // namespace talvix
