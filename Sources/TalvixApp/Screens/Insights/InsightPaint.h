#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "TalvixApp/Studio/Appearance.h"
#include "TalvixApp/Studio/DynamicColor.h"

// Small drawing helpers the insight cards share, for any QPainter (a widget, an image, a page).
namespace talvix::insightpaint {

QFont text(double size, QFont::Weight weight = QFont::Normal);
QFont mono(double size, QFont::Weight weight = QFont::Normal);

// One line of `value` in `font` and `color`, aligned in `rect`, shortened by `elide` when too wide.
// Answers the width drawn.
double line(QPainter& painter, const QRectF& rect, const QString& value, const QFont& font, const QColor& color,
            Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, Qt::TextElideMode elide = Qt::ElideRight);
// Wrapped text in `width`, at most `lines` lines (0: no limit); answers the height it takes. With
// `paint` false it only measures.
double wrapped(QPainter* painter, const QPointF& at, double width, const QString& value, const QFont& font,
               const QColor& color, int lines = 0, double extraSpacing = 0);
double width(const QString& value, const QFont& font);
double lineHeight(const QFont& font);

// A fixed sRGB colour from components 0…1.
QColor rgb(double red, double green, double blue, double alpha = 1);

} // namespace talvix::insightpaint
