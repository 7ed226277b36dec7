#pragma once

namespace talvix {

// Where a crawl-speed slider puts each whole rate, from 1 request a second to `top`, as a
// position from 0 to `span()`. Every slider puts the rates up to the default rate where the
// public ceiling's slider puts them, so the settings' slider (up to 10) and the live card's (up to
// 50 and no cap on a local host) show the default 5/s at the same place; the faster rates share
// the rest of the track evenly. A scale up to the public ceiling is even throughout.
class SpeedScale {
public:
    // `top` is the highest rate offered, at least 1 (51 stands for no cap on a local host).
    explicit SpeedScale(int top);

    int top() const { return top_; }
    // The highest position.
    int span() const;
    // The position of `rate`, clamped to 1…top.
    int positionOf(int rate) const;
    // The rate nearest to `position`.
    int rateAt(int position) const;

private:
    // Positions between two rates up to the default rate, and above it.
    int lowStep() const;
    int highStep() const;
    int knee() const;

    int top_;
};

} // namespace talvix
