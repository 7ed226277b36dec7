#include "TalvixApp/Report/TabularLine.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "TalvixApp/Report/PrintKit.h"

namespace talvix {

namespace {

QFontMetricsF metricsOf(const QFont& font) { return QFontMetricsF(font, const_cast<QPaintDevice*>(&PrintKit::measureDevice())); }

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Walks the text as runs: each digit alone, the text between digits whole. `place` gets the run,
// its left edge and whether it is a digit.
template <typename Place> double walk(const QString& text, const QFont& font, Place place)
{
    const QFontMetricsF metrics = metricsOf(font);
    const double cell = TabularLine::digitCell(font);
    double x = 0;
    qsizetype start = 0;
    const auto flush = [&](qsizetype end) {
        if (end <= start) return;
        const QString run = text.mid(start, end - start);
        place(run, x, false);
        x += metrics.horizontalAdvance(run);
    };
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (!isDigit(text[k])) continue;
        flush(k);
        place(text.mid(k, 1), x + (cell - metrics.horizontalAdvance(text[k])) / 2, true);
        x += cell;
        start = k + 1;
    }
    flush(text.size());
    return x;
}

} // namespace

TabularLine::TabularLine(QString text, QFont font) : text_(std::move(text)), font_(std::move(font)) {}

double TabularLine::digitCell(const QFont& font)
{
    const QFontMetricsF metrics = metricsOf(font);
    double cell = 0;
    for (char d = '0'; d <= '9'; ++d) cell = std::max(cell, metrics.horizontalAdvance(QLatin1Char(d)));
    return cell;
}

double TabularLine::width() const
{
    return walk(text_, font_, [](const QString&, double, bool) {});
}

double TabularLine::height() const { return metricsOf(font_).height(); }

TabularLine TabularLine::fitted(double available, double minimum) const
{
    const double natural = width();
    if (natural <= available || natural <= 0) return *this;
    // Glyph advances do not scale exactly with the size, so step down until the text fits.
    const double smallest = font_.pointSizeF() * minimum;
    QFont smaller = font_;
    smaller.setPointSizeF(std::max(smallest, font_.pointSizeF() * available / natural));
    while (smaller.pointSizeF() > smallest && TabularLine(text_, smaller).width() > available)
        smaller.setPointSizeF(std::max(smallest, smaller.pointSizeF() * 0.99));
    TabularLine made(text_, smaller);
    const QString ellipsis = QStringLiteral("…");
    while (made.text_.size() > 0 && made.width() > available) {
        QString shorter = made.text_;
        if (shorter.endsWith(ellipsis)) shorter.chop(ellipsis.size());
        shorter.chop(1);
        if (shorter.isEmpty()) {
            made.text_ = ellipsis;
            break;
        }
        made.text_ = shorter + ellipsis;
    }
    return made;
}

void TabularLine::paint(QPainter& painter, const QRectF& rect, const QColor& color, Qt::Alignment alignment) const
{
    const double total = width();
    double left = rect.left();
    if (alignment & Qt::AlignRight) left = rect.right() - total;
    else if (alignment & Qt::AlignHCenter) left = rect.left() + (rect.width() - total) / 2;
    const QFontMetricsF metrics = metricsOf(font_);
    const double baseline = rect.top() + metrics.ascent();
    painter.save();
    if (std::none_of(text_.begin(), text_.end(), isDigit)) {
        painter.setPen(color);
        painter.setFont(font_);
        painter.drawText(QPointF(left, baseline), text_);
        painter.restore();
        return;
    }
    // A PDF reader takes the room a narrow digit leaves in its cell for a space between words,
    // so "120" would copy and search as "1 20". The digits are therefore drawn as outlines in
    // their cells, and the same text is set once more, invisibly and with its own spacing, over
    // them: it is what a reader copies and finds.
    // Outlines come at the screen's resolution; scaled to the print kit's points.
    const double scale = metrics.horizontalAdvance(QLatin1Char('0')) / QFontMetricsF(font_).horizontalAdvance(QLatin1Char('0'));
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outlines;
    walk(text_, font_, [&](const QString& run, double x, bool) { outlines.addText(QPointF(x / scale, 0), font_, run); });
    painter.save();
    painter.translate(left, baseline);
    painter.scale(scale, scale);
    painter.fillPath(outlines, color);
    painter.restore();
    QColor unseen = color;
    unseen.setAlpha(1);
    painter.setPen(unseen);
    painter.setFont(font_);
    painter.drawText(QPointF(left + (total - metrics.horizontalAdvance(text_)) / 2, baseline), text_);
    painter.restore();
}

} // namespace talvix
