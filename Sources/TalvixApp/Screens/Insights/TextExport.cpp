#include "TalvixApp/Screens/Insights/TextExport.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Studio/FileChooser.h"
#include "TalvixCore/Foundation/Support/PendingFile.h"

namespace talvix {

void exportCSV(CrawlModel& model, QWidget* parent, const std::string& title, const std::string& suggestedName,
               std::string text)
{
    const auto chosen =
        FileChooser::current().saveFile(parent, QString::fromStdString(suggestedName), QStringLiteral("CSV (*.csv)"));
    if (!chosen || chosen->isEmpty()) return;
    model.runExport(title, chosen->toStdString(), [text = std::move(text), path = chosen->toStdString()](const ExportProgress&) {
        PendingFile file(path);
        file.write(text);
        file.commit();
    });
}

} // namespace talvix
