#pragma once

class QWidget;

namespace talvix {

class CardCanvas;
class CardScroll;

// The pieces the insight screens share.
namespace screenparts {

// A card scroll (bleed 32, fade 12) whose content is `content` inset 16 points at the sides and
// bottom, above a flexible space.
CardScroll* scrolled(QWidget* parent, QWidget* content);

// The same holding a new card canvas, which `canvas` receives.
CardScroll* scrolledCanvas(QWidget* parent, CardCanvas** canvas);

} // namespace screenparts

} // namespace talvix
