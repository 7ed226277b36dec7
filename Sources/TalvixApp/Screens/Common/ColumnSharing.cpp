#include "TalvixApp/Screens/Common/ColumnSharing.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

namespace talvix {

ColumnSharing::ColumnSharing(QTableView& table) : QObject(&table), table_(table)
{
    table_.viewport()->installEventFilter(this);
}

void ColumnSharing::setColumns(std::vector<ColumnWidths::Column> columns)
{
    columns_ = std::move(columns);
    apply();
}

void ColumnSharing::apply()
{
    auto* header = table_.horizontalHeader();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(1);
    // The rows' own width: a vertical scroll bar beside them narrows it.
    const auto widths = ColumnWidths::share(columns_, table_.viewport()->width());
    for (std::size_t index = 0; index < widths.size(); ++index) {
        const int section = static_cast<int>(index);
        if (section >= header->count()) break;
        header->setSectionResizeMode(section, QHeaderView::Fixed);
        if (header->sectionSize(section) != widths[index]) header->resizeSection(section, widths[index]);
    }
}

bool ColumnSharing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_.viewport() && event->type() == QEvent::Resize) apply();
    return false;
}

} // namespace talvix
