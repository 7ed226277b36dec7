#pragma once

#include <vector>

#include <QAbstractButton>
#include <QString>

#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Screens/History/CompareFigures.h"

class QVBoxLayout;

namespace talvix {

class Segmented;

// One page of a list: its address in path form, cut in the middle when long, and a detail at the
// far end. The whole row is one button.
class PageChangeRow : public QAbstractButton {
    Q_OBJECT
public:
    PageChangeRow(CompareFigures::PageRow row, QWidget* parent = nullptr);

    const CompareFigures::PageRow& row() const { return row_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CompareFigures::PageRow row_;
    QString path_;
};

// "Pages": the pages whose status changed, that are new, or that are gone, one list at a time.
class PageChanges : public Card {
    Q_OBJECT
public:
    PageChanges(std::vector<CompareFigures::PageTab> tabs, const QString& tab, QWidget* parent = nullptr);

    const QString& tab() const { return tab_; }
    void setTab(const QString& tab);
    Segmented* tabs() const { return control_; }
    const std::vector<PageChangeRow*>& rows() const { return rows_; }
    // "None" or the "Showing 200 of …" note, when shown.
    QString noteText() const;

signals:
    void tabChanged(const QString& tab);
    // A page of the open crawl was clicked.
    void pageRequested(const QString& url);

private:
    void fill();

    std::vector<CompareFigures::PageTab> tabs_;
    QString tab_;
    Segmented* control_ = nullptr; // child widget
    QWidget* list_ = nullptr;      // child widget, refilled per tab
    std::vector<PageChangeRow*> rows_;
    QString note_;
};

} // namespace talvix
