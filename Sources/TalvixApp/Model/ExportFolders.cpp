#include "TalvixApp/Model/ExportFolders.h"

#include <QDir>
#include <QFileInfo>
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

} // namespace

QString lastFolder(const Preferences& defaults)
{
    const QString last = defaults.text(PreferenceKeys::exportFolder).value_or(QString());
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : documents();
}

QString suggestedPath(const Preferences& defaults, const QString& name)
{
    return QDir(lastFolder(defaults)).filePath(QFileInfo(name).fileName());
}

void remember(Preferences& defaults, const QString& savedFile)
{
    defaults.set(PreferenceKeys::exportFolder, QFileInfo(savedFile).absolutePath());
}

} // namespace talvix::ExportFolders
