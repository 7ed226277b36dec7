#pragma once

#include <string>
#include <vector>

#include "TalvixApp/Screens/Common/ChosenRows.h"
#include "TalvixCore/Screens/Outbound/OutboundFigures.h"

namespace talvix {

// The outbound domains table: the report's domains that the filter admits, in the sort's order.
// A click on a column header sorts by it; a second click turns it round.
class DomainRows : public ChosenRows<OutboundReport::Domain> {
    Q_OBJECT
public:
    enum Column { domain, links, pages, urls, followed, broken };
    explicit DomainRows(QObject* parent = nullptr);

    void setReport(const OutboundReport* report);
    void setSearch(const std::string& search);
    void sortBy(Column column);
    const std::vector<OutboundFigures::SortKey>& sortKeys() const { return sort_; }
    int rowOf(const std::string& host) const;

    PaintedCell cell(int row, int column) const override;

private:
    QVariant itemData(const OutboundReport::Domain& domain, int column, int role) const override;
    void rebuild();

    const OutboundReport* report_ = nullptr;
    OutboundFigures::FoldedDomains folded_;
    std::string search_;
    std::vector<OutboundFigures::SortKey> sort_{{OutboundFigures::Column::links, false}};
};

} // namespace talvix
