#pragma once

#include <QMarginsF>
#include <QRectF>

#include "TalvixApp/Studio/Appearance.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Shadow.h"

class QPainter;

// The card and its finish as painting on any QPainter (a widget, an image, a PDF page).
namespace talvix::Studio {

// The card's double shadow: a tight contact shadow and a soft ambient one.
inline constexpr ShadowStyle contactShadow{shadowContact, 1, 0, 1};
inline constexpr ShadowStyle ambientShadow{shadowAmbient, 14, 0, 6};

// How far the two shadows reach beyond a card.
QMarginsF cardShadowReach();

// Both shadows of a shape (the card's own, or a surface that draws its own background).
void paintStudioShadow(QPainter& painter, const QRectF& shape, double radius, Appearance appearance);

// The card without its shadows: the panel fill, the 1-point border inside the edge and the rim
// light along the top.
void paintCardBody(QPainter& painter, const QRectF& rect, double radius, Appearance appearance);

// A whole card: shadows, then the body.
void paintCard(QPainter& painter, const QRectF& rect, double radius, Appearance appearance);

// The rim light: a 1-point inside stroke, light at the top edge and gone by 45 % of the height.
void paintEdgeLight(QPainter& painter, const QRectF& rect, double radius, Appearance appearance);

} // namespace talvix::Studio
