#pragma once

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include "TalvixCore/Insights/SiteReports/OutboundReport.h"

namespace talvix {

// The links of the selected domain, in the store's order (by target, then source page).
class OutboundLinkRows : public QAbstractListModel {
    Q_OBJECT
public:
    explicit OutboundLinkRows(QObject* parent = nullptr);
    void setLinks(std::vector<OutboundReport::Link> links);
    const std::vector<OutboundReport::Link>& links() const { return links_; }
    const OutboundReport::Link* at(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<OutboundReport::Link> links_;
};

// Paints a link row: its status badge, target and rel, then "from", the source page's path and
// the anchor; a hairline below.
class OutboundLinkDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    OutboundLinkDelegate(const OutboundLinkRows& rows, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const OutboundLinkRows& rows_;
};

} // namespace talvix
