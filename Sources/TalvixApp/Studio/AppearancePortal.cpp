/*
 * Two sources feed one state: asynchronous reads started by the constructor and the portal's
 * change signal both end in apply(), which decodes the value, compares it with the stored one and
 * emits changed() when they differ. The decoders are static and keep no state, so they work
 * without a bus. Their empty result stands for an unusable value as well as for no preference.
 */
#include "TalvixApp/Studio/AppearancePortal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace talvix {
namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString objectPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

// Stops at the first value that is not a D-Bus variant, so a plain value passes through untouched;
// the depth limit bounds the work on deeply nested input.
QVariant unwrapped(QVariant value)
{
    // The portal wraps its answer in one or two D-Bus variants depending on the method.
    for (int depth = 0; depth < 4 && value.userType() == qMetaTypeId<QDBusVariant>(); ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

} // namespace

AppearancePortal::AppearancePortal(QObject* parent) : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // Subscribing comes before the reads, so a change made while they are still pending is not
    // missed.
    bus.connect(service, objectPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QString, QString, QVariant)));
    // The two replies arrive independently, so changed() can fire once for each at start.
    read(appearanceGroup, colorSchemeKey);
    read(interfaceGroup, animationsKey);
}

std::optional<Appearance> AppearancePortal::decodeColorScheme(const QVariant& value)
{
    const QVariant inner = unwrapped(value);
    bool ok = false;
    const uint scheme = inner.toUInt(&ok);
    if (!ok) return std::nullopt;
    if (scheme == 1) return Appearance::dark;
    if (scheme == 2) return Appearance::light;
    return std::nullopt;
}

std::optional<bool> AppearancePortal::decodeBool(const QVariant& value)
{
    const QVariant inner = unwrapped(value);
    // The strict type check matters because QVariant::toBool() also converts numbers and strings;
    // an integer 1 gives no answer here instead of true.
    if (inner.userType() != QMetaType::Bool) return std::nullopt;
    return inner.toBool();
}

void AppearancePortal::read(const QString& group, const QString& key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, objectPath, settingsInterface, QStringLiteral("Read"));
    call << group << key;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    // With this object as context and as the watcher's parent, neither the callback nor the
    // watcher outlives it.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, group, key] {
        watcher->deleteLater();
        const QDBusPendingReply<QVariant> reply = *watcher;
        if (reply.isError()) return; // no portal, or a desktop without this setting
        apply(group, key, reply.value());
    });
}

void AppearancePortal::settingChanged(const QString& group, const QString& key, const QVariant& value)
{
    apply(group, key, value);
}

void AppearancePortal::apply(const QString& group, const QString& key, const QVariant& value)
{
    if (group == appearanceGroup && key == colorSchemeKey) {
        const auto scheme = decodeColorScheme(value);
        // An undecodable or neutral value replaces a known one: after 2 (light), a 0 clears the
        // preference and emits. A 0 as the very first answer equals the initial empty state and
        // stays silent.
        if (scheme == colorScheme_) return;
        colorScheme_ = scheme;
        emit changed();
    } else if (group == interfaceGroup && key == animationsKey) {
        const auto enabled = decodeBool(value);
        if (enabled == animationsEnabled_) return;
        animationsEnabled_ = enabled;
        emit changed();
    }
}

} // namespace talvix
