#pragma once

#include <vector>

#include <QObject>

#include "TalvixCore/Foundation/Design/ColumnWidths.h"

class QTableView;

namespace talvix {

// Keeps a table's column widths as the core shares them out (ColumnWidths) whenever the table's
// width or its columns change: flexible columns never drop below their minimums, so a narrow
// window scrolls the table sideways instead of cutting its addresses to a few characters.
class ColumnSharing : public QObject {
    Q_OBJECT
public:
    explicit ColumnSharing(QTableView& table);

    void setColumns(std::vector<ColumnWidths::Column> columns);
    // The widths are shared again for the table's current width.
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView& table_;
    QObject* viewport_; // the table's, watched
    std::vector<ColumnWidths::Column> columns_;
};

} // namespace talvix
