#pragma once

#include <QString>

namespace talvix {

// Hover help that always reads as the text it is: Qt would lay out a tooltip that looks like
// markup as rich text, so such a text is escaped inside a rich-text frame.
QString plainToolTip(const QString& text);

} // namespace talvix
