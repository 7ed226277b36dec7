/*
 * Passes the stored appearance preference on to the theme, once at construction and again whenever
 * that key changes.
 */
#include "TalvixApp/Shell/AppearanceChoice.h"

#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

AppearanceChoice::AppearanceChoice(Preferences& preferences, QObject* parent)
    : QObject(parent), preferences_(preferences)
{
    connect(&preferences_, &Preferences::changed, this, [this](const QString& key) {
        if (key == preferenceKey()) apply();
    });
    apply();
}

std::optional<Appearance> AppearanceChoice::forcedBy(const QString& value)
{
    return appearanceFromString(value.toStdString());
}

void AppearanceChoice::apply()
{
    // A missing preference becomes an empty text, and a result of none is passed on too, which
    // lifts an earlier forced look.
    Theme::instance().setForcedAppearance(forcedBy(preferences_.text(preferenceKey()).value_or(QString())));
}

} // namespace talvix
