#pragma once

#include <QWidget>

namespace talvix {

// `child` in a holder that lifts it off the bottom of a bottom-aligned row by the difference of
// the two fonts' descents, so its text shares the baseline of a larger text in the same row.
QWidget* onBaselineOf(double largeSize, QWidget* child, double childSize, QWidget* parent);

} // namespace talvix
