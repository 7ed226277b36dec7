#pragma once

#include <locale>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "TalvixCore/Foundation/Records/Distribution.h"
#include "TalvixCore/Screens/Report/ReportText.h"

class QPainter;

// The report's charts, beside the page kit's text pieces, painted in page-view points in the
// report's light palette. Each is made from the values a page hands it and measures what it
// draws. The thin share bar is `PageKit::paintShare`.
namespace talvix {

// One bar cut into coloured segments by a few counts, with a legend of counts and labels below.
// Slices without a count show in neither.
class SplitBar {
public:
    SplitBar(std::vector<ReportText::Slice> parts, std::locale numbers);
    double height(double width) const;
    void paint(QPainter& painter, QPointF topLeft, double width) const;
    // Where each legend entry's count and label go, from the legend's top left.
    std::vector<QRectF> legendBoxes(double width) const;

private:
    double legend(QPainter* painter, QPointF topLeft, double width, std::vector<QRectF>* boxes = nullptr) const;
    std::vector<ReportText::Slice> parts_;
    std::locale numbers_;
};

// A column chart of labelled counts in one colour, 192 high, the columns sharing the width.
class Bars {
public:
    Bars(std::vector<Distribution> values, InkColor color, std::locale numbers);
    double height(double width) const;
    void paint(QPainter& painter, QPointF topLeft, double width) const;

private:
    std::vector<Distribution> values_;
    InkColor color_;
    std::locale numbers_;
};

// A screenshot in a plain browser window with the host in its address bar, `width` wide and as
// tall as the screenshot at that width plus the window bar.
class BrowserFrame {
public:
    BrowserFrame(QImage image, QString host, double width);
    double width() const { return width_; }
    double height() const;
    void paint(QPainter& painter, QPointF topLeft) const;

private:
    QImage image_;
    QString host_;
    double width_;
};

// A grid of `Figure`s, `columns` to a row 30 apart, on a tinted panel of corner radius 20
// padded 32 left and right and `padding` above and below, rows `rowGap` apart.
class FigurePanel {
public:
    FigurePanel(std::vector<ReportText::Figure> figures, InkColor valueColor, QColor fill, double padding = 28,
                double rowGap = 24, int columns = 3);
    double height(double width) const;
    void paint(QPainter& painter, QPointF topLeft, double width) const;

private:
    double cell(double width) const;
    std::vector<double> rowHeights(double width) const;
    std::vector<ReportText::Figure> figures_;
    InkColor valueColor_;
    QColor fill_;
    double padding_;
    double rowGap_;
    int columns_;
};

} // namespace talvix
