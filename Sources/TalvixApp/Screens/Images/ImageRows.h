#pragma once

#include <string>
#include <vector>

#include <QAbstractTableModel>

#include "TalvixApp/Screens/Common/PaintedTable.h"
#include "TalvixCore/Reports/ImageAudit.h"

namespace talvix {

// The images table: the audit's images that the filter admits, in the audit's order, with their
// path, size, format, pages, alt use and status. Rows cannot be sorted by the user.
class ImageRows : public QAbstractTableModel, public PaintedRows {
    Q_OBJECT
public:
    enum Column { image, size, type, pages, alt, status, columns };

    explicit ImageRows(QObject* parent = nullptr);

    void setRows(const ImageAudit* audit, std::vector<std::size_t> rows);
    const ImageAudit::Image* at(int row) const;
    // The row of `url` among the shown images.
    int rowOf(const std::string& url) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    PaintedCell cell(int row, int column) const override;

private:
    const ImageAudit* audit_ = nullptr;
    std::vector<std::size_t> rows_;
};

} // namespace talvix
