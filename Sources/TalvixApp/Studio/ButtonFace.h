#pragma once

#include <optional>

#include <QSizeF>
#include <QString>

#include "TalvixApp/Studio/Appearance.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Shadow.h"

class QPaintDevice;
class QPainter;
class QRectF;

namespace talvix {

// How a push button of the design system looks, as painting on any QPainter. Five kinds:
// `normal` (raised, bordered), `primary` (lacquered accent), `danger` (raised, critical text),
// `quiet` (label only) and `ruby` (lacquered accent, white text); compact or regular size.
struct ButtonFace {
    enum class Kind { normal, primary, danger, quiet, ruby };

    Kind kind = Kind::normal;
    bool compact = false;
    QString title;
    std::optional<Icon::Name> icon;
    double iconSize = 13;
    bool iconAfter = false;

    static constexpr double cornerRadius = 9;
    double height() const { return compact ? 24 : 28; }
    double horizontalPadding() const { return compact ? 9 : 12; }
    double fontSize() const { return compact ? 11.5 : 12.5; }
    bool lacquered() const { return kind == Kind::primary || kind == Kind::ruby; }

    // The natural size: the label's width plus padding, by the fixed height.
    QSizeF size(const QPaintDevice* device) const;

    // The shadows beneath the button: none for `quiet`, the lacquer's too for the accent kinds.
    std::vector<Studio::ShadowStyle> shadows() const;

    // Fill, border, lacquer gloss and label, without the shadows.
    void paintFace(QPainter& painter, const QRectF& rect, Appearance appearance) const;
    // Everything, at 75 % opacity while pressed.
    void paint(QPainter& painter, const QRectF& rect, Appearance appearance, bool pressed = false) const;

    bool operator==(const ButtonFace&) const = default;
};

} // namespace talvix
