#pragma once

class QVBoxLayout;
class QWidget;

namespace talvix {

class Card;

// The two columns every toolkit pane lays out: a form card of a fixed width on the left, which
// scrolls when it is taller than the pane, and a column taking the rest, aligned at the top, 16
// points apart, inset 16 points at the sides and the bottom.
struct PaneColumns {
    Card* form = nullptr;         // its content is a column `formSpacing` apart
    QVBoxLayout* right = nullptr; // the right column's layout

    static PaneColumns build(QWidget* pane, int formWidth, int formSpacing, int rightSpacing);
};

} // namespace talvix
