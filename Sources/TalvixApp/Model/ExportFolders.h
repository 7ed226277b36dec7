#pragma once

#include <QString>

namespace talvix {

class Preferences;

// Where the save dialog of an export opens: in the folder the last export went to, whatever its
// kind (a report, a fix list, a CSV of any screen), kept in the preferences across runs, or in the
// user's Documents folder before the first one and once that folder is gone (before the first one,
// a folder an earlier run kept for a kind of file still serves). GUI thread, as the preferences
// are.
namespace ExportFolders {

// The folder the next save dialog starts in.
QString lastFolder(const Preferences& defaults);
// `name` in that folder: what the dialog is preset to.
QString suggestedPath(const Preferences& defaults, const QString& name);
// Remembers the folder of `savedFile` for the next export of any kind.
void remember(Preferences& defaults, const QString& savedFile);

} // namespace ExportFolders

} // namespace talvix
