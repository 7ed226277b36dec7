#pragma once

#include "TalvixApp/Studio/Appearance.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace talvix {

class Preferences;

// Keeps the application icon (the window icon the desktop shows in its task switcher and
// panels) in step with the chosen and the desktop's appearance: the dark icon for the dark look,
// the light one otherwise, both with the brand's red tint. One per process.
class DockIconAppearance : public QObject {
    Q_OBJECT
public:
    // Created on first use, owned by the application object; applies the icon at once and again
    // once the event loop runs.
    static DockIconAppearance& shared();
    ~DockIconAppearance() override;

    // Reads "appearance" from `preferences` from now on, refreshing on each change of the suite.
    // Until then the suite file of this login is read as it was at start.
    void follow(Preferences& preferences);

    // Chooses the icon and applies it, unless it is the one applied last.
    void refresh();

    // The name of the icon applied last ("Kelmar-red", "Kelmar-dark-red"); none before the first.
    const std::optional<QString>& displayedName() const { return displayedName_; }
    // The icon artwork for the "appearance" preference and the desktop's look.
    static QString baseName(const QString& appearance, Appearance desktop);

signals:
    void iconApplied(const QString& name);

private:
    explicit DockIconAppearance(QObject* parent);
    QString appearancePreference() const;
    void refreshLater(bool forced);

    std::unique_ptr<Preferences> startSnapshot_;
    QPointer<Preferences> preferences_;
    std::optional<QString> displayedName_;
};

} // namespace talvix
