/*
 * Asks for a path, treats a missing and an empty answer alike as a cancel, and calls remember only
 * after a real choice, so a cancelled dialog leaves the remembered folder alone.
 */
#include "TalvixApp/Screens/Common/SavePlace.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/ExportFolders.h"
#include "TalvixApp/Studio/FileChooser.h"

namespace talvix {

std::optional<QString> chooseSavePlace(CrawlModel& model, QWidget* parent, const QString& name,
                                       const QString& nameFilter)
{
    const auto chosen =
        FileChooser::current().saveFile(parent, ExportFolders::suggestedPath(model.defaults(), name), nameFilter);
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    ExportFolders::remember(model.defaults(), *chosen);
    return chosen;
}

} // namespace talvix
