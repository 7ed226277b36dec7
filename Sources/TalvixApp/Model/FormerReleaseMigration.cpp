#include "TalvixApp/Model/FormerReleaseMigration.h"

#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/SavedSettings.h"

#include <QDir>
#include <QFileInfo>

namespace talvix {

namespace {

void moveDataFolder(const QString& supportFolder)
{
    const QDir support(supportFolder);
    const QString former = support.filePath("Talvix");
    const QString current = support.filePath("Kelmar");
    // One rename moves the database with its write-ahead files; both folders present means the
    // user already has data here, and nothing is merged.
    if (!QFileInfo::exists(former) || QFileInfo::exists(current)) return;
    QDir().rename(former, current);
}

bool isPlatformKey(const QString& key)
{
    return key.startsWith("NS") || key.startsWith("Apple") || key.startsWith("com.apple");
}

void copyPreferences(Preferences& standard, const Preferences& former)
{
    for (const QString& key : former.keys()) {
        if (standard.contains(key) || isPlatformKey(key)) continue;
        standard.set(key, *former.value(key));
    }
}

// The former release's own agent name would announce the old product to every audited site.
void upgradeUserAgent(Preferences& standard)
{
    const auto bytes = standard.data(PreferenceKeys::crawlSettings);
    if (!bytes) return;
    CrawlSettings settings;
    try {
        settings = json::decodeText<CrawlSettings>(bytes->toStdString());
    } catch (const std::exception&) {
        return;
    }
    if (!settings.userAgent.starts_with("Talvix/")) return;
    settings.userAgent = CrawlSettings().userAgent;
    SavedSettings::save(standard, settings);
}

} // namespace

void migrateFromTalvix(const QString& supportFolder, Preferences& standard, const QString& formerSuiteFile)
{
    moveDataFolder(supportFolder);
    if (standard.boolean(PreferenceKeys::migratedFromTalvix) == true) return;
    // The suite's own file could not be read (set aside, or left as it was): whether the former
    // release's settings came over was written in it. The window says the settings start from
    // the default ones, and they do: nothing is brought over a second time.
    if (standard.fileState() == Preferences::FileState::setAside ||
        standard.fileState() == Preferences::FileState::unreadable) {
        standard.set(PreferenceKeys::migratedFromTalvix, true);
        return;
    }

    const Preferences former(formerSuiteFile);
    // A suite that exists but cannot be read is tried again at the next launch.
    if (former.fileState() == Preferences::FileState::unreadable) return;
    copyPreferences(standard, former);
    upgradeUserAgent(standard);
    standard.set(PreferenceKeys::migratedFromTalvix, true);
}

} // namespace talvix
