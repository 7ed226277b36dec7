#pragma once

// The meta-object compiler cannot read the C++20 library headers the checker pulls in; it only
// needs the class and its signal.
#ifndef Q_MOC_RUN
#include "TalvixCore/Insights/SiteReports/RedirectMap.h"
#endif

#include <QObject>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace talvix {

// The check of a pasted redirect map against the live sites, owned by the application model for
// its whole life, so a running check and its results outlive the pane that shows them. GUI
// thread only; the requests run on a thread of the check's own.
//
// Each start is a new run with a number of its own. Results reach `results` only while their
// run is the latest started, so the late results of a stopped or replaced run never mix with a
// newer one's, and the end of an older run never clears a newer run's running state. After a
// stop, the pairs that were in flight still report (as "Stopped" or their request's error).
class RedirectCheck final : public QObject {
    Q_OBJECT
public:
    enum class Field { text, results, total, running };

    // Pairs checked at the same time.
    static constexpr int connections = 4;

    explicit RedirectCheck(QObject* parent = nullptr);
    // Stops every run and waits for its requests to end.
    ~RedirectCheck() override;

    const std::string& text() const { return text_; }
    // Editing the text never touches a run under way.
    void setText(std::string text);
    // Another map altogether (an imported file, an empty one too): the run under way stops and
    // the results of the map before go with it.
    void replaceText(std::string text);
    // In the order the pairs finished.
    const std::vector<RedirectMap::Result>& results() const { return results_; }
    // The pairs of the latest started run; 0 before the first.
    std::int64_t total() const { return total_; }
    bool running() const { return running_; }
    std::uint64_t run() const { return run_; }

    // Checks the pairs of the current text, sending `userAgent`. A text without a pair changes
    // nothing; otherwise a run under way is stopped and the results start afresh.
    void start(const std::string& userAgent);
    // Stops the run under way: no further pair starts and the check is idle at once.
    void stop();

    // The results as CSV in the order of the current text's lines.
    std::string csv() const { return RedirectMap::csv(text_, results_); }

    // Requests a second for a run: 10 as soon as one old address is on a public host, 50 when
    // every one is local.
    static double rateFor(const std::vector<RedirectMap::Pair>& pairs);

signals:
    void changed(talvix::RedirectCheck::Field field);

private:
    void arrived(std::uint64_t run, const RedirectMap::Result& result);
    void ended(std::uint64_t run);

    struct Worker {
        std::uint64_t run = 0;
        std::jthread thread;
    };

    std::string text_;
    std::vector<RedirectMap::Result> results_;
    std::int64_t total_ = 0;
    bool running_ = false;
    std::uint64_t run_ = 0;
    // Runs whose thread has not ended yet: the current one and stopped ones finishing.
    std::vector<Worker> workers_;
};

} // namespace talvix
