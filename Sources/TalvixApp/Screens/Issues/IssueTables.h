#pragma once

#include <vector>

#include <QAbstractTableModel>

#include "TalvixApp/Screens/Common/PaintedTable.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"
#include "TalvixCore/Screens/Issues/LinkEvidence.h"

class QTableView;

namespace talvix {

// The affected pages of a check: the page's path (opens the inspector) and what was found there.
class AffectedPagesModel : public QAbstractTableModel, public PaintedRows {
    Q_OBJECT
public:
    explicit AffectedPagesModel(QObject* parent = nullptr);

    // At most the first 200 of `rows`.
    void setRows(const std::vector<SEOIssue>& rows);
    const SEOIssue* at(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    PaintedCell cell(int row, int column) const override;

private:
    std::vector<SEOIssue> rows_;
};

// The link occurrences behind a link finding: the page holding the link, its target, what the
// target answered and the link's text, in the variant's columns.
class LinkEvidenceModel : public QAbstractTableModel, public PaintedRows {
    Q_OBJECT
public:
    explicit LinkEvidenceModel(QObject* parent = nullptr);

    // The link's target, which the user can copy.
    static constexpr int targetColumn = 1;

    void setRows(LinkEvidence::Variant variant, const std::vector<LinkInstance>& rows);
    const LinkInstance* at(int row) const;
    LinkEvidence::Variant variant() const { return variant_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    PaintedCell cell(int row, int column) const override;

private:
    LinkEvidence::Cell linkCell(const LinkInstance& link, int column) const;

    LinkEvidence::Variant variant_ = LinkEvidence::Variant::links;
    std::vector<LinkInstance> rows_;
};

// A painted table that shows all its rows at once, as tall as they are, inside a scrolling pane.
void setUpFullHeightTable(QTableView& table, const PaintedRows& rows);
void fitToRows(QTableView& table);
// Lets the rows of a full-height table grow to hold cells that wrap.
void wrapRows(QTableView& table);

} // namespace talvix
