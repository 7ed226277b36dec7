#include "TalvixApp/Screens/Common/ColumnSharing.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

namespace talvix {

ColumnSharing::ColumnSharing(QTableView& table) : QObject(&table), table_(table), viewport_(table.viewport())
{
    viewport_->installEventFilter(this);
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
    // The viewport as it was met, not asked of the table: the viewport still sends events while the
    // table around it is being destroyed, and the table is no scroll area by then.
    if (event->type() == QEvent::Resize && watched == viewport_) apply();
    return false;
}

} // namespace talvix
