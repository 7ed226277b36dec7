#pragma once

#include <QAbstractButton>

namespace talvix {

// A small toggle drawn as a capsule: the title in secondary ink while off, on the accent tint
// with an accent outline while on. Checkable; `toggled` reports each flip.
class FilterChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit FilterChip(const QString& title, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace talvix
