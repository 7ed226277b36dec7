#pragma once

#include <optional>

#include <QWidget>

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixApp/Studio/Icon.h"

namespace talvix {

// An icon as a widget: a size × size square painted in `color`, or, without one, in the
// foreground (window text) colour of its surroundings.
class IconView : public QWidget {
    Q_OBJECT
public:
    IconView(Icon::Name name, double size, QWidget* parent = nullptr);

    void setName(Icon::Name name);
    void setColor(std::optional<DynamicColor> color);
    Icon::Name name() const { return name_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Icon::Name name_;
    double size_;
    std::optional<DynamicColor> color_;
};

} // namespace talvix
