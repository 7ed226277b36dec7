#pragma once

#include <QRectF>

#include "TalvixApp/Studio/Appearance.h"
#include "TalvixApp/Studio/DynamicColor.h"

class QPainter;

namespace talvix::Studio {

// The panels that float over content (a map's legend and tool strip, tooltips, notices, the
// export card): the card fill at the material's strength in a continuous rounded rectangle, with
// a 1-point border inside its edge. The thin material lets what lies beneath show through.
enum class Material { ultraThin, regular, solid };

void paintPanel(QPainter& painter, const QRectF& rect, double radius, Material material, DynamicColor border,
                Appearance appearance);

} // namespace talvix::Studio
