/*
 * Computes the gap below a smaller text from the descents of two fonts and wraps the widget in a
 * holder with that bottom margin.
 */
#include "TalvixApp/Screens/Common/Baseline.h"

#include <cmath>

#include <QFontMetricsF>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Studio/Fonts.h"

namespace talvix {

QWidget* onBaselineOf(double largeSize, QWidget* child, double childSize, QWidget* parent)
{
    const double lift =
        QFontMetricsF(Studio::font(largeSize)).descent() - QFontMetricsF(Studio::font(childSize)).descent();
    auto* holder = new QWidget(parent);
    // Descents of 6 and 3.4 give 2.6, rounded to 3 pixels; a child with the deeper descent gets no
    // lift.
    auto* column = Boxes::column(holder, 0, {0, 0, 0, static_cast<int>(std::lround(std::max(0.0, lift)))});
    child->setParent(holder);
    column->addWidget(child);
    return holder;
}

} // namespace talvix
