#pragma once

#include <QWidget>

#include "TalvixApp/Studio/Appearance.h"

class QTimer;

namespace talvix {

// The indeterminate progress mark: an arc turning around a faint track, while shown.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(double side = 20, QWidget* parent = nullptr);

    // A pane with a spinner in the middle of all its space: a screen's loading state.
    static QWidget* centred(QWidget* parent, double side = 20);
    // The mark at `turn` degrees in `square`, on any painter.
    static void paint(QPainter& painter, const QRectF& square, int turn, Appearance appearance);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double side_;
    int turn_ = 0;
    QTimer* timer_ = nullptr; // child object
};

} // namespace talvix
