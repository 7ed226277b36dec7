// The speed check's fields, its start and stop, and showing what the store holds: the project's
// list, an opened result and the device switch.
#include "TalvixApp/Model/SpeedCheck.h"

#include "TalvixApp/Model/DesktopServices.h"
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/SpeedCheckRun.h"

#include "TalvixCore/Analysis/Speed/SpeedCheckSteps.h"
#include "TalvixCore/Foundation/Records/ProjectInfo.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

namespace {

SpeedDevice storedDevice(const Preferences& defaults)
{
    // Only the exact text names the desktop; anything else, "Desktop" too, is the phone.
    return defaults.text(PreferenceKeys::speedDevice) == QStringLiteral("desktop") ? SpeedDevice::desktop
                                                                                    : SpeedDevice::mobile;
}

} // namespace

SpeedCheck::SpeedCheck(Preferences& defaults, std::shared_ptr<DesktopServices> desktop, SpeedLoaderFactory makeLoader,
                       QObject* parent)
    : QObject(parent), defaults_(defaults), desktop_(std::move(desktop)), makeLoader_(std::move(makeLoader)),
      device_(storedDevice(defaults)), work_(std::make_unique<BackgroundWork>(this))
{
}

// Requests the stop before the members go, since `work_` waits for its workers and the fetches
// hold this token. Unlike `stop`, it does not go through `end`, so no `changed` is emitted during
// destruction.
SpeedCheck::~SpeedCheck()
{
    if (run_) run_->stop.request_stop();
    loader_.reset();
    run_.reset();
}

void SpeedCheck::setAddress(std::string value)
{
    assign(address_, std::move(value), SpeedCheckField::address);
}

void SpeedCheck::setDevice(SpeedDevice value)
{
    assign(device_, value, SpeedCheckField::device);
    defaults_.set(PreferenceKeys::speedDevice, QString::fromUtf8(toString(value).data()));
}

void SpeedCheck::setStep(std::string step, double fraction)
{
    // The fraction first: whoever reads both when the step changes sees the new pair.
    assign(fraction_, fraction, SpeedCheckField::fraction);
    assign(step_, std::move(step), SpeedCheckField::step);
}

void SpeedCheck::setPicture(QImage picture)
{
    // Images are not compared; only null over null is skipped, so `end` can clear the picture
    // again and again without a signal.
    if (picture.isNull() && picture_.isNull()) return;
    picture_ = std::move(picture);
    emit changed(SpeedCheckField::picture);
}

void SpeedCheck::start(const std::string& address, const std::string& project, CrawlStore& store)
{
    setAddress(address);
    start(project, store);
}

void SpeedCheck::start(const std::string& project, CrawlStore& store)
{
    // Before the address is checked, so even a refused address ends the test under way.
    stop();
    // `assign` is silent for an equal value, so clearing first lets the same refusal twice in a
    // row be signalled both times.
    assign(problem_, std::optional<std::string>(), SpeedCheckField::problem);
    auto accepted = SpeedCheckSteps::address(address_, project);
    if (auto* problem = std::get_if<std::string>(&accepted)) {
        assign(problem_, std::optional<std::string>(std::move(*problem)), SpeedCheckField::problem);
        return;
    }
    const URL url = std::get<URL>(std::move(accepted));
    setAddress(url.string());
    // The reload after saving applies its list only if this still equals the run's project.
    project_ = project;
    assign(running_, true, SpeedCheckField::running);
    setStep("Finding the page", 0);

    auto run = std::make_shared<Run>();
    run->url = url;
    // Device and user agent are fixed in the run, so a later `setDevice` affects the next test and
    // not this one.
    run->device = device_;
    run->userAgent = std::string(userAgent(device_));
    run->project = project;
    run->store = &store;
    run->awake = desktop_->keepAwake(QStringLiteral("Checking page speed"));
    // Must be set before `fetchPage`: each step's answer is dropped unless `current` finds this
    // same run here.
    run_ = run;
    fetchPage(std::move(run));
}

void SpeedCheck::stop()
{
    // Comes before `end`, which lets go of `run_`. The fetches hold the token; a save already
    // handed to a worker does not, and its answer is then ignored by `current`.
    if (run_) run_->stop.request_stop();
    end();
}

void SpeedCheck::loadSaved(CrawlStore& store, const std::string& project, std::function<void(bool)> then)
{
    // Two calls in a row get, say, 1 and 2; answer 1 then finds `listRequest_` at 2 and leaves
    // `saved_` alone.
    const std::uint64_t request = ++listRequest_;
    CrawlStore* from = &store;
    inBackground([from, project] { return from->speedResults(project, savedLimit); },
                 [this, request, project, then = std::move(then)](Outcome<std::vector<SpeedResult>> outcome) {
                     const bool applies = request == listRequest_ && project == project_;
                     if (applies) {
                         // A failed read still counts as applied and empties the list.
                         saved_ = outcome.ok() ? std::move(outcome.value()) : std::vector<SpeedResult>();
                         emit changed(SpeedCheckField::saved);
                     }
                     // Called for a stale answer too, with false: `reload` relies on this to end
                     // its run whatever became of the list.
                     if (then) then(applies);
                 });
}

void SpeedCheck::show(const std::string& project, const std::string& seed, CrawlStore& store)
{
    if (project != project_) {
        stop();
        project_ = project;
        ++openRequest_; // an opening under way belongs to the other project
        assign(result_, std::optional<SpeedResult>(), SpeedCheckField::result);
        assign(problem_, std::optional<std::string>(), SpeedCheckField::problem);
        assign(saved_, std::vector<SpeedResult>(), SpeedCheckField::saved);
        // An address already typed for the new project is kept; the seed replaces only an empty
        // one or one of another project.
        if (address_.empty() || ProjectInfo::key(address_) != project) setAddress(seed);
    }
    CrawlStore* from = &store;
    loadSaved(store, project, [this, from, seed](bool applied) {
        // Checked when the list arrives, not when it was asked for: a test, result or problem that
        // came up meanwhile keeps its place.
        if (!applied || result_ || running_ || problem_) return;
        const SpeedResult* pick = nullptr;
        for (const auto& result : saved_) {
            if (result.url == address_ && result.device == device_) {
                pick = &result;
                break;
            }
        }
        // With no result for this address and device, the newest of the project serves, but only
        // while the address is still the seed. `open` then takes over its address and device: a
        // desktop result picked while the phone is chosen switches the device, and the stored
        // preference with it.
        if (!pick && address_ == seed && !saved_.empty()) pick = &saved_.front();
        // `pick` points into `saved_`, and `open` emits `changed` while still reading its
        // argument; the copy stays valid even if a listener causes the list to be replaced.
        if (pick) open(SpeedResult(*pick), *from);
    });
}

void SpeedCheck::open(const SpeedResult& result, CrawlStore& store)
{
    if (running_) return;
    setAddress(result.url);
    setDevice(result.device);
    assign(problem_, std::optional<std::string>(), SpeedCheckField::problem);
    const std::uint64_t request = ++openRequest_;
    const std::string project = project_;
    CrawlStore* from = &store;
    // The job takes its own copy of the id, because `result` is only a reference and may be gone
    // when the worker runs.
    const std::string id = result.id;
    inBackground([from, id] { return from->speedFrames(id); },
                 [this, request, project, shown = SpeedResult(result)](Outcome<std::vector<SpeedFrame>> outcome) mutable {
                     // Only the last click counts, and only for the project it was made in.
                     if (request != openRequest_ || project != project_) return;
                     // The listed results carry no filmstrip, so it is added here; if it cannot be
                     // read, the result is shown without frames and no problem is set.
                     shown.frames = outcome.ok() ? std::move(outcome.value()) : std::vector<SpeedFrame>();
                     assign(result_, std::optional<SpeedResult>(std::move(shown)), SpeedCheckField::result);
                 });
}

void SpeedCheck::choose(SpeedDevice device, CrawlStore& store)
{
    if (running_ || device == device_) return;
    setDevice(device);
    assign(problem_, std::optional<std::string>(), SpeedCheckField::problem);
    // The list is newest first, so the first match is the newest result for this address and
    // device.
    for (const auto& result : saved_) {
        if (result.url == address_ && result.device == device) {
            open(SpeedResult(result), store);
            return;
        }
    }
    ++openRequest_; // a result still being opened would undo this choice
    assign(result_, std::optional<SpeedResult>(), SpeedCheckField::result);
}

} // namespace talvix
