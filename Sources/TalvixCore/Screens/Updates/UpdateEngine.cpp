/*
 * Takes an update from check to installed build as a state machine whose state lives in Impl on
 * the owner's thread. Slow work runs as jobs on the UpdateWorker, which send their outcome back
 * through setup_.post together with their session number. The usual path is check, checked,
 * answered, download, offerRestart and installNow. A background session with automatic downloads
 * skips the questions, leaves the build in staged_ and lets installAtQuit make it current.
 * endSession raises the session number, so late outcomes and callbacks of the old session do
 * nothing. Before start has succeeded, checks return at once.
 */
#include "TalvixCore/Screens/Updates/UpdateEngine.h"

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Screens/Updates/UpdateSignature.h"
#include "TalvixCore/Screens/Updates/UpdateSteps.h"
#include "TalvixCore/Screens/Updates/UpdateTransfer.h"
#include "TalvixCore/Screens/Updates/UpdateWorker.h"

#include <chrono>
#include <cstdio>
#include <utility>

namespace talvix {

namespace {

// The window is told of download progress about ten times a second, however fast the bytes come.
constexpr auto progressInterval = std::chrono::milliseconds(100);

void logFailure(const std::string& message)
{
    std::fprintf(stderr, "Kelmar updates: %s\n", message.c_str());
}

// A job's outcome: a value or the sentence of its failure.
template <typename T> struct Outcome {
    // Success is judged by this alone, never by an empty `error`. For a check T is itself
    // optional: no outer value is a failure, an empty inner one means that no update was found.
    std::optional<T> value;
    std::string error;
};
// The value of a job that has nothing to hand back but its success.
struct Done {};

} // namespace

// Must be owned by a shared_ptr, as make_shared does in UpdateEngine: posted tasks and driver
// callbacks hold weak pointers to it, which find nothing once the engine has gone.
class UpdateEngine::Impl : public std::enable_shared_from_this<UpdateEngine::Impl> {
public:
    Impl(UpdateEngineSetup setup, UpdateUserDriver& driver, UpdateSettingsStore& settings)
        : setup_(std::move(setup)), driver_(driver), settings_(settings)
    {
    }

    // A new check can start in idle only. In offered and ready the session waits for the user's
    // answer; in the other phases a job is under way and checks are ignored.
    enum class Phase { idle, checking, offered, downloading, extracting, ready, installing };

    UpdateEngineSetup setup_;
    UpdateUserDriver& driver_;
    UpdateSettingsStore& settings_;
    std::string key_; // raw, once started
    bool started_ = false;
    Phase phase_ = Phase::idle;
    bool visible_ = false; // the user watches this session
    int session_ = 0;      // replies and results of an earlier session are dropped
    std::optional<UpdateItem> item_;
    // Outlives its session: endSession leaves it alone, so that a later check can offer it without
    // a download and installAtQuit can install it.
    std::optional<std::string> staged_; // a verified build beside the running one, not current yet
    // Set once an install the user asked for has succeeded; relaunchCommand() hands it out.
    std::optional<std::filesystem::path> relaunch_;
    // Without a stop state until a job runs, which is what stop_possible() in endSession tests.
    std::stop_source job_ = std::stop_source(std::nostopstate);
    std::stop_source notesJob_ = std::stop_source(std::nostopstate);
    std::function<void(bool)> canCheckObserver_;
    // The value the observer was last told, so that it hears of changes only.
    bool lastCanCheck_ = false;
    // Declared last, so it stops (and its jobs end) before anything above goes.
    std::unique_ptr<UpdateWorker> worker_;

    // ---- Plumbing ----

    // Runs `task` on the owner's thread if the engine still exists and the session is the same.
    template <typename Task> void post(int session, Task task)
    {
        // The session is compared when the task runs, not when it is posted, so a session that
        // ended in between still drops it. Jobs call this from the worker's thread; session_
        // itself is read on the owner's.
        setup_.post([weak = weak_from_this(), session, task = std::move(task)]() mutable {
            const auto self = weak.lock();
            if (self && self->session_ == session) task(*self);
        });
    }

    // A callback for the driver that acts once, and only while its session lasts.
    template <typename... Args, typename Action> std::function<void(Args...)> once(Action action)
    {
        // Shared, because std::function can be copied and a second copy must not act again.
        auto used = std::make_shared<bool>(false);
        return [weak = weak_from_this(), session = session_, used, action](Args... args) {
            const auto self = weak.lock();
            if (!self || *used || self->session_ != session) return;
            *used = true;
            action(*self, args...);
        };
    }

    void runJob(UpdateWorker::Job job) { job_ = worker_->run(std::move(job)); }

    UpdateTransfer::Rules rules(const std::string& address) const
    {
        UpdateTransfer::Rules rules;
        rules.userAgent = setup_.userAgent;
        // Both are needed: an overridden feed, and an address that is itself plain HTTP on
        // loopback. A feed on loopback doesn't open this way for a download elsewhere.
        rules.loopbackHTTP = overridden_ && UpdateTransfer::isLoopbackHTTP(address);
        return rules;
    }
    bool overridden_ = false; // the feed of this session came from the override

    bool crawlActive() const { return setup_.crawlActive && setup_.crawlActive(); }

    void setPhase(Phase phase)
    {
        phase_ = phase;
        notifyCanCheck();
    }

    bool canCheck() const
    {
        // While an offer or a restart question waits, a check is still allowed, since it merely
        // brings that window forward.
        return started_ && (phase_ == Phase::idle || phase_ == Phase::offered || phase_ == Phase::ready);
    }

    void notifyCanCheck()
    {
        const bool now = canCheck();
        if (now == lastCanCheck_) return;
        lastCanCheck_ = now;
        if (canCheckObserver_) canCheckObserver_(now);
    }

    void endSession()
    {
        // Read before visible_ and phase_ are reset below. A background session that got as far as
        // an offer has a window to dismiss too.
        const bool shown = visible_ || phase_ == Phase::offered || phase_ == Phase::ready;
        // Raised before the jobs are told to stop, so that the failure a stopped job reports is
        // dropped instead of shown.
        ++session_;
        for (std::stop_source* job : {&job_, &notesJob_})
            if (job->stop_possible()) job->request_stop();
        item_.reset();
        visible_ = false;
        setPhase(Phase::idle);
        if (shown) driver_.dismissInstallation();
    }

    void fail(const std::string& message)
    {
        // Nobody watches a background session, so its failure goes to the log and no window opens.
        if (!visible_) {
            logFailure(message);
            endSession();
            return;
        }
        // The window shows the failure until it is acknowledged; a new check may start meanwhile.
        setPhase(Phase::idle);
        // The session number stays, so the acknowledgement still counts; a check started meanwhile
        // raises it, and the old button then can't end the new session.
        driver_.updaterError(message, once<>([](Impl& self) { self.endSession(); }));
    }

    // ---- Checking ----

    void check(bool byUser)
    {
        if (!started_) return;
        // A user's check takes over the session that waits already; a background one leaves it as
        // it is.
        if (phase_ == Phase::offered || phase_ == Phase::ready) {
            if (byUser) {
                visible_ = true;
                driver_.bringIntoFocus();
            }
            return;
        }
        if (phase_ != Phase::idle) return;
        ++session_;
        visible_ = byUser;
        setPhase(Phase::checking);
        const auto override = setup_.feedOverride ? setup_.feedOverride() : std::nullopt;
        // Must be set before rules() is called below, which reads it.
        overridden_ = override.has_value();
        const std::string address = override.value_or(setup_.feedAddress);
        if (byUser) driver_.checkStarted(once<>([](Impl& self) { self.endSession(); }));

        std::optional<UpdateVersion> skipped;
        if (const auto text = settings_.skippedVersion()) skipped = UpdateVersion::parse(*text);
        const auto transfer = rules(address);
        const UpdateVersion running = setup_.runningBuild;
        // The job works on copies, since members such as session_ change on the owner's thread
        // while it runs.
        const int session = session_;
        // The raw `this` holds because worker_ is destroyed first among the fields and its jobs
        // end with it.
        runJob([this, session, address, transfer, running, skipped](std::stop_token stop) {
            Outcome<std::optional<UpdateItem>> outcome;
            try {
                outcome.value = UpdateSteps::check(address, transfer, running, skipped, stop);
            } catch (const TalvixError& error) {
                outcome.error = error.what();
            }
            post(session, [outcome = std::move(outcome)](Impl& self) { self.checked(outcome); });
        });
    }

    void checked(const Outcome<std::optional<UpdateItem>>& outcome)
    {
        // Recorded for failed checks as well, so checkIfDue waits a day after those too.
        settings_.setLastCheck(setup_.now());
        if (!outcome.value) return fail(outcome.error);
        const std::optional<UpdateItem>& found = *outcome.value;
        if (!found) {
            if (!visible_) return endSession();
            setPhase(Phase::idle);
            driver_.noUpdateFound("", once<>([](Impl& self) { self.endSession(); }));
            return;
        }
        item_ = *found;
        // A build staged by an earlier session of this run is offered as downloaded and not
        // fetched again.
        const bool downloaded = staged_ == found->version.text();
        if (!visible_ && !downloaded && !found->informationOnly && settings_.downloadsAutomatically()) {
            // Nobody watches: fetch it quietly; it installs when the user quits.
            return download();
        }
        setPhase(Phase::offered);
        driver_.updateFound(*found, downloaded ? UpdateStage::downloaded : UpdateStage::notDownloaded,
                            once<UpdateChoice>([](Impl& self, UpdateChoice choice) { self.answered(choice); }));
        // The driver may answer from inside updateFound, which moves the phase on; notes are then
        // no longer wanted.
        if (phase_ == Phase::offered && !found->notes && found->notesLink) fetchNotes(*found->notesLink);
    }

    void fetchNotes(const std::string& address)
    {
        const auto transfer = rules(address);
        const int session = session_;
        // Kept apart from job_, so that a download started meanwhile doesn't replace the handle
        // endSession needs to stop this job.
        notesJob_ = worker_->run([this, session, address, transfer](std::stop_token stop) {
            Outcome<DownloadedNotes> outcome;
            try {
                // Thrown inside the job, so that a refused address reaches the window the same way
                // as a failed fetch. Neither ends the session or changes its phase.
                if (!UpdateTransfer::allowed(address, transfer))
                    throw TalvixError::update("The release notes address isn’t a secure (https) address.");
                outcome.value = UpdateSteps::fetchNotes(address, transfer, stop);
            } catch (const TalvixError& error) {
                outcome.error = error.what();
            }
            post(session, [outcome = std::move(outcome)](Impl& self) {
                if (outcome.value)
                    self.driver_.releaseNotesDownloaded(*outcome.value);
                else
                    self.driver_.releaseNotesFailed(outcome.error);
            });
        });
    }

    void answered(UpdateChoice choice)
    {
        if (!item_) return;
        switch (choice) {
        case UpdateChoice::skip:
            settings_.setSkippedVersion(item_->version.text());
            return endSession();
        case UpdateChoice::dismiss:
            return endSession();
        case UpdateChoice::install:
            break;
        }
        // Such an item only announces something, so there is nothing to download.
        if (item_->informationOnly && !item_->enclosure) return endSession();
        // From here the user waits for the result, so progress and failures are shown even if a
        // background check found the item.
        visible_ = true;
        // An already staged build goes straight to the install, unless a crawl is running; then
        // the restart question comes first.
        if (staged_ != item_->version.text()) return download();
        if (crawlActive()) return offerRestart();
        installNow();
    }

    // ---- Downloading and unpacking ----

    void download()
    {
        // A copy, because endSession clears item_ while the job may still be reading.
        const UpdateItem item = *item_;
        setPhase(Phase::downloading);
        if (visible_) {
            driver_.downloadStarted(once<>([](Impl& self) { self.endSession(); }));
            driver_.expectedLength(item.enclosure->length);
        }
        const auto transfer = rules(item.enclosure->url);
        const std::string key = key_;
        const InstallLayout layout = setup_.layout;
        const UpdateArchiveLimits limits = setup_.limits;
        const int session = session_;
        runJob([this, session, item, transfer, key, layout, limits](std::stop_token stop) {
            Outcome<Done> outcome;
            // Declared outside the try block so that the file can be removed after a failure; it
            // stays empty if the path itself couldn't be made.
            std::filesystem::path archive;
            try {
                archive = UpdateSteps::downloadFile(layout, item);
                std::uint64_t unreported = 0;
                auto last = std::chrono::steady_clock::now();
                UpdateTransfer::download(
                    item.enclosure->url, archive, item.enclosure->length, transfer,
                    [&](std::uint64_t bytes) {
                        // Bytes add up between reports: pieces of 16, 16 and 8 KB arriving 20, 60
                        // and 110 ms after the last report go out as one of 40 KB.
                        unreported += bytes;
                        const auto now = std::chrono::steady_clock::now();
                        if (now - last < progressInterval) return;
                        last = now;
                        post(session, [bytes = std::exchange(unreported, 0)](Impl& self) {
                            if (self.visible_) self.driver_.dataReceived(bytes);
                        });
                    },
                    stop);
                // Sends the bytes that came after the last timed report, so the window's sum
                // matches what was received, and only then moves on to unpacking.
                post(session, [bytes = unreported](Impl& self) {
                    if (self.visible_ && bytes) self.driver_.dataReceived(bytes);
                    self.setPhase(Phase::extracting);
                    if (self.visible_) self.driver_.extractionStarted();
                });
                UpdateSteps::verifyAndUnpack(
                    archive, item, key, layout, limits, {},
                    [&](double fraction) {
                        post(session, [fraction](Impl& self) {
                            if (self.visible_) self.driver_.extractionProgress(fraction);
                        });
                    },
                    stop);
                outcome.value = Done{};
            } catch (const TalvixError& error) {
                outcome.error = error.what();
            }
            // The archive goes after success and failure alike. An error in removing it must not
            // replace the job's own outcome.
            std::error_code ignored;
            if (!archive.empty()) std::filesystem::remove(archive, ignored);
            post(session, [outcome = std::move(outcome), build = item.version.text()](Impl& self) {
                if (!outcome.value) return self.fail(outcome.error);
                // A cancelled download never gets here, because its session is over, so staged_
                // names only builds that were verified and unpacked.
                self.staged_ = build;
                if (!self.visible_) return self.endSession();
                self.offerRestart();
            });
        });
    }

    void offerRestart()
    {
        setPhase(Phase::ready);
        driver_.readyToInstall(once<UpdateChoice>([](Impl& self, UpdateChoice choice) {
            // "Restart Now" is disabled mid-crawl; an answer that still comes then waits for the quit.
            if (choice == UpdateChoice::install && !self.crawlActive()) return self.installNow();
            // Clearing staged_ keeps installAtQuit from installing the build that was just
            // skipped.
            if (choice == UpdateChoice::skip && self.item_) {
                self.settings_.setSkippedVersion(self.item_->version.text());
                self.staged_.reset();
            }
            // Any other answer leaves staged_ set, so the build is installed when the program
            // quits.
            self.endSession();
        }));
    }

    // ---- Installing ----

    void installNow()
    {
        setPhase(Phase::installing);
        driver_.installing(false, [] {});
        // Callers come here only with staged_ set: answered has compared it with the item, and
        // offerRestart follows a finished download.
        const std::string build = *staged_;
        const std::string running = setup_.runningBuild.text();
        const InstallLayout layout = setup_.layout;
        const int session = session_;
        // The stop token is ignored on purpose of the signature alone: an install that has begun
        // runs to its end or fails.
        runJob([this, session, layout, build, running](std::stop_token) {
            Outcome<Done> outcome;
            try {
                UpdateSteps::install(layout, build, running);
                outcome.value = Done{};
            } catch (const TalvixError& error) {
                outcome.error = error.what();
            }
            post(session, [outcome = std::move(outcome)](Impl& self) {
                // staged_ is kept on failure, so installAtQuit tries the same build again.
                if (!outcome.value) return self.fail(outcome.error);
                self.staged_.reset();
                self.relaunch_ = self.setup_.layout.currentProgram();
                self.driver_.installedAndRelaunched(true, self.once<>([](Impl& engine) {
                    engine.endSession();
                    // A crawl that started meanwhile keeps the process: the new build starts next time.
                    if (engine.crawlActive()) {
                        // The new build is current already; without this, quitting after the crawl
                        // would still hand out a relaunch command.
                        engine.relaunch_.reset();
                        return;
                    }
                    if (engine.setup_.quit) engine.setup_.quit();
                }));
            });
        });
    }

    void installAtQuit()
    {
        // Comes first, so that no job works on the build folders while the install below runs on
        // the calling thread.
        if (worker_) worker_->shutDown();
        if (!staged_) return;
        try {
            UpdateSteps::install(setup_.layout, *staged_, setup_.runningBuild.text());
            staged_.reset();
        } catch (const TalvixError& error) {
            // There is no window left to tell at this point, so the failure is only logged.
            logFailure(error.what());
        }
    }
};

UpdateEngine::UpdateEngine(UpdateEngineSetup setup, UpdateUserDriver& driver, UpdateSettingsStore& settings)
    : impl_(std::make_shared<Impl>(std::move(setup), driver, settings))
{
}

UpdateEngine::~UpdateEngine()
{
    // A callback that is just running may keep Impl alive a little longer than the engine, so the
    // worker is shut down here and not left to Impl's destructor.
    if (impl_->worker_) impl_->worker_->shutDown();
}

void UpdateEngine::start()
{
    Impl& impl = *impl_;
    if (impl.started_) return;
    // The key and the post function are checked before anything changes, so a throw leaves the
    // engine unstarted and start can be called again.
    const auto key = UpdateSignature::publicKey(impl.setup_.publicKey);
    if (!key) throw TalvixError::update("The built-in update key isn’t a valid Ed25519 public key.");
    if (!impl.setup_.post) throw TalvixError::update("The update engine has no thread to report on.");
    impl.key_ = *key;
    // Made before started_ is set, since a check uses the worker without testing for it.
    impl.worker_ = std::make_unique<UpdateWorker>();
    impl.started_ = true;
    impl.notifyCanCheck();
    // Tests whether a choice is stored, not what it is: a user who said no isn't asked again.
    if (!impl.settings_.checksAutomatically()) {
        // The question belongs to no session, so it doesn't go through once(); the weak pointer
        // covers an answer that comes after the engine has gone.
        impl.driver_.permissionRequested([weak = std::weak_ptr<Impl>(impl_)](UpdatePermission permission) {
            if (const auto self = weak.lock()) self->settings_.setChecksAutomatically(permission.automaticChecks);
        });
    }
}

bool UpdateEngine::started() const
{
    return impl_->started_;
}
void UpdateEngine::checkForUpdates()
{
    impl_->check(true);
}
void UpdateEngine::checkInBackground()
{
    impl_->check(false);
}

void UpdateEngine::checkIfDue()
{
    if (!impl_->started_ || !checksAutomatically()) return;
    const auto last = impl_->settings_.lastCheck();
    // With a last check 23 hours ago nothing happens; after 25 hours, or without an earlier check,
    // one starts.
    if (last && impl_->setup_.now().secondsSince(*last) < Date::secondsPerDay) return;
    checkInBackground();
}

bool UpdateEngine::canCheck() const
{
    return impl_->canCheck();
}
void UpdateEngine::onCanCheckChanged(std::function<void(bool)> observer)
{
    // The observer isn't called on registration, only at the next change, so the current value has
    // to be read from canCheck().
    impl_->canCheckObserver_ = std::move(observer);
}
bool UpdateEngine::checksAutomatically() const
{
    // Until the user has decided, automatic checks count as off.
    return impl_->settings_.checksAutomatically().value_or(false);
}
void UpdateEngine::setChecksAutomatically(bool on)
{
    impl_->settings_.setChecksAutomatically(on);
}
bool UpdateEngine::downloadsAutomatically() const
{
    return impl_->settings_.downloadsAutomatically();
}
void UpdateEngine::setDownloadsAutomatically(bool on)
{
    impl_->settings_.setDownloadsAutomatically(on);
}
std::optional<Date> UpdateEngine::lastCheck() const
{
    return impl_->settings_.lastCheck();
}
void UpdateEngine::installAtQuit()
{
    impl_->installAtQuit();
}
std::optional<std::filesystem::path> UpdateEngine::relaunchCommand() const
{
    return impl_->relaunch_;
}

} // namespace talvix
