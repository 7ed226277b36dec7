#pragma once

#include <QString>

class QWidget;

namespace talvix {

class CardCanvas;
class CardScroll;
class StyledText;

// The pieces the insight screens share.
namespace screenparts {

// The screen bar's leading side: the title (20 points, semibold) and, on its baseline, a
// monospaced 12.5-point subtitle in tertiary ink, which `subtitle` receives.
QWidget* titled(const QString& title, StyledText** subtitle);

// A card scroll (bleed 32, fade 12) whose content is `content` inset 16 points at the sides and
// bottom, above a flexible space.
CardScroll* scrolled(QWidget* parent, QWidget* content);

// The same holding a new card canvas, which `canvas` receives.
CardScroll* scrolledCanvas(QWidget* parent, CardCanvas** canvas);

} // namespace screenparts

} // namespace talvix
