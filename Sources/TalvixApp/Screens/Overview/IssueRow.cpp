/*
 * Draws one issue row by hand: a dot, a title, an optional second line, and figures set from the
 * right edge inwards. paintEvent keeps the finished face in a pixmap and calls paintFace only for
 * a new combination of size, appearance, selection and pixel ratio. The row's figures are fixed at
 * construction; only the selection changes later, through setSelected. Widths are settled in
 * paintFace by giving the figures their columns first and the title what is left.
 */
#include "TalvixApp/Screens/Overview/IssueRow.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Meter.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/PixmapMemo.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

// These widths are fixed so that the columns line up from row to row without the rows knowing
// about each other.
constexpr double sideInset = 10;
constexpr double spacing = 10;
constexpr double dotSize = 8;
constexpr double shareWidth = 46;
constexpr double meterWidth = 64;
// The narrowest meter still read as a share: below its full width it gives way to the title.
constexpr double narrowestMeter = 24;
constexpr double meterHeight = 5;
constexpr double countWidth = 44;

} // namespace

// row_ and advanced_ are initialised before the body runs, which matters because sizeHint() reads
// advanced_ to choose between the one-line and two-line height.
IssueRow::IssueRow(IssueListFigures::Row row, bool advanced, QWidget* parent)
    : QAbstractButton(parent), row_(std::move(row)), advanced_(advanced)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    setCheckable(true);
    QString spoken = QString::fromStdString(row_.type) + QStringLiteral(": ") + QString::fromStdString(row_.count);
    if (advanced_) spoken += QStringLiteral(", ") + QString::fromStdString(row_.kind);
    setAccessibleName(spoken);
    // The share column holds shares of HTML pages beside shares of all responses: the row names
    // its own whole.
    setToolTip(QString::fromStdString(row_.whole));
}

// Repainting is requested explicitly because the tint depends on selected_, not on the checked
// state that the button handles itself.
void IssueRow::setSelected(bool selected)
{
    selected_ = selected;
    // The checked state is what assistive tools read as "selected".
    setChecked(selected);
    update();
}

// The height is the text lines plus padding above and below, rounded up so no line is clipped.
// With a title line of 16 and a second line of 13, advanced detail gives 16 + 14 + 12 = 42, and
// the plain row 16 + 16 = 32.
QSize IssueRow::sizeHint() const
{
    const double title = QFontMetricsF(Studio::font(13, QFont::Medium, this)).height();
    const double kind = advanced_ ? 1 + QFontMetricsF(Studio::font(11, QFont::Normal, this)).height() : 0;
    const double padding = advanced_ ? 6 : 8;
    return {240, static_cast<int>(std::ceil(title + kind + 2 * padding))};
}

QSize IssueRow::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void IssueRow::paintEvent(QPaintEvent*)
{
    // The face is text and bars that only change with the figures: drawn once, then reused
    // for every frame of a scroll.
    const Appearance appearance = Theme::appearanceOf(this);
    // The key must name everything the face depends on that can change. row_ and advanced_ are
    // left out because they stay as constructed; if either becomes changeable it has to join the
    // key, or an old face would be shown.
    const QString key = QStringLiteral("%1x%2/%3/%4/%5").arg(width()).arg(height()).arg(int(appearance)).arg(selected_).arg(devicePixelRatioF());
    QPainter painter(this);
    painter.drawPixmap(0, 0, face_.get(key, size(), devicePixelRatioF(), [&](QPainter& face) { paintFace(face, appearance); }));
}

// left moves right past the dot and right moves left past each figure drawn; what remains between
// them is the title's. The drawing order on the right is therefore also the column order.
void IssueRow::paintFace(QPainter& painter, Appearance appearance) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Painted first so that the tint lies under the dot and the text.
    if (selected_) painter.fillPath(Studio::continuousRect(QRectF(rect()), 10), Studio::red.soft.resolve(appearance));

    const double middle = height() / 2.0;
    const QColor tone = toneColor(row_.tone).resolve(appearance);
    double left = sideInset;
    const QRectF dot(left, middle - dotSize / 2, dotSize, dotSize);
    if (row_.hollow) {
        painter.setPen(QPen(tone, 1.5));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its outline, so the circle is pulled in by half of the 1.5 stroke.
        // The ring's outer edge then measures 6.5 + 1.5 = 8, the same as a filled dot.
        painter.drawEllipse(dot.adjusted(0.75, 0.75, -0.75, -0.75));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(tone);
        painter.drawEllipse(dot);
    }
    left += dotSize + spacing;

    double right = width() - sideInset;
    // The issue's name is what the row is read by: the meter gives up its room to it first.
    const QFont titleFont = Studio::font(13, QFont::Medium, this);
    const QFontMetricsF titleMetrics(titleFont);
    const double figures = countWidth + spacing + (advanced_ && row_.share ? shareWidth + spacing : 0);
    // How far the title overruns its room beside a full meter; negative when it fits. In a
    // 300-wide advanced row with a share, 290 - 28 - 110 - 64 - 8 leaves 80, so a title of 100
    // lacks 20.
    const double lacking = titleMetrics.horizontalAdvance(QString::fromStdString(row_.type)) -
                           (right - left - figures - meterWidth - 8);
    // The meter shrinks by exactly what the title lacks, down to its limit: lacking 20 gives 44,
    // lacking 70 gives 24 and the title is cut. Site-wide rows draw no meter, so nothing is taken
    // from them.
    const double meter = row_.siteWide ? meterWidth : std::clamp(meterWidth - std::max(0.0, lacking), narrowestMeter, meterWidth);
    const QFont countFont = Studio::monoFont(12.5, QFont::Medium, this);
    painter.setFont(countFont);
    painter.setPen(Studio::ink.resolve(appearance));
    if (row_.siteWide) {
        // No page count to draw a bar of: the word takes the bar's place too.
        const double room = countWidth + spacing + meterWidth;
        // Replaces the count font and colour set just above, as this text is a word in a quieter
        // style.
        painter.setFont(Studio::monoFont(11, QFont::Normal, this));
        painter.setPen(Studio::ink3.resolve(appearance));
        painter.drawText(QRectF(right - room, 0, room, height()), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(row_.count));
        // Takes off 118 + 10, the same 128 as a count and a full meter with their gaps, so the
        // share column stays in line with rows whose meter is at full width.
        right -= room + spacing;
    } else {
        painter.drawText(QRectF(right - countWidth, 0, countWidth, height()), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(row_.count));
        right -= countWidth + spacing;
        const Meter bar{row_.fraction, toneColor(row_.tone), Studio::track, 0};
        bar.paint(painter, QRectF(right - meter, middle - meterHeight / 2, meter, meterHeight), appearance);
        right -= meter + spacing;
    }

    // The share column takes up room only when it is drawn, under the same condition that figures
    // used above; the two must stay alike for the meter sum to hold.
    if (advanced_ && row_.share) {
        painter.setFont(Studio::monoFont(11, QFont::Normal, this));
        painter.setPen(Studio::ink3.resolve(appearance));
        painter.drawText(QRectF(right - shareWidth, 0, shareWidth, height()), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(*row_.share));
        right -= shareWidth + spacing;
    }
    // At least 8 points stay free between the title and the figures.
    const double titleRoom = std::max(0.0, right + spacing - 8 - left);

    const QFont kindFont = Studio::font(11, QFont::Normal, this);
    const QFontMetricsF kindMetrics(kindFont);
    // Title and second line are centred as one block. The 1 between them matches the one in
    // sizeHint().
    const double blockHeight = titleMetrics.height() + (advanced_ ? 1 + kindMetrics.height() : 0);
    const double top = middle - blockHeight / 2;
    painter.setFont(titleFont);
    painter.setPen(Studio::ink.resolve(appearance));
    painter.drawText(QRectF(left, top, titleRoom, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     TextFitting::elided(QString::fromStdString(row_.type), Qt::ElideRight, titleMetrics, titleRoom));
    if (advanced_) {
        painter.setFont(kindFont);
        painter.setPen(Studio::ink3.resolve(appearance));
        painter.drawText(
            QRectF(left, top + titleMetrics.height() + 1, titleRoom, kindMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            TextFitting::elided(QString::fromStdString(row_.kind), Qt::ElideRight, kindMetrics, titleRoom));
    }
}

} // namespace talvix
