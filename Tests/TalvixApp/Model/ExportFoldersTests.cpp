#include "TalvixApp/Model/ExportFolders.h"

#include "Support/TempDir.h"
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"

#include <gtest/gtest.h>

#include <QDir>

namespace talvix {
namespace {

// Every export starts where the last one went; before the first, where an earlier run's report
// or CSV went; a folder that is gone serves no more.
TEST(ExportFolders, TheLastExportsFolderThenAnEarlierRunsThenDocuments)
{
    test::TempDir dir;
    const auto folder = [&](const char* name) {
        const QString path = QString::fromStdString(dir.file(name).string());
        QDir().mkpath(path);
        return path;
    };
    Preferences defaults(QString::fromStdString(dir.file("config/suite.json").string()));
    const QString documents = ExportFolders::lastFolder(defaults);
    EXPECT_FALSE(documents.isEmpty());

    const QString csv = folder("csv");
    defaults.set(PreferenceKeys::exportFoldersByKind,
                 QStringLiteral("{\"md\":\"") + dir.file("gone").string().c_str() + "\",\"csv\":\"" + csv + "\"}");
    EXPECT_EQ(ExportFolders::lastFolder(defaults), csv);

    const QString reports = folder("reports");
    ExportFolders::remember(defaults, reports + "/site-report.pdf");
    EXPECT_EQ(ExportFolders::lastFolder(defaults), reports);
    EXPECT_EQ(ExportFolders::suggestedPath(defaults, "site-fixes.md"), reports + "/site-fixes.md");

    QDir(reports).removeRecursively();
    QDir(csv).removeRecursively();
    EXPECT_EQ(ExportFolders::lastFolder(defaults), documents);
}

} // namespace
} // namespace talvix
