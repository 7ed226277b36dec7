#pragma once

#include <QWidget>

class QTimer;

namespace talvix {

// A small spinning arc centred in its area, turning while shown.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* turn_ = nullptr; // child object
    int angle_ = 0;
};

} // namespace talvix
