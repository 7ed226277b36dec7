/*
 * Empties a layout and refills it with a row per figure, in the order given.
 */
#include "TalvixApp/Screens/Common/FigureRows.h"

#include <QVBoxLayout>
#include <QWidget>

#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/KV.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {

void showFigureRows(QVBoxLayout& column, const std::vector<std::pair<QString, QString>>& figures)
{
    // takeAt() hands over the item and returns null once the layout is empty. Deleting an item
    // does not delete its widget, so both go.
    while (QLayoutItem* item = column.takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* holder = column.parentWidget();
    for (const auto& [key, value] : figures)
        column.addWidget(new KVView(KV{key, value, true, Studio::ink}, holder));
}

} // namespace talvix
