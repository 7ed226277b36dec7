#pragma once

#include <string>
#include <vector>

#include "TalvixApp/Screens/Common/ChosenRows.h"
#include "TalvixCore/Insights/SiteReports/ImageAudit.h"

namespace talvix {

// The images table: the audit's images that the filter admits, in the audit's order, with their
// path, size, format, pages, alt use and status. Rows cannot be sorted by the user.
class ImageRows : public ChosenRows<ImageAudit::Image> {
    Q_OBJECT
public:
    enum Column { image, size, type, pages, alt, status };

    explicit ImageRows(QObject* parent = nullptr);

    void setRows(const ImageAudit* audit, std::vector<std::size_t> rows);
    // The row of `url` among the shown images.
    int rowOf(const std::string& url) const;

    PaintedCell cell(int row, int column) const override;

private:
    QVariant itemData(const ImageAudit::Image& image, int column, int role) const override;
};

} // namespace talvix
