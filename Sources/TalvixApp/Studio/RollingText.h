#pragma once

#include <QString>

#include "TalvixApp/Studio/TabularText.h"

class QPainter;
class QPointF;

namespace talvix {

// Digits in flight: from the `previous` text (progress 0) to the current one (1, or a little
// beyond while a bouncy spring overshoots); `rising` says whether the number went up, so the new
// characters come from below.
struct RollingState {
    QString previous;
    double progress = 1;
    bool rising = true;

    bool settled() const { return progress >= 1; }
    bool operator==(const RollingState&) const = default;
};

// Paints `current` at its baseline, rolling each character that differs from the previous text
// (the two aligned at their right ends, where numbers change), each clipped to its own cell.
void paintRollingText(QPainter& painter, const TabularText& text, const QPointF& baselineLeft, const QString& current,
                      const RollingState& state);

} // namespace talvix
