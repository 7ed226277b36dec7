#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include "TalvixCore/Screens/Report/ReportInk.h"

class QPainter;

// The small pieces every printed page is made of, painted in page-view points (794 wide) in the
// report's fixed light palette. Each returns the height it takes; `measure` versions draw nothing.
namespace talvix::PageKit {

inline constexpr double pageWidth = 794;
inline constexpr double pageHeight = 1123;
inline constexpr double margin = 64;
inline constexpr double column = 666;

QString text(const std::string& utf8);

// The coloured title band across the top of a page.
double bandHeight(const QString& title, const QString& lead);
double paintBand(QPainter& painter, double top, const QString& title, const QString& lead, InkColor color);

// The kit's block heading, 18 pt semibold.
double headingHeight(const QString& text, double width);
double paintHeading(QPainter& painter, double x, double y, double width, const QString& text);
// A short explanatory line, 12 pt, faint.
double noteHeight(const QString& text, double width);
double paintNote(QPainter& painter, double x, double y, double width, const QString& text);
// The "Best practice" box with the mascot.
double practiceHeight(const QString& text, double width);
double paintPractice(QPainter& painter, double x, double y, double width, const QString& text);
// One big figure: value (shrinking to 60 % to fit), label and a wrapped detail line.
double figureHeight(const QString& detail, double width);
double paintFigure(QPainter& painter, double x, double y, double width, const QString& value, const QString& label,
                   const QString& detail, InkColor color);

// A thin capsule showing one fraction over a lilac track, 10 high.
void paintShare(QPainter& painter, double x, double y, double width, double fraction, InkColor color);

// Fills the page white, the band on top; returns where the content column starts (band + 38).
double paintPart(QPainter& painter, const QString& title, const QString& lead, InkColor color);

// The mascot for practice notes and footers.
const QImage& mascot();

} // namespace talvix::PageKit
