#pragma once

#include <optional>

#include <QWidget>

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixApp/Studio/Overhang.h"

namespace talvix {

// A plain area that cards and controls sit on: optionally filled (the window background behind a
// screen), and the painter of their shadows and hover highlights. Screens lay their cards out in
// one so the cards' shadows show.
class Surface : public QWidget, public OverhangHost {
    Q_OBJECT
public:
    explicit Surface(QWidget* parent = nullptr);

    void setFill(std::optional<DynamicColor> fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<DynamicColor> fill_;
};

} // namespace talvix
