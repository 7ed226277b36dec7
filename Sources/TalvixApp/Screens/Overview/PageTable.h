#pragma once

#include <array>
#include <functional>
#include <vector>

#include <QString>

#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

// A short read-only table of report pages: status code, address and two figures the caller
// chooses. Addresses are shortened in the middle so both ends stay readable.
class PageTable : public Card {
    Q_OBJECT
public:
    using Values = std::function<std::array<std::string, 2>(const CrawlReport::PageLine&)>;

    PageTable(const QString& title, const QString& detail, std::array<QString, 2> columns, Values values,
              QWidget* parent = nullptr);

    void setRows(const std::vector<CrawlReport::PageLine>& rows);
    const std::vector<CrawlReport::PageLine>& rows() const { return rows_; }
    // The cells of a row as shown (code, address in its short form, the two figures).
    std::array<QString, 4> cells(std::size_t row) const;

private:
    friend class PageTableGrid;

    std::array<QString, 2> columns_;
    Values values_;
    std::vector<CrawlReport::PageLine> rows_;
    std::vector<std::array<QString, 4>> cells_;
    QWidget* grid_ = nullptr; // child widget
};

} // namespace talvix
