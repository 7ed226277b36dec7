#pragma once

#include <QWidget>

namespace talvix {

class RateSlider;

class FastSpeedWarning;
class RollingLabel;

// The Crawling tab's speed card: what the pacing does, the request-rate ceiling of new crawls as
// a large number that rolls when it changes, a slider from 1 to `top`, the full fast-speed
// warning above 8 requests a second, and the crawler's four promises. It stores nothing: the
// slider's moves go out as `limitChanged`, and the caller decides what they mean.
class SpeedLimitHero : public QWidget {
    Q_OBJECT
public:
    SpeedLimitHero(double limit, double top, QWidget* parent = nullptr);

    double limit() const { return limit_; }
    // Shows `limit` without emitting `limitChanged`.
    void setLimit(double limit);

    RateSlider* slider() const { return slider_; }
    RollingLabel* number() const { return number_; }
    FastSpeedWarning* warning() const { return warning_; }
    // The promise lines, in order.
    QStringList promises() const;

    // The fourth promise, naming the public limit.
    static QString publicPromise();

signals:
    void limitChanged(double limit);

private:
    void refresh();

    double limit_;
    RateSlider* slider_ = nullptr;        // child widget
    RollingLabel* number_ = nullptr;      // child widget
    FastSpeedWarning* warning_ = nullptr; // child widget
    QStringList promises_;
};

} // namespace talvix
