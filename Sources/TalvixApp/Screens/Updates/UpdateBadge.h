#pragma once

#include <QWidget>

class QVariantAnimation;

namespace talvix {

// The update window's badge: the red mascot in a tinted ring, 64 points square, with a small
// spinner at its lower right while an update installs.
class UpdateBadge : public QWidget {
    Q_OBJECT
public:
    explicit UpdateBadge(QWidget* parent = nullptr);

    void setSpinning(bool spinning);
    bool spinning() const { return spinning_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool spinning_ = false;
    double angle_ = 0;
    QVariantAnimation* turn_ = nullptr; // child object
};

} // namespace talvix
