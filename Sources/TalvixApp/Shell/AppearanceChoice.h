#pragma once

#include "TalvixApp/Studio/Appearance.h"

#include <QObject>
#include <QString>

#include <optional>

namespace talvix {

class Preferences;

// Applies the look chosen in the settings window: "dark" or "light" under the preference
// "appearance" forces that look on every window; "system", any other value or none follows the
// desktop. Follows every change of the preference.
class AppearanceChoice : public QObject {
    Q_OBJECT
public:
    explicit AppearanceChoice(Preferences& preferences, QObject* parent = nullptr);

    // The preference's key, which the dock icon follows too.
    static QString preferenceKey() { return QStringLiteral("appearance"); }
    // The look a value of the preference forces; none follows the desktop.
    static std::optional<Appearance> forcedBy(const QString& value);

private:
    void apply();

    Preferences& preferences_;
};

} // namespace talvix
