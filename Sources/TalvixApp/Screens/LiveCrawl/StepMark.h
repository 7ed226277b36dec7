#pragma once

#include <QWidget>

class QTimer;

namespace talvix {

// The mark of one closing step: a tick once done, a turning arc while it runs, an empty circle
// while it waits. The arc stands still at the top with Reduce Motion on.
class StepMark : public QWidget {
    Q_OBJECT
public:
    enum class State { done, current, waiting };

    explicit StepMark(State state, QWidget* parent = nullptr);

    void setState(State state);
    State state() const { return state_; }
    // The arc's rotation in degrees at `seconds` since 1 January 2001: a clockwise turn every
    // 1.1 seconds, starting at the top.
    static double rotation(double seconds);
    bool spinning() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateTimer();

    State state_;
    QTimer* frames_ = nullptr; // child object
};

} // namespace talvix
