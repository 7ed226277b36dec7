/*
 * Keeps the update settings as entries of one preference suite, where the getter and setter of a
 * setting share one key. Nothing is cached in this class, so a getter reads the suite at each
 * call.
 */
#include "TalvixApp/Screens/Updates/UpdatePreferences.h"

#include "TalvixApp/Model/DataLocations.h"

#include <QDir>

namespace talvix {

namespace {
// The names of the stored entries: after a rename, a value saved under the old name is no longer
// read.
const QString checksKey = QStringLiteral("checksAutomatically");
const QString downloadsKey = QStringLiteral("downloadsAutomatically");
const QString lastCheckKey = QStringLiteral("lastCheck");
const QString skippedKey = QStringLiteral("skippedVersion");
} // namespace

UpdatePreferences::UpdatePreferences(const QString& file) : suite_(file) {}

QString UpdatePreferences::defaultFile()
{
    return QDir(ModelEnvironment::process().configLocation).filePath(QStringLiteral("Kelmar/updates.json"));
}

std::optional<bool> UpdatePreferences::checksAutomatically() const
{
    return suite_.boolean(checksKey);
}
void UpdatePreferences::setChecksAutomatically(bool on)
{
    suite_.set(checksKey, on);
}
bool UpdatePreferences::downloadsAutomatically() const
{
    // An absent entry counts as off here, while checksAutomatically() hands it on as none.
    return suite_.boolean(downloadsKey).value_or(false);
}
void UpdatePreferences::setDownloadsAutomatically(bool on)
{
    suite_.set(downloadsKey, on);
}

std::optional<Date> UpdatePreferences::lastCheck() const
{
    const auto value = suite_.value(lastCheckKey);
    // An entry of another type reads as no check; std::get would throw on it.
    if (!value || !std::holds_alternative<double>(*value)) return std::nullopt;
    return Date::fromReferenceSeconds(std::get<double>(*value));
}

void UpdatePreferences::setLastCheck(Date when)
{
    suite_.set(lastCheckKey, when.referenceSeconds());
}

std::optional<std::string> UpdatePreferences::skippedVersion() const
{
    const auto text = suite_.text(skippedKey);
    if (!text) return std::nullopt;
    return text->toStdString();
}

void UpdatePreferences::setSkippedVersion(const std::string& version)
{
    suite_.set(skippedKey, QString::fromStdString(version));
}

} // namespace talvix
