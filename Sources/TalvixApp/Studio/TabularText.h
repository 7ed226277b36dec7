#pragma once

#include <vector>

#include <QFont>
#include <QString>

class QPaintDevice;
class QPainter;
class QPointF;

namespace talvix {

// Text laid out character by character, so single characters can move (rolling digits). With
// `tabular` its digits all take the width of the widest digit, so changing figures do not jitter
// (the text face's own digits are proportional); other characters keep their own advance.
struct TabularText {
    QFont font;
    const QPaintDevice* device = nullptr;
    bool tabular = true;

    double width(const QString& text) const;
    // Where each character of `text` starts, from the text's left edge.
    std::vector<double> offsets(const QString& text) const;
    double advance(QChar character) const;
    void paint(QPainter& painter, const QPointF& baselineLeft, const QString& text) const;
};

} // namespace talvix
