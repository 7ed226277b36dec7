#pragma once

#include <QWidget>

namespace talvix {

// A number stepped between bounds: a "−" and a "+" segment side by side. A segment that would
// leave the bounds does nothing and is drawn faint. Up and down keys step too.
class Stepper : public QWidget {
    Q_OBJECT
public:
    Stepper(int minimum, int maximum, int step, QWidget* parent = nullptr);

    int value() const { return value_; }
    // Shows `value` as it is, even outside the bounds (a stored value the steps have not
    // touched); without emitting `valueChanged`.
    void setValue(int value);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }

    // One step down (-1) or up (+1), as a click does.
    void stepBy(int direction);

    QSize sizeHint() const override { return {48, 22}; }

signals:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool canStep(int direction) const;

    int minimum_;
    int maximum_;
    int step_;
    int value_;
};

} // namespace talvix
