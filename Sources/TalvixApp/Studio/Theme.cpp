/*
 * Works out one effective look and one reduce-motion flag, and pushes changes out to the widgets.
 * For the look, a forced value beats the portal's answer, which beats the palette read at
 * construction. Portal signals, setForcedAppearance and setReduceMotion all reach applyAppearance,
 * which acts only when the effective look differs from applied_: palettes first, then repaints,
 * then the signal. A subtree's own look lives in a dynamic property on its root widget, which
 * appearanceOf finds by walking up the parents.
 */
#include "TalvixApp/Studio/Theme.h"

#include <QApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "TalvixApp/Studio/AppearancePortal.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {
namespace {

const char* const appearanceProperty = "studioAppearance";

void repaint(QWidget* root)
{
    root->update();
    for (QWidget* child : root->findChildren<QWidget*>())
        child->update();
}

// The desktop's theme gives some kinds of plain widget palettes of their own (labels and push
// buttons among them, as in the confirmation boxes); those would keep its look over ours.
void applyPalette(const QPalette& palette)
{
    // The general palette goes first: setting it without a class name drops the class-specific
    // ones, so the reverse order would undo the loop.
    QApplication::setPalette(palette);
    for (const char* kind : {"QToolButton", "QAbstractButton", "QCheckBox", "QRadioButton", "QHeaderView",
                             "QAbstractItemView", "QMessageBoxLabel", "QTabBar", "QLabel", "QGroupBox", "QMenu",
                             "QMenuBar", "QTextEdit", "QTextControl", "QLineEdit"})
        QApplication::setPalette(palette, kind);
}

} // namespace

Theme& Theme::instance()
{
    // The application object deletes its child, which clears the QPointer; a later call then makes
    // a new Theme instead of using a dangling pointer.
    static QPointer<Theme> theme;
    if (!theme) theme = new Theme(QCoreApplication::instance());
    return *theme;
}

Theme::Theme(QObject* parent) : QObject(parent)
{
    // The platform palette before ours replaces it is the desktop's look when no portal answers.
    paletteFallback_ =
        QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? Appearance::dark : Appearance::light;
    portal_ = new AppearancePortal(this);
    connect(portal_, &AppearancePortal::changed, this, &Theme::desktopChanged);
    // Both readings go through portal_, so it has to exist by now. Recording them here keeps a
    // portal signal that alters neither from being announced.
    applied_ = appearance();
    appliedReduceMotion_ = reduceMotion();
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) applyPalette(widgetPalette(applied_));
}

Appearance Theme::desktopAppearance() const
{
    return portal_->colorScheme().value_or(paletteFallback_);
}

Appearance Theme::appearance() const
{
    return forced_.value_or(desktopAppearance());
}

void Theme::setForcedAppearance(std::optional<Appearance> appearance)
{
    forced_ = appearance;
    applyAppearance();
}

bool Theme::reduceMotion() const
{
    if (reduceMotion_) return *reduceMotion_;
    const auto animates = portal_->animationsEnabled();
    // An unanswered portal counts as animations on; only an explicit false reduces motion.
    return animates.has_value() && !*animates;
}

void Theme::setReduceMotion(std::optional<bool> reduce)
{
    reduceMotion_ = reduce;
    desktopChanged();
}

void Theme::desktopChanged()
{
    applyAppearance();
    const bool reduce = reduceMotion();
    // Effective values are compared: with the desktop's animations off, going from none to true
    // stays true and emits nothing.
    if (reduce == appliedReduceMotion_) return;
    appliedReduceMotion_ = reduce;
    emit reduceMotionChanged(reduce);
}

void Theme::applyAppearance()
{
    const Appearance now = appearance();
    if (now == applied_) return;
    // Stored before the signal, so a listener that calls setForcedAppearance compares against the
    // new look.
    applied_ = now;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        applyPalette(widgetPalette(now));
        for (QWidget* widget : QApplication::topLevelWidgets())
            repaint(widget);
    }
    emit appearanceChanged(now);
}

Appearance Theme::appearanceOf(const QWidget* widget)
{
    // Starts at the widget itself and crosses window borders, as a dialog's parentWidget is its
    // owner. An unrecognised value is passed over and the walk goes on; a null widget skips it.
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        const QVariant own = at->property(appearanceProperty);
        if (own.isValid()) {
            if (const auto parsed = appearanceFromString(own.toString().toStdString())) return *parsed;
        }
    }
    // Checked first because instance() would otherwise construct a Theme without an application.
    if (!QCoreApplication::instance()) return Appearance::light;
    return instance().appearance();
}

void Theme::setAppearance(QWidget* subtree, std::optional<Appearance> appearance)
{
    if (!subtree) return;
    if (appearance) {
        subtree->setProperty(appearanceProperty, QString::fromUtf8(toString(*appearance).data()));
        subtree->setPalette(widgetPalette(*appearance));
    } else {
        // An invalid QVariant removes a dynamic property, and a default QPalette sets no roles, so
        // the subtree inherits both again.
        subtree->setProperty(appearanceProperty, QVariant());
        subtree->setPalette(QPalette());
    }
    repaint(subtree);
}

QPalette Theme::widgetPalette(Appearance appearance)
{
    using namespace Studio;
    const auto c = [appearance](const DynamicColor& color) { return color.resolve(appearance); };
    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Disabled differs from the other groups only in WindowText, Text and ButtonText, which
        // take ink3.
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, c(bg));
        palette.setColor(group, QPalette::WindowText, c(disabled ? ink3 : ink));
        palette.setColor(group, QPalette::Base, c(redSurface.panel));
        palette.setColor(group, QPalette::AlternateBase, c(redSurface.raise));
        palette.setColor(group, QPalette::Text, c(disabled ? ink3 : ink));
        palette.setColor(group, QPalette::PlaceholderText, c(ink3));
        palette.setColor(group, QPalette::Button, c(redSurface.raise));
        palette.setColor(group, QPalette::ButtonText, c(disabled ? ink3 : ink));
        palette.setColor(group, QPalette::BrightText, c(red.on));
        palette.setColor(group, QPalette::Highlight, c(red.accent));
        palette.setColor(group, QPalette::HighlightedText, c(red.on));
        palette.setColor(group, QPalette::Link, c(red.ink));
        palette.setColor(group, QPalette::LinkVisited, c(red.ink));
        palette.setColor(group, QPalette::ToolTipBase, c(redSurface.panel));
        palette.setColor(group, QPalette::ToolTipText, c(ink));
        palette.setColor(group, QPalette::Light, c(redSurface.raise));
        palette.setColor(group, QPalette::Midlight, c(redSurface.side));
        palette.setColor(group, QPalette::Mid, c(ink3));
        palette.setColor(group, QPalette::Dark, c(ink2));
        palette.setColor(group, QPalette::Shadow, c(shadowContact));
    }
    return palette;
}

} // namespace talvix
