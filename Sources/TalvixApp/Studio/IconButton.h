#pragma once

#include <QAbstractButton>
#include <QSize>

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixApp/Studio/Icon.h"

namespace talvix {

// A borderless button that shows only an icon, centred in its whole clickable area; the title is
// its help text and accessible name. It dims while pressed.
class IconButton : public QAbstractButton {
    Q_OBJECT
public:
    IconButton(Icon::Name icon, double iconSize, DynamicColor color, QSize area, const QString& title,
               QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Icon::Name icon_;
    double iconSize_;
    DynamicColor color_;
};

} // namespace talvix
