#include "TalvixApp/Model/DataLocations.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace talvix {

namespace {
const QString productFolder = QStringLiteral("Kelmar");
const QString formerProductFolder = QStringLiteral("Talvix");
const QString databaseName = QStringLiteral("crawls.sqlite");

// Suite identifiers: the sandbox and the tour each keep preferences of their own, so trial runs
// never touch the user's settings.
const QString standardSuite = QStringLiteral("org.kelmar.Kelmar");
const QString sandboxSuite = QStringLiteral("org.kelmar.Kelmar.sandbox");
const QString tourSuite = QStringLiteral("org.kelmar.Kelmar.tour");
const QString formerSuite = QStringLiteral("org.talvix.Talvix");

QString suiteFile(const QString& configLocation, const QString& folder, const QString& suite)
{
    return QDir(configLocation).filePath(folder + "/" + suite + ".json");
}
} // namespace

const ModelEnvironment& ModelEnvironment::process()
{
    static const ModelEnvironment environment = [] {
        ModelEnvironment result;
        result.appDataLocation = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        result.configLocation = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // An empty value names no folder; it is treated as unset.
        const QString sandbox = qEnvironmentVariable("KELMAR_SANDBOX");
        if (!sandbox.isEmpty()) result.sandbox = sandbox;
        return result;
    }();
    return environment;
}

DataLocations DataLocations::resolve(const ModelEnvironment& environment)
{
    DataLocations locations;
    // The application's data folder is the product folder itself; the older release's folder sat
    // beside it, so the support folder is its parent.
    locations.supportFolder = QFileInfo(environment.appDataLocation).absolutePath();
    locations.standardPreferencesFile = suiteFile(environment.configLocation, productFolder, standardSuite);
    locations.formerPreferencesFile = suiteFile(environment.configLocation, formerProductFolder, formerSuite);
    if (environment.sandbox) locations.sandbox = QDir(*environment.sandbox).absolutePath();

    if (environment.tourDatabase) {
        locations.mode = DataMode::tour;
        locations.databaseFile = QFileInfo(*environment.tourDatabase).absoluteFilePath();
        locations.dataFolder = QFileInfo(locations.databaseFile).absolutePath();
        // The tour's suite sits in its private folder, so it goes with the folder at the tour's end.
        locations.preferencesFile = QDir(locations.dataFolder).filePath(tourSuite + ".json");
    } else if (locations.sandbox) {
        locations.mode = DataMode::sandbox;
        locations.dataFolder = *locations.sandbox;
        locations.databaseFile = QDir(locations.dataFolder).filePath(databaseName);
        locations.preferencesFile = suiteFile(environment.configLocation, productFolder, sandboxSuite);
    } else {
        locations.mode = DataMode::normal;
        locations.dataFolder = QDir(locations.supportFolder).filePath(productFolder);
        locations.databaseFile = QDir(locations.dataFolder).filePath(databaseName);
        locations.preferencesFile = locations.standardPreferencesFile;
    }
    locations.lockFile = locations.databaseFile + ".lock";
    return locations;
}

} // namespace talvix
