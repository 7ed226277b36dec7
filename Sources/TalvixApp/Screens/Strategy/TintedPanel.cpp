/*
 * Paints the panel from scratch on each repaint, resolving both colours against the widget's
 * appearance at that moment and keeping none between paints.
 */
#include "TalvixApp/Screens/Strategy/TintedPanel.h"

#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

void TintedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const QRectF box(rect());
    painter.fillPath(Studio::continuousRect(box, 16), Studio::red.soft.opacity(0.55).resolve(appearance));
    // A pen straddles its path, so a stroke along `box` itself would lose its outer half to the
    // widget's clipping; hence the inset path with its own radius.
    painter.strokePath(Studio::continuousRect(Studio::insetForStroke(box, 1), Studio::radiusForStroke(16, 1)),
                       QPen(Studio::red.accent.opacity(0.35).resolve(appearance), 1));
}

} // namespace talvix
