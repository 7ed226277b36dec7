#pragma once

// The meta-object compiler cannot read the C++20 library headers these pull in.
#ifndef Q_MOC_RUN
#include "TalvixApp/Model/BackgroundWork.h"
#include "TalvixApp/Model/SpeedCheckControl.h"
#include "TalvixApp/Model/SpeedLoader.h"
#include "TalvixCore/Analysis/Speed/SpeedDevice.h"
#include "TalvixCore/Analysis/Speed/SpeedResult.h"
#endif

#include <QImage>
#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talvix {

class AwakeActivity;
class CrawlStore;
class DesktopServices;
class Preferences;

// The observed fields of the speed check; `SpeedCheck::changed` names the one a write changed.
enum class SpeedCheckField { address, device, running, step, fraction, picture, problem, result, saved };

// The page-speed lab as the screen sees it: the address field, the chosen device, a running test
// with its progress and live picture, a problem text, the result on display and the project's
// earlier results. One test runs at a time: the page is fetched once, loaded three times one
// after another (each in a fresh loader), its files re-checked, and the result saved and shown.
//
// GUI thread only. Fetches and store calls run on worker threads; an answer that arrives after
// the check has moved on (a stopped test, another project, a newer list or opening) is dropped.
// `changed` follows every write that changes a field; every new picture counts as a change.
class SpeedCheck final : public QObject, public SpeedCheckControl {
    Q_OBJECT
public:
    // `defaults` holds the "speedDevice" preference and must outlive the check. Without a loader
    // factory every load fails.
    SpeedCheck(Preferences& defaults, std::shared_ptr<DesktopServices> desktop, SpeedLoaderFactory makeLoader,
               QObject* parent = nullptr);
    ~SpeedCheck() override;

    const std::string& address() const { return address_; }
    SpeedDevice device() const { return device_; }
    bool running() const { return running_; }
    const std::string& step() const { return step_; }
    double fraction() const { return fraction_; }
    // The newest snapshot of the running load; null when there is none.
    const QImage& picture() const { return picture_; }
    const std::optional<std::string>& problem() const { return problem_; }
    const std::optional<SpeedResult>& result() const { return result_; }
    // The project's results, newest first, at most 200, without their filmstrips.
    const std::vector<SpeedResult>& saved() const { return saved_; }

    // The address field's text, as typed.
    void setAddress(std::string value);
    // Chooses the device of the next test and always stores it as the preference.
    void setDevice(SpeedDevice value);

    // Starts a test of `address` for the project `project`, after stopping any test under way; an
    // address that is not a page of the project sets `problem` instead.
    void start(const std::string& project, CrawlStore& store);
    // Sets the address, then starts as above.
    void start(const std::string& address, const std::string& project, CrawlStore& store) override;
    // Ends the running test at once; its progress, problem and result stay as they are.
    void stop() override;

    // Switches to a project: another project stops the test and empties what is shown. Then loads
    // the project's results and, with nothing on display, opens the fitting one.
    void show(const std::string& project, const std::string& seed, CrawlStore& store);
    // Displays a stored result with its filmstrip (nothing while a test runs).
    void open(const SpeedResult& result, CrawlStore& store);
    // Switches the device and displays the address's newest result on it, if any (nothing while a
    // test runs or for the device already chosen).
    void choose(SpeedDevice device, CrawlStore& store);

    // Worker jobs not yet answered.
    int pendingWork() const { return pendingWork_; }

    static constexpr std::int64_t savedLimit = 200;

signals:
    void changed(talvix::SpeedCheckField field);

private:
    struct Run;

    template <typename T> void assign(T& field, T value, SpeedCheckField which)
    {
        if (field == value) return;
        field = std::move(value);
        emit changed(which);
    }
    template <typename Work, typename Then> void inBackground(Work work, Then done)
    {
        ++pendingWork_;
        work_->run(std::move(work), [this, done = std::move(done)](auto outcome) mutable {
            --pendingWork_;
            done(std::move(outcome));
        });
    }

    void setStep(std::string step, double fraction);
    void setPicture(QImage picture);
    // Loads the project's results; `then` learns whether this answer was applied (it was still
    // the newest list asked for, for the current project).
    void loadSaved(CrawlStore& store, const std::string& project, std::function<void(bool)> then);

    // The test's steps, in order.
    bool current(const std::shared_ptr<Run>& run) const { return run && run == run_; }
    void fetchPage(std::shared_ptr<Run> run);
    void nextLoad(std::shared_ptr<Run> run);
    void loaded(std::shared_ptr<Run> run, Outcome<SpeedLoad> outcome);
    void reduce(std::shared_ptr<Run> run);
    void save(std::shared_ptr<Run> run, SpeedResult result);
    void reload(std::shared_ptr<Run> run);
    void fail(const std::shared_ptr<Run>& run, std::string text);
    void end();

    Preferences& defaults_;
    std::shared_ptr<DesktopServices> desktop_;
    SpeedLoaderFactory makeLoader_;

    std::string address_;
    SpeedDevice device_ = SpeedDevice::mobile;
    bool running_ = false;
    std::string step_;
    double fraction_ = 0;
    QImage picture_;
    std::optional<std::string> problem_;
    std::optional<SpeedResult> result_;
    std::vector<SpeedResult> saved_;
    std::string project_;

    std::shared_ptr<Run> run_;
    std::unique_ptr<SpeedLoader> loader_;
    // The newest request of each kind of answer; an older answer is stale.
    std::uint64_t listRequest_ = 0;
    std::uint64_t openRequest_ = 0;
    int pendingWork_ = 0;
    std::unique_ptr<BackgroundWork> work_; // last: waits for its workers before the rest goes
};

} // namespace talvix
