#pragma once

#include <QImage>

#include "TalvixApp/Studio/Surface.h"

namespace talvix {

// A developer screen that shows every control of the design system at once (palette, buttons,
// segmented controls, tags, rows, stats, meters, sparklines, icons, cards, code blocks, grain), so
// the whole look can be reviewed in one picture per appearance.
class Gallery : public Surface {
    Q_OBJECT
public:
    explicit Gallery(QWidget* parent = nullptr);

    // The gallery drawn off screen in one appearance, with motion settled.
    static QImage render(Appearance appearance);
};

} // namespace talvix
