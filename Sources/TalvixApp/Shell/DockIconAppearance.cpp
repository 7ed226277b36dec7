/*
 * Picks the application icon from the "appearance" preference and the desktop's look, tints it and
 * sets it as the window icon. Theme and preference changes go through refreshLater(), which queues
 * a refresh() for a later turn of the event loop. refresh() compares the wanted name with
 * displayedName_, so a change that leaves the name as it was costs no loading. Until follow()
 * supplies live preferences, the snapshot read at construction answers.
 */
#include "TalvixApp/Shell/DockIconAppearance.h"

#include "TalvixApp/Model/DataLocations.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Shell/AppearanceChoice.h"
#include "TalvixApp/Studio/KelmarArtwork.h"
#include "TalvixApp/Studio/Theme.h"

#include <QApplication>
#include <QTimer>

namespace talvix {

namespace {

// Drawn at 256 pixels; the desktop scales down from there.
constexpr qreal iconScale = 0.5;

} // namespace

DockIconAppearance& DockIconAppearance::shared()
{
    // QPointer turns null when the application object deletes its child, so a later call creates a
    // new instance instead of using a dangling one.
    static QPointer<DockIconAppearance> instance;
    if (!instance) instance = new DockIconAppearance(QCoreApplication::instance());
    return *instance;
}

DockIconAppearance::DockIconAppearance(QObject* parent)
    : QObject(parent),
      startSnapshot_(std::make_unique<Preferences>(DataLocations::resolve(ModelEnvironment::process()).preferencesFile))
{
    // The reset of displayedName_ is queued, so it runs after the direct refresh() below and makes
    // the second application go through even though the name is the same.
    connect(&Theme::instance(), &Theme::appearanceChanged, this, [this] { refreshLater(false); });
    // Once launching is over the icon is applied again, whatever was applied before.
    refreshLater(true);
    refresh();
}

// Defined here, where Preferences is a complete type; the header only forward-declares it, which
// is not enough for unique_ptr to delete it.
DockIconAppearance::~DockIconAppearance() = default;

void DockIconAppearance::follow(Preferences& preferences)
{
    // Dropping the old connection first also keeps a repeated call with the same object from
    // refreshing twice per change.
    if (preferences_) disconnect(preferences_, nullptr, this, nullptr);
    preferences_ = &preferences;
    startSnapshot_.reset();
    connect(&preferences, &Preferences::changed, this, [this] { refreshLater(false); });
    refreshLater(false);
}

QString DockIconAppearance::appearancePreference() const
{
    // With the snapshot gone after follow(), destroyed preferences leave no source, and the answer
    // falls back to "system".
    const Preferences* source = preferences_ ? preferences_.data() : startSnapshot_.get();
    if (!source) return QStringLiteral("system");
    return source->text(AppearanceChoice::preferenceKey()).value_or(QStringLiteral("system"));
}

QString DockIconAppearance::baseName(const QString& appearance, Appearance desktop)
{
    // An explicit choice beats the desktop: "light" on a dark desktop gives "Kelmar". Other text,
    // "system" included, follows the desktop.
    if (appearance == QLatin1String("dark")) return QStringLiteral("Kelmar-dark");
    if (appearance == QLatin1String("light")) return QStringLiteral("Kelmar");
    return desktop == Appearance::dark ? QStringLiteral("Kelmar-dark") : QStringLiteral("Kelmar");
}

void DockIconAppearance::refreshLater(bool forced)
{
    // Never inside the notification itself: on a later turn of the event loop.
    QTimer::singleShot(0, this, [this, forced] {
        if (forced) displayedName_.reset();
        refresh();
    });
}

void DockIconAppearance::refresh()
{
    const QString base = baseName(appearancePreference(), Theme::instance().desktopAppearance());
    const QString name = base + QStringLiteral("-red");
    if (displayedName_ == name) return;
    const QImage plain = KelmarArtwork::load(base, iconScale);
    // displayedName_ stays untouched when the artwork fails to load, so the next refresh tries
    // again.
    if (plain.isNull()) return;
    // An icon that can't be tinted is used plain, yet is still recorded under the "-red" name.
    const QImage icon = KelmarArtwork::tinted(plain).value_or(plain);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    displayedName_ = name;
    emit iconApplied(name);
}

} // namespace talvix
