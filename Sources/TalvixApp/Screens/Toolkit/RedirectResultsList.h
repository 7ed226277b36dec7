#pragma once

#include <string>
#include <vector>

#include "TalvixApp/Screens/Common/PaintedList.h"
#include "TalvixCore/Insights/SiteReports/RedirectMap.h"

namespace talvix {

// The redirect check's results as rows: a dot and the old address with the verdict, the chain or
// what went wrong, and for some verdicts the expected address; every hop in the row's help.
// Painted over the results as the check holds them, so tens of thousands of rows scroll freely.
class RedirectResultsList : public PaintedList {
    Q_OBJECT
public:
    explicit RedirectResultsList(QWidget* parent = nullptr);

    // Shows `shown` (positions in `results`, which must outlive the list or the next call);
    // `emptyText` when nothing is shown while there are results.
    void setRows(const std::vector<RedirectMap::Result>* results, std::vector<std::size_t> shown,
                 std::string emptyText);
    // One more position of the same results, at the end.
    void appendRow(std::size_t position);

    const std::vector<std::size_t>& shown() const { return shown_; }
    const std::string& emptyText() const { return emptyText_; }
    const RedirectMap::Result& row(int index) const { return (*results_)[shown_[static_cast<std::size_t>(index)]]; }

    QString toolTipFor(int index) const;

protected:
    int itemCount() const override { return static_cast<int>(shown_.size()); }
    double itemHeight(int index, double width) const override;
    void paintItem(QPainter& painter, int index, const QRectF& rect, Appearance appearance) const override;
    void paintEmpty(QPainter& painter, const QRectF& area, Appearance appearance) const override;
    QString toolTipAt(int index, const QPointF& point) const override;
    QString copyTextAt(int index, const QPointF& point) const override;

private:
    const std::vector<RedirectMap::Result>* results_ = nullptr;
    std::vector<std::size_t> shown_;
    std::string emptyText_;
};

} // namespace talvix
