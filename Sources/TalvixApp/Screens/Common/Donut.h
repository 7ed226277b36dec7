#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

#include "TalvixApp/Studio/Appearance.h"
#include "TalvixApp/Studio/HeightMemo.h"
#include "TalvixApp/Studio/PixmapMemo.h"
#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixCore/Screens/Overview/DonutFigures.h"

class QVariantAnimation;
class QVBoxLayout;

namespace talvix {

class DonutLegendRow;

// The ring chart: one coloured arc per category with the total in the hole, and beside it a
// legend of the first seven categories whose rows run their action when clicked (a row without
// one is shown but does not react). When `animated`, the arcs grow clockwise from twelve o'clock
// over 0.8 s each time the chart appears (at once with Reduce Motion on); later changes of the
// slices redraw without growing.
class Donut : public QWidget {
    Q_OBJECT
public:
    struct Slice {
        QString label; // unique within one chart
        std::int64_t count = 0;
        DynamicColor color;
        std::function<void()> action;
    };

    Donut(std::vector<Slice> slices, QString centre, bool mono, double size, bool animated,
          QWidget* parent = nullptr);

    void setSlices(std::vector<Slice> slices);
    const std::vector<Slice>& slices() const { return slices_; }
    const DonutFigures& figures() const { return figures_; }
    double size() const { return size_; }
    // How far the arcs have grown, 0 to 1.
    double progress() const;
    const std::vector<DonutLegendRow*>& legendRows() const { return rows_; }
    // The word under the total: "1 link", "2 links".
    QString caption() const;
    // Whether the legend stands beside the ring, as it does where its words fit there; under the
    // ring otherwise.
    bool legendBeside() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class DonutRing;
    void rebuildLegend();
    // Puts the legend beside or under the ring, as the width allows.
    void placeLegend();

    std::vector<Slice> slices_;
    QString centre_;
    bool mono_;
    double size_;
    bool animated_;
    DonutFigures figures_;
    double grown_ = 0;
    int revision_ = 0; // counts changes of the slices
    QWidget* ring_ = nullptr;              // child widget
    QVBoxLayout* legend_ = nullptr;        // owned by the widget's layout
    QWidget* legendHolder_ = nullptr;      // child widget: the legend's rows
    std::vector<DonutLegendRow*> rows_;    // child widgets
    QVariantAnimation* growth_ = nullptr;  // child object
};

// One legend row: the slice's dot, label, count and share of the total.
class DonutLegendRow : public QWidget {
    Q_OBJECT
public:
    DonutLegendRow(const Donut::Slice& slice, QString share, bool mono, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    const QString& count() const { return count_; }
    const QString& share() const { return share_; }
    // The label's lines as drawn at the row's width.
    QStringList shownLines() const { return labelLines(width()); }
    bool clickable() const { return static_cast<bool>(action_); }
    // The width the row needs for its longest word beside its count and share.
    double leastWidth() const;
    // Runs the row's action, as a click does.
    void activate();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintFace(QPainter& painter, Appearance appearance) const;
    // The label as drawn at `width`: on one line while it fits, else on two before it is cut.
    QStringList labelLines(double width) const;
    QFont labelFont() const;

    QString label_;
    QString count_;
    QString share_;
    DynamicColor color_;
    bool mono_;
    std::function<void()> action_;
    PixmapMemo face_;
    mutable HeightMemo heights_;
};

} // namespace talvix
