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

QJsonObject stored(const Preferences& defaults)
{
    const auto text = defaults.text(PreferenceKeys::exportFolders);
    return text ? QJsonDocument::fromJson(text->toUtf8()).object() : QJsonObject();
}

QString documents()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

} // namespace

QString folderFor(const Preferences& defaults, const QString& extension)
{
    const QString last = stored(defaults).value(extension.toLower()).toString();
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : documents();
}

QString suggestedPath(const Preferences& defaults, const QString& name)
{
    return QDir(folderFor(defaults, QFileInfo(name).suffix())).filePath(QFileInfo(name).fileName());
}

void remember(Preferences& defaults, const QString& savedFile)
{
    const QFileInfo file(savedFile);
    auto folders = stored(defaults);
    folders.insert(file.suffix().toLower(), file.absolutePath());
    defaults.set(PreferenceKeys::exportFolders, QString::fromUtf8(QJsonDocument(folders).toJson(QJsonDocument::Compact)));
}

} // namespace talvix::ExportFolders
