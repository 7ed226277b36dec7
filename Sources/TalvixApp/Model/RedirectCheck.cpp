/*
 * Checks a redirect map on a background thread and brings each result to the GUI thread as a
 * queued call. `start` gives the run a number, `arrived` compares it with the current one, and
 * `ended` removes the finished thread. `stop` only requests the end, so a stopped thread stays in
 * `workers_` until its own `ended` comes in.
 */
#include "TalvixApp/Model/RedirectCheck.h"

#include <QMetaObject>

#include <algorithm>

namespace talvix {

RedirectCheck::RedirectCheck(QObject* parent) : QObject(parent) {}

RedirectCheck::~RedirectCheck()
{
    // Each jthread asks its run to stop and waits for it; what the runs post meanwhile is dropped
    // with this object.
    workers_.clear();
}

void RedirectCheck::setText(std::string text)
{
    if (text == text_) return;
    text_ = std::move(text);
    emit changed(Field::text);
}

void RedirectCheck::replaceText(std::string text)
{
    stop();
    if (!results_.empty()) {
        results_.clear();
        emit changed(Field::results);
    }
    if (total_ != 0) {
        total_ = 0;
        emit changed(Field::total);
    }
    setText(std::move(text));
}

double RedirectCheck::rateFor(const std::vector<RedirectMap::Pair>& pairs)
{
    return RedirectMap::rateFor(RedirectMap::allLocal(pairs));
}

void RedirectCheck::start(const std::string& userAgent)
{
    auto pairs = RedirectMap::parse(text_).pairs;
    if (pairs.empty()) return;
    // Has to come before `run_` is raised: `stop` finds the thread to stop by the current number.
    stop();
    const auto run = ++run_;
    if (!results_.empty()) {
        results_.clear();
        emit changed(Field::results);
    }
    const auto total = static_cast<std::int64_t>(pairs.size());
    if (total != total_) {
        total_ = total;
        emit changed(Field::total);
    }
    const double rate = rateFor(pairs);
    Worker worker;
    worker.run = run;
    // The thread may use `this` throughout, because the destructor joins every worker before the
    // members go.
    worker.thread = std::jthread([this, run, rate, userAgent, pairs = std::move(pairs)](std::stop_token stop) {
        RedirectMap::checkAll(
            pairs, userAgent, rate, connections,
            [this, run](const RedirectMap::Result& result) {
                QMetaObject::invokeMethod(
                    this, [this, run, result] { arrived(run, result); }, Qt::QueuedConnection);
            },
            stop);
        // Posted once `checkAll` has returned, as the thread's last act.
        QMetaObject::invokeMethod(
            this, [this, run] { ended(run); }, Qt::QueuedConnection);
    });
    workers_.push_back(std::move(worker));
    running_ = true;
    emit changed(Field::running);
}

void RedirectCheck::stop()
{
    if (!running_) return;
    for (auto& worker : workers_) {
        if (worker.run == run_) worker.thread.request_stop();
    }
    running_ = false;
    emit changed(Field::running);
}

void RedirectCheck::arrived(std::uint64_t run, const RedirectMap::Result& result)
{
    // If run 3 starts while run 2 is finishing, a result carrying 2 is dropped here.
    if (run != run_) return;
    results_.push_back(result);
    emit changed(Field::results);
}

void RedirectCheck::ended(std::uint64_t run)
{
    // The run's thread posted this as its last step, so joining it takes no time.
    std::erase_if(workers_, [run](const Worker& worker) { return worker.run == run; });
    // After a `stop` the flag is already false, so the end of that run sends no second signal.
    if (run == run_ && running_) {
        running_ = false;
        emit changed(Field::running);
    }
}

} // namespace talvix
