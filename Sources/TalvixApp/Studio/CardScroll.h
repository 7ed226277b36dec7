#pragma once

#include <QScrollArea>

namespace talvix {

class Surface;

// A scrolling column of cards. The cards fade out over `fade` points at the top and bottom
// edges, and their shadows keep `bleed` points of room at the left and right: give the scroll
// area `bleed` more width on each side than the column it shows (screens use bleed 32 and fade
// 12, matching their 32-point margins); the content is inset by as much, so the cards still line
// up with the column. The fade blends into the window background behind the screen; content
// that should start clear of it brings its own top and bottom margins.
class CardScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit CardScroll(QWidget* parent = nullptr, double bleed = 32, double fade = 12);

    // Lay the cards out in this surface (it paints their shadows).
    Surface* content() const { return content_; }
    double bleed() const { return bleed_; }
    double fade() const { return fade_; }

private:
    double bleed_;
    double fade_;
    Surface* content_ = nullptr; // owned by the scroll area
};

} // namespace talvix
