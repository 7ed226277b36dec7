#pragma once

#include <QTimer>
#include <QWidget>

namespace talvix {

class SpringAnimation;

// The notice in the middle of a live map before its first page arrives: a spinner, the phase
// being prepared ("Connecting…") and that pages appear once crawling starts. It fades in and out
// along the small spring (at once with Reduce Motion on).
class PreparingNotice : public QWidget {
    Q_OBJECT
public:
    explicit PreparingNotice(QWidget* parent = nullptr);

    // Shows the notice with the phase's text, or fades it out with none.
    void setPhase(const QString& phase);
    QString phase() const { return phase_; }
    bool shown() const { return shown_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString phase_;
    bool shown_ = false;
    SpringAnimation* fade_ = nullptr; // child object
    QTimer spin_;
    int angle_ = 0;
};

} // namespace talvix
