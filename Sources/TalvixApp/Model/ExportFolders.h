#pragma once

#include <QString>

namespace talvix {

class Preferences;

// Where the save dialog of an export opens: in the folder the last file of the same kind (by
// extension) was saved to, kept in the preferences across runs, or in the user's Documents
// folder before the first one and once that folder is gone. GUI thread, as the preferences are.
namespace ExportFolders {

// The folder the dialog for a file with `extension` ("pdf", "csv") starts in.
QString folderFor(const Preferences& defaults, const QString& extension);
// `name` in that folder: what the dialog is preset to.
QString suggestedPath(const Preferences& defaults, const QString& name);
// Remembers the folder of `savedFile` for files with its extension.
void remember(Preferences& defaults, const QString& savedFile);

} // namespace ExportFolders

} // namespace talvix
