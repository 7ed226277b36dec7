/*
 * Falls through three sources: the folder of the last export, the per-kind folders of earlier
 * runs, then Documents or, failing that, the home directory. Stored folders are checked on disk at
 * each request, so one that is gone is passed over but stays in the preferences.
 */
#include "TalvixApp/Model/ExportFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"

namespace talvix::ExportFolders {

namespace {

QString documents()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

bool usable(const QString& folder) { return !folder.isEmpty() && QFileInfo(folder).isDir(); }

// A user of an earlier run, before any export of this one, finds the folder a report or a CSV
// last went to rather than Documents.
QString folderOfEarlierRuns(const Preferences& defaults)
{
    const auto text = defaults.text(PreferenceKeys::exportFoldersByKind);
    if (!text) return {};
    // Text that is not a JSON object yields an empty object here, so no folder is found below.
    const QJsonObject folders = QJsonDocument::fromJson(text->toUtf8()).object();
    // Order decides: with a vanished "pdf" folder and an existing "csv" one, the "csv" folder is
    // returned.
    for (const char* kind : {"pdf", "csv", "md", "html"})
        if (const QString folder = folders.value(QLatin1String(kind)).toString(); usable(folder)) return folder;
    return {};
}

} // namespace

QString lastFolder(const Preferences& defaults)
{
    if (const QString last = defaults.text(PreferenceKeys::exportFolder).value_or(QString()); usable(last)) return last;
    if (const QString earlier = folderOfEarlierRuns(defaults); !earlier.isEmpty()) return earlier;
    return documents();
}

QString suggestedPath(const Preferences& defaults, const QString& name)
{
    // A name such as "a/b.csv" adds only "b.csv".
    return QDir(lastFolder(defaults)).filePath(QFileInfo(name).fileName());
}

void remember(Preferences& defaults, const QString& savedFile)
{
    defaults.set(PreferenceKeys::exportFolder, QFileInfo(savedFile).absolutePath());
}

} // namespace talvix::ExportFolders
