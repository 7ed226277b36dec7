/*
 * Shows a page's indexability verdict as a toned dot followed by its text. The verdict is worked
 * out from the page when it is set, and the page itself is not kept, so later changes to it need
 * another setPage(). The widget's size and face come from width() and paint(), which take the
 * verdict as an argument and share the dot, gap and text sizes.
 */
#include "TalvixApp/Screens/Common/IndexabilityLabel.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Pages/PageRow.h"

namespace talvix {

namespace {

constexpr double dot = 6;
constexpr double gap = 5;
constexpr double textSize = 11.5;

} // namespace

IndexabilityLabel::IndexabilityLabel(const PageRow& page, QWidget* parent)
    : QWidget(parent), verdict_(Indexability::of(page))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IndexabilityLabel::setPage(const PageRow& page)
{
    verdict_ = Indexability::of(page);
    // The new verdict's text may be longer or shorter, so the layout has to ask for the size
    // again.
    updateGeometry();
    update();
}

double IndexabilityLabel::width(const Indexability& verdict, const QPaintDevice* device)
{
    return dot + gap + QFontMetricsF(Studio::font(textSize, QFont::Normal, device)).horizontalAdvance(
                           QString::fromStdString(verdict.text));
}

void IndexabilityLabel::paint(QPainter& painter, const QRectF& rect, const Indexability& verdict,
                              Appearance appearance)
{
    // Saved and restored so that the caller's pen, brush, font and render hints survive the call.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toneColor(verdict.tone).resolve(appearance));
    painter.drawEllipse(QRectF(rect.left(), rect.center().y() - dot / 2, dot, dot));
    const QFont font = Studio::font(textSize, QFont::Normal, painter.device());
    painter.setFont(font);
    painter.setPen(Studio::ink2.resolve(appearance));
    // In a rectangle narrower than the 11 points of dot and gap, the text width stops at 0 instead
    // of going negative.
    const QRectF text(rect.left() + dot + gap, rect.top(), std::max(0.0, rect.width() - dot - gap), rect.height());
    painter.drawText(
        text, Qt::AlignLeft | Qt::AlignVCenter,
        TextFitting::elided(QString::fromStdString(verdict.text), Qt::ElideRight, QFontMetricsF(font), text.width()));
    painter.restore();
}

QSize IndexabilityLabel::sizeHint() const
{
    // Rounded up so the text is not elided at its own preferred size: a text of 60.3 needs 71.3
    // and gets 72.
    return {static_cast<int>(std::ceil(width(verdict_, this))), 16};
}

void IndexabilityLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), verdict_, Theme::appearanceOf(this));
}

} // namespace talvix
