#pragma once

#include <QWidget>

namespace talvix {

// The header strip at the top of a screen: the screen's title (or any leading view) at the
// leading edge, its controls at the trailing edge, at least 32 points apart. Every screen's
// header is 58 points high below an 8-point margin and inset 18 points on both sides. The bar
// styles nothing: fonts and colours are the screen's.
class ScreenBar : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of both views; either may be null for an empty side.
    ScreenBar(QWidget* leading, QWidget* trailing, QWidget* parent = nullptr);

    static constexpr int barHeight = 58;
    static constexpr int topMargin = 8;
    static constexpr int sideInset = 18;
    static constexpr int spacing = 10;
    static constexpr int minimumGap = 12;

    QWidget* leading() const { return leading_; }
    QWidget* trailing() const { return trailing_; }

private:
    QWidget* leading_ = nullptr;  // child widget
    QWidget* trailing_ = nullptr; // child widget
};

} // namespace talvix
