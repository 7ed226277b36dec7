#pragma once

#include <optional>

#include <QObject>
#include <QPalette>

#include "TalvixApp/Studio/Appearance.h"

class QWidget;

namespace talvix {

class AppearancePortal;

// Which look the interface paints in and whether it may animate. The desktop's preference comes
// from the settings portal, or, without one, from the lightness of the platform palette at start;
// the "appearance" preference can force either look. Changes repaint every widget and give plain
// Qt widgets a matching palette, so no view has to watch the appearance itself. GUI thread only.
class Theme : public QObject {
    Q_OBJECT
public:
    // Made on first use and owned by the application object; needs a QGuiApplication.
    static Theme& instance();

    Appearance appearance() const;
    Appearance desktopAppearance() const;
    std::optional<Appearance> forcedAppearance() const { return forced_; }
    // None follows the desktop.
    void setForcedAppearance(std::optional<Appearance> appearance);

    // Read at the moment of each change: with it on, springs land at once.
    bool reduceMotion() const;
    // None follows the desktop (which reduces motion when it turns its own animations off).
    void setReduceMotion(std::optional<bool> reduce);
    std::optional<bool> reduceMotionSetting() const { return reduceMotion_; }

    // The look `widget` paints in: that of the nearest ancestor (or itself) given one with
    // `setAppearance`, otherwise the application's. Works without an instance (light then).
    static Appearance appearanceOf(const QWidget* widget);
    // Gives a widget and everything inside it a look of its own (a gallery, a report preview);
    // none returns it to the application's.
    static void setAppearance(QWidget* subtree, std::optional<Appearance> appearance);

    // The palette plain Qt widgets get, built from the design system's colours.
    static QPalette widgetPalette(Appearance appearance);

signals:
    void appearanceChanged(talvix::Appearance appearance);
    void reduceMotionChanged(bool reduce);

private:
    explicit Theme(QObject* parent);
    void desktopChanged();
    void applyAppearance();

    AppearancePortal* portal_ = nullptr; // child object
    Appearance paletteFallback_ = Appearance::light;
    std::optional<Appearance> forced_;
    std::optional<bool> reduceMotion_;
    Appearance applied_ = Appearance::light;
    bool appliedReduceMotion_ = false;
};

} // namespace talvix
