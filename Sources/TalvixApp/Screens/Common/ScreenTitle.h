#pragma once

#include <QString>

class QWidget;

namespace talvix {

class StyledText;

// The leading side of a screen bar: the screen's title (semibold, in ink) and, on its baseline,
// a monospaced subtitle in tertiary ink, which `subtitle` receives. The title always shows whole:
// when the bar is short of room, the subtitle gives way first, shortened with an ellipsis, so the
// screen still says what it is. `title` receives the title when given.
QWidget* screenTitle(const QString& text, StyledText** subtitle, double size = 20, double subtitleSize = 12.5,
                     StyledText** title = nullptr);

// Makes a title keep its whole width in a row that is short of room: the views beside it (a
// subtitle, an address field) give way instead.
void keepWhole(StyledText& title);

} // namespace talvix
