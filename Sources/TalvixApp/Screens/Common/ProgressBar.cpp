/*
 * Presets a MeterView as a thin bar starting at zero; setProgress replaces the whole meter and
 * passes the fraction on without clamping it.
 */
#include "TalvixApp/Screens/Common/ProgressBar.h"

#include "TalvixApp/Studio/Palette.h"

namespace talvix {

ProgressBar::ProgressBar(QWidget* parent) : MeterView(Meter{0, Studio::red.accent, Studio::track, 0}, parent)
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Progress"));
}

void ProgressBar::setProgress(double fraction, DynamicColor color)
{
    setMeter(Meter{fraction, color, Studio::track, 0});
}

} // namespace talvix
