#pragma once

#include <QAbstractButton>

namespace talvix {

// A small on/off switch: a capsule track, the accent when on, with a round knob.
class SwitchToggle : public QAbstractButton {
    Q_OBJECT
public:
    explicit SwitchToggle(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {26, 15}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace talvix
