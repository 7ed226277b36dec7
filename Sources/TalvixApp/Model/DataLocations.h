#pragma once

#include <QString>

#include <optional>

namespace talvix {

// What decides where the model keeps its data: the platform's folders and the two overrides.
struct ModelEnvironment {
    QString appDataLocation;             // the application's data folder as the platform names it
    QString configLocation;              // the user's configuration folder
    std::optional<QString> sandbox;      // KELMAR_SANDBOX: a data folder of its own for trial runs
    std::optional<QString> tourDatabase; // the screenshot tour's own database file

    // The environment of this process: the platform's folders and KELMAR_SANDBOX, read once per
    // process. The tour's database comes from the tour itself.
    static const ModelEnvironment& process();
};

enum class DataMode { normal, sandbox, tour };

// Where the database, its lock and the preference suites are.
struct DataLocations {
    DataMode mode = DataMode::normal;
    QString supportFolder; // the per-user folder that holds the product's data folder
    QString dataFolder;    // the folder of the database file
    QString databaseFile;
    QString lockFile;                // taken for the whole run, so one process owns the database
    QString preferencesFile;         // the suite the model reads and writes
    QString standardPreferencesFile; // the user's own suite, the one the migration fills
    QString formerPreferencesFile;   // the suite of the release that kept its data under "Talvix"
    std::optional<QString> sandbox;  // the sandbox folder, absolute, when one is named

    // The one-time carry-over from the former release runs only for the user's real data.
    bool migrates() const { return mode == DataMode::normal; }

    static DataLocations resolve(const ModelEnvironment& environment);
};

} // namespace talvix
