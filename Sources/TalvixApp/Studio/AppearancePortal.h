#pragma once

#include <optional>

#include <QObject>
#include <QVariant>

#include "TalvixApp/Studio/Appearance.h"

namespace talvix {

// The desktop's look as the freedesktop settings portal reports it: the colour-scheme preference
// and whether the desktop animates. Both are read asynchronously at start and followed on change;
// without a session bus or portal everything stays unknown and nothing is reported.
class AppearancePortal : public QObject {
    Q_OBJECT
public:
    explicit AppearancePortal(QObject* parent = nullptr);

    // Unknown until the portal answers, and when it says "no preference".
    std::optional<Appearance> colorScheme() const { return colorScheme_; }
    std::optional<bool> animationsEnabled() const { return animationsEnabled_; }

    // The portal's colour-scheme value (1 dark, 2 light, anything else none), unwrapped from the
    // nested D-Bus variants it arrives in.
    static std::optional<Appearance> decodeColorScheme(const QVariant& value);
    static std::optional<bool> decodeBool(const QVariant& value);

signals:
    void changed();

private slots:
    void settingChanged(const QString& group, const QString& key, const QVariant& value);

private:
    void read(const QString& group, const QString& key);
    void apply(const QString& group, const QString& key, const QVariant& value);

    std::optional<Appearance> colorScheme_;
    std::optional<bool> animationsEnabled_;
};

} // namespace talvix
