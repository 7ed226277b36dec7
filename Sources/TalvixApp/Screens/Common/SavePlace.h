#pragma once

#include <optional>

#include <QString>

class QWidget;

namespace talvix {

class CrawlModel;

// Asks where to save a file proposed as `name` (a bare file name) with the desktop's save dialog
// (FileChooser): the dialog opens in the folder the last export went to, whichever screen or
// sheet saved it, or in the Documents folder before the first one, never in the program's working
// folder; the folder the user picks is remembered for the next export. None when the user cancels.
std::optional<QString> chooseSavePlace(CrawlModel& model, QWidget* parent, const QString& name,
                                       const QString& nameFilter);

} // namespace talvix
