/*
 * Asks for a path, then hands the model a job that writes the text to a pending file and commits
 * it.
 */
#include "TalvixApp/Screens/Insights/TextExport.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/SavePlace.h"
#include "TalvixCore/Foundation/Support/PendingFile.h"

namespace talvix {

void exportCSV(CrawlModel& model, QWidget* parent, const std::string& title, const std::string& suggestedName,
               std::string text)
{
    const auto chosen = chooseSavePlace(model, parent, QString::fromStdString(suggestedName), QStringLiteral("CSV (*.csv)"));
    if (!chosen) return;
    // The job owns its text and path, so it needs nothing from this call's stack.
    model.runExport(title, chosen->toStdString(), [text = std::move(text), path = chosen->toStdString()](const ExportProgress&) {
        PendingFile file(path);
        file.write(text);
        file.commit();
    });
}

} // namespace talvix
