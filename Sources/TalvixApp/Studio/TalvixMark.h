#pragma once

#include <QWidget>

namespace talvix {

// The ruby mascot in a square of `size` points, inset by 6 % on every edge; decoration only.
class TalvixMark : public QWidget {
    Q_OBJECT
public:
    explicit TalvixMark(double size, QWidget* parent = nullptr);

    QRectF mascotFrame() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double size_;
};

} // namespace talvix
