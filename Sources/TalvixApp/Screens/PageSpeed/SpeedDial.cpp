/*
 * Paints a score as a ring with its number: first the full track, then the coloured arc over it,
 * then the digits. The score is fixed at construction, so a new score needs a new dial.
 */
#include "TalvixApp/Screens/PageSpeed/SpeedDial.h"

#include "TalvixApp/Screens/PageSpeed/SpeedColors.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Theme.h"

#include <QPainter>

#include <algorithm>

namespace talvix {

namespace {
constexpr double inset = 5;
constexpr double stroke = 9;
} // namespace

SpeedDial::SpeedDial(int score, QWidget* parent) : QWidget(parent), score_(score)
{
    setFixedSize(124, 124);
}

void SpeedDial::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const double side = std::min(area.width(), area.height());
    // In the fixed 124-point square the circle is 114 across; its stroke reaches 4.5 points
    // outwards, within the 5-point inset.
    const QRectF circle(area.center().x() - side / 2, area.center().y() - side / 2, side, side);

    painter.setPen(QPen(Studio::track.resolve(appearance), stroke, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(circle);

    // The clamp limits the arc only; the digits and the band colour use score_ as given.
    const int shown = std::clamp(score_, 0, 100);
    if (shown > 0) {
        // A score of 75 spans 75 * 360 * 16 / 100 = 4320 sixteenths, or 270 degrees; the minus
        // sign makes it run clockwise.
        painter.setPen(QPen(SpeedColors::score(score_).resolve(appearance), stroke, Qt::SolidLine, Qt::RoundCap));
        // Qt counts angles anticlockwise from 3 o'clock in sixteenths of a degree.
        painter.drawArc(circle, 90 * 16, -static_cast<int>(shown * 360 * 16 / 100));
    }

    // The text face's digits are all of one width already.
    painter.setFont(Studio::font(34, QFont::DemiBold, this));
    painter.setPen(Studio::ink.resolve(appearance));
    painter.drawText(rect(), Qt::AlignCenter, QString::number(score_));
}

} // namespace talvix
