/*
 * Paints a button whose visible face is smaller than its widget, leaving a margin for shadows.
 * faceRect() is the shared geometry: painting, hit testing and the focus ring all start from it,
 * so they stay aligned when the width changes. PressScale supplies the current scale on each paint
 * and asks for repaints while it moves. The Ctrl+N hint is only drawn; no shortcut is registered
 * here.
 */
#include "TalvixApp/Shell/NewCrawlButton.h"

#include "TalvixApp/Shell/PressScale.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FocusRing.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Lacquer.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Shadow.h"
#include "TalvixApp/Studio/Theme.h"

#include <QPainter>

namespace talvix {

namespace {

constexpr double labelInset = 14;
constexpr double labelSpacing = 9;
constexpr double addIconSize = 18;
const QString hintText = QStringLiteral("Ctrl+N");

} // namespace

NewCrawlButton::NewCrawlButton(QWidget* parent) : QAbstractButton(parent), press_(new PressScale(this))
{
    setText(QStringLiteral("New crawl"));
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, but a click doesn't take the keyboard focus from where it was.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The face is passed as a callback, not as a fixed rectangle, because it depends on the
    // current width.
    FocusRing::attach(this, cornerRadius, [this] { return faceRect(); });
}

QRectF NewCrawlButton::faceRect() const
{
    return QRectF(sideInset, 0, width() - 2 * sideInset, faceHeight);
}

QSize NewCrawlButton::sizeHint() const
{
    // This gives 2 × 14 + 180 = 208 by 44 + 12 = 56 pixels, which leaves a face 180 wide.
    return {static_cast<int>(2 * sideInset + 180), static_cast<int>(faceHeight + shadowRoom)};
}

bool NewCrawlButton::hitButton(const QPoint& position) const
{
    // Clicks on the shadow margin are ignored. The test uses the unscaled face, so the clickable
    // area doesn't shrink during a press.
    return faceRect().contains(position);
}

void NewCrawlButton::paintEvent(QPaintEvent*)
{
    const Appearance appearance = Theme::appearanceOf(this);
    const QRectF face = faceRect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The press effect scales the whole button about its centre.
    const double scale = press_->scale();
    // Moving the centre to the origin, scaling and moving back keeps the centre still. At 0.98 a
    // face 180 wide is drawn 176.4 wide, 1.8 less on each side.
    painter.translate(face.center());
    painter.scale(scale, scale);
    painter.translate(-face.center());

    // The layers go from back to front: shadows, fill, border, gloss, then icon and text. Painted
    // later, a shadow would darken the face.
    Studio::paintShadow(painter, face, cornerRadius, {Studio::red.accent.opacity(0.12), 8, 0, 3}, appearance);
    Studio::paintShadow(painter, face, cornerRadius, Studio::lacquerShadow(10), appearance);
    const QPainterPath shape = Studio::continuousRect(face, cornerRadius);
    painter.fillPath(shape, Studio::accentFill.resolve(appearance, face));
    painter.setPen(QPen(QColor(255, 255, 255, qRound(0.18 * 255)), 1));
    painter.drawPath(Studio::continuousRect(Studio::insetForStroke(face, 1), Studio::radiusForStroke(cornerRadius, 1)));
    Studio::paintLacquerGloss(painter, face, cornerRadius);

    const QColor on = Studio::red.on.resolve(appearance);
    const QRectF label = face.adjusted(labelInset, 0, -labelInset, 0);
    Icon::paint(painter, Icon::Name::add, QRectF(label.left(), label.center().y() - addIconSize / 2, addIconSize, addIconSize),
                on);

    const QFont hintFont = Studio::monoFont(11.5, QFont::Medium, this);
    const QFontMetricsF hintMetrics(hintFont, this);
    // The hint is measured before the title is placed, because the title gets what is left. The
    // extra 12 and 4 leave 6 pixels at each side and 2 above and below the text.
    const QSizeF hintSize(hintMetrics.horizontalAdvance(hintText) + 12, hintMetrics.height() + 4);
    const QRectF hint(label.right() - hintSize.width(), label.center().y() - hintSize.height() / 2, hintSize.width(),
                      hintSize.height());
    painter.fillPath(Studio::continuousRect(hint, 5), QColor(255, 255, 255, qRound(0.16 * 255)));
    painter.setFont(hintFont);
    QColor hintColor = on;
    hintColor.setAlphaF(0.75f);
    painter.setPen(hintColor);
    painter.drawText(hint, Qt::AlignCenter, hintText);

    painter.setFont(Studio::font(14.5, QFont::DemiBold, this));
    painter.setPen(on);
    // With the face starting at 14, the label starts at 28, the icon ends at 46 and the title
    // begins at 55. It ends 9 pixels before the hint.
    const QRectF title(label.left() + addIconSize + labelSpacing, label.top(),
                       hint.left() - labelSpacing - (label.left() + addIconSize + labelSpacing), label.height());
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace talvix
