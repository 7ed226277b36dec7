#pragma once

#include "TalvixApp/Model/ModelClock.h"

#include <QPointer>

#include <vector>

namespace talvix::test {

// A model clock that only moves when the test says so. Delayed calls run, in time order, while
// `advance` passes their moment.
class ManualClock final : public ModelClock {
public:
    double now() const override { return now_; }
    void after(double seconds, QObject* context, std::function<void()> action) override;

    // Moves time forward by `seconds`, running every call that falls due on the way.
    void advance(double seconds);
    // Delayed calls not yet run (calls whose context has gone still count until their moment).
    std::size_t pending() const { return calls_.size(); }

private:
    struct Call {
        double at;
        std::uint64_t order;
        QPointer<QObject> context;
        std::function<void()> action;
    };
    double now_ = 1000.0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Call> calls_;
};

} // namespace talvix::test
