#include "TalvixApp/Report/PrintKit.h"

#include <algorithm>
#include <cmath>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTextLayout>

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixCore/Foundation/Formatting/NameSetting.h"
#include "TalvixCore/Screens/Report/SitePagesText.h"

namespace talvix::PrintKit {

namespace {

QTextOption::WrapMode wrapMode(Wrap wrap)
{
    switch (wrap) {
    case Wrap::words: return QTextOption::WrapAtWordBoundaryOrAnywhere;
    case Wrap::characters: return QTextOption::WrapAnywhere;
    case Wrap::none: return QTextOption::NoWrap;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

QFont sized(const QString& family, double size, QFont::Weight weight)
{
    QFont font(family);
    font.setPointSizeF(size);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    // Qt's PDF writer names each embedded glyph's character only through the font's character
    // map, so a glyph that shaping substitutes (the text face's brackets and colons beside
    // capitals and figures, the monospaced face's "//" ligature) would have no character at all
    // and copied or searched text would lose it. Printed text is set from the map alone.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// A text layout breaks a line only at the line separator, so a printed line feed (the lines of
// a code example, most of all) would otherwise run its two lines together.
QString keptLineBreaks(const QString& text)
{
    QString kept = text;
    kept.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    kept.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return kept;
}

// Lays the text out in lines of `width`, or of unbounded width without wrapping.
void layOut(QTextLayout& layout, double width, Wrap wrap)
{
    QTextOption option;
    option.setWrapMode(wrapMode(wrap));
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(wrap == Wrap::none ? 1e9 : std::max(width, 1.0));
    }
    layout.endLayout();
}

// Sets a text's pen and font and hands the caller's back on leaving. Unlike save() and restore()
// it copies no other state, and it changes only what differs: the PDF writer writes the stroke
// state out on every pen change, so a page of rows in one ink would otherwise carry it twice a row.
class TextInk {
public:
    TextInk(QPainter& painter, const QColor& color, const QFont& font)
        : painter_(painter), pen_(painter.pen()), font_(painter.font())
    {
        painter.setPen(color);
        if (!(font_ == font)) painter.setFont(font);
    }
    ~TextInk()
    {
        painter_.setPen(pen_);
        if (!(painter_.font() == font_)) painter_.setFont(font_);
    }
    TextInk(const TextInk&) = delete;
    TextInk& operator=(const TextInk&) = delete;

private:
    QPainter& painter_;
    const QPen pen_;
    const QFont font_;
};

} // namespace

QColor color(InkColor ink) { return QColor(ink.red, ink.green, ink.blue, ink.alpha); }

QColor color(InkColor ink, double opacity)
{
    QColor made = color(ink);
    made.setAlphaF(static_cast<float>(opacity));
    return made;
}

QFont face(double size, QFont::Weight weight) { return sized(Studio::textFamily(), size, weight); }

QFont monoFace(double size, QFont::Weight weight) { return sized(Studio::monoFamily(), size, weight); }

// Reports are laid out and drawn on their runs' threads, several at once when the user starts
// more than one. A QFont and its copies share one private part, whose font engines belong to the
// thread that last used it and are swapped without a lock when another thread uses it, so two
// threads drawing with one font can free the same engine twice. Each thread keeps its own.
const QFont& rowFont(ReportFont font)
{
    thread_local const QFont text = face(13.5);
    thread_local const QFont textBold = face(14, QFont::DemiBold);
    thread_local const QFont note = face(12.5);
    thread_local const QFont mono = monoFace(12.5);
    thread_local const QFont monoBold = monoFace(13, QFont::DemiBold);
    switch (font) {
    case ReportFont::text: return text;
    case ReportFont::textBold: return textBold;
    case ReportFont::note: return note;
    case ReportFont::mono: return mono;
    case ReportFont::monoBold: return monoBold;
    }
    return text;
}

// Text layouts measure against this device from every run's thread; like the fonts, one each.
const QPaintDevice& measureDevice()
{
    thread_local const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        // 72 dots per inch: one point per pixel.
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return device;
}

double columnWidth()
{
    static const double width =
        QFontMetricsF(rowFont(ReportFont::mono), const_cast<QPaintDevice*>(&measureDevice())).horizontalAdvance(QLatin1Char('0'));
    return width;
}

int lineCount(const QString& text, const QFont& font, double width, Wrap wrap)
{
    if (text.isEmpty()) return 0;
    QTextLayout layout(text, font, const_cast<QPaintDevice*>(&measureDevice()));
    layOut(layout, width, wrap);
    return std::max(layout.lineCount(), 1);
}

double lineWidth(const QString& text, const QFont& font)
{
    return QFontMetricsF(font, const_cast<QPaintDevice*>(&measureDevice())).horizontalAdvance(text);
}

double drawLines(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
                 Wrap wrap, Qt::Alignment alignment, double pitch)
{
    if (text.isEmpty()) return 0;
    const int fitting = std::max(1, static_cast<int>(std::floor((rect.height() + 0.5) / pitch)));
    const QFontMetricsF metrics(font, painter.device());
    const TextInk ink(painter, color, font);
    // A printable-ASCII address in the monospaced face breaks at whole columns, exactly as the
    // plan measured it, with no text layout: most rows of a long report are such addresses.
    if (wrap == Wrap::characters && QFontInfo(font).fixedPitch() && isPrintableASCII(text.toStdString())) {
        const double advance = metrics.horizontalAdvance(QLatin1Char('0'));
        const auto perLine = std::max<qsizetype>(1, static_cast<qsizetype>(std::floor(rect.width() / advance)));
        const auto lines = (text.size() + perLine - 1) / perLine;
        const auto shown = std::min<qsizetype>(lines, fitting);
        for (qsizetype k = 0; k < shown; ++k) {
            QString part = text.mid(k * perLine, perLine);
            if (k == shown - 1 && shown < lines)
                part = TextFitting::elided(text.mid(k * perLine), Qt::ElideRight, metrics, rect.width());
            const double baseline =
                rect.top() + pitch * static_cast<double>(k + 1) - metrics.descent() - std::max(0.0, (pitch - metrics.height()) / 2);
            const double x = (alignment & Qt::AlignRight) ? rect.right() - metrics.horizontalAdvance(part) : rect.left();
            painter.drawText(QPointF(x, baseline), part);
        }
        return static_cast<double>(shown) * pitch;
    }
    QTextLayout layout(text, font, painter.device());
    layOut(layout, rect.width(), wrap);
    const int shown = std::min(layout.lineCount(), fitting);
    for (int k = 0; k < shown; ++k) {
        const QTextLine line = layout.lineAt(k);
        // Glyphs sit at the foot of their 18-point line, as a fixed line height sets them.
        const double baseline = rect.top() + pitch * (k + 1) - metrics.descent() - std::max(0.0, (pitch - metrics.height()) / 2);
        if (k == shown - 1 && shown < layout.lineCount()) {
            const QString part = TextFitting::elided(text.mid(line.textStart()), Qt::ElideRight, metrics, rect.width());
            const double width = metrics.horizontalAdvance(part);
            double x = rect.left();
            if (alignment & Qt::AlignRight) x = rect.right() - width;
            else if (alignment & Qt::AlignHCenter) x = rect.left() + (rect.width() - width) / 2;
            painter.drawText(QPointF(x, baseline), part);
            continue;
        }
        // The laid-out line draws its own shaped glyphs, so no text is shaped twice.
        const double width = line.naturalTextWidth();
        double x = rect.left();
        if (alignment & Qt::AlignRight) x = rect.right() - width;
        else if (alignment & Qt::AlignHCenter) x = rect.left() + (rect.width() - width) / 2;
        line.draw(&painter, QPointF(x - line.x(), baseline - line.ascent() - line.y()));
    }
    return shown * pitch;
}

void drawLine(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
              Qt::Alignment alignment, Qt::TextElideMode mode)
{
    const QFontMetricsF metrics(font, painter.device());
    const QString shown = TextFitting::elided(text, mode, metrics, rect.width());
    const TextInk ink(painter, color, font);
    const double width = metrics.horizontalAdvance(shown);
    double x = rect.left();
    if (alignment & Qt::AlignRight) x = rect.right() - width;
    else if (alignment & Qt::AlignHCenter) x = rect.left() + (rect.width() - width) / 2;
    painter.drawText(QPointF(x, rect.top() + metrics.ascent()), shown);
}

QFont shrunkToFit(const QFont& font, const QString& text, double width, double minimum)
{
    const double natural = lineWidth(text, font);
    if (natural <= width || natural <= 0) return font;
    const double least = font.pointSizeF() * minimum;
    QFont smaller = font;
    smaller.setPointSizeF(std::max(least, font.pointSizeF() * width / natural));
    // Widths do not scale exactly with the size (letter spacing, rounded advances): step down
    // until the text truly fits, or the least size is reached.
    while (lineWidth(text, smaller) > width && smaller.pointSizeF() - 0.25 >= std::max(least, 1.0))
        smaller.setPointSizeF(smaller.pointSizeF() - 0.25);
    return smaller;
}

double naturalHeight(const QString& text, const QFont& font, double width, double lineSpacing)
{
    if (text.isEmpty()) return 0;
    const QFontMetricsF metrics(font, const_cast<QPaintDevice*>(&measureDevice()));
    const int lines = lineCount(keptLineBreaks(text), font, width, Wrap::words);
    return lines * metrics.height() + std::max(0, lines - 1) * lineSpacing;
}

double drawParagraph(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                     const QColor& color, double lineSpacing, Qt::Alignment alignment)
{
    if (text.isEmpty()) return 0;
    const QFontMetricsF metrics(font, const_cast<QPaintDevice*>(&measureDevice()));
    const double pitch = metrics.height() + lineSpacing;
    QTextLayout layout(keptLineBreaks(text), font, const_cast<QPaintDevice*>(&measureDevice()));
    layOut(layout, rect.width(), Wrap::words);
    const TextInk ink(painter, color, font);
    for (int k = 0; k < layout.lineCount(); ++k) {
        const QTextLine line = layout.lineAt(k);
        const double width = line.naturalTextWidth();
        double x = rect.left();
        if (alignment & Qt::AlignRight) x = rect.right() - width;
        else if (alignment & Qt::AlignHCenter) x = rect.left() + (rect.width() - width) / 2;
        line.draw(&painter, QPointF(x - line.x(), rect.top() + k * pitch + metrics.ascent() - line.ascent() - line.y()));
    }
    return layout.lineCount() * metrics.height() + std::max(0, layout.lineCount() - 1) * lineSpacing;
}

namespace {

// The font at another size, its letter spacing in proportion.
QFont resized(const QFont& font, double size)
{
    if (size == font.pointSizeF()) return font;
    QFont sized = font;
    sized.setPointSizeF(size);
    if (font.letterSpacingType() == QFont::AbsoluteSpacing && font.pointSizeF() > 0)
        sized.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing() * size / font.pointSizeF());
    return sized;
}

NameSetting::Measure nameMeasure(const QFont& font)
{
    return [font](std::string_view part, double size) {
        return lineWidth(QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())), resized(font, size));
    };
}

} // namespace

SetName setName(const QString& text, const QFont& font, double width)
{
    // A name too long for its line is set as small as a printed text may be before it is split.
    const auto setting = NameSetting::set(text.toStdString(), width, font.pointSizeF(), nameMeasure(font),
                                          ReportText::smallestPrintedText / ReportText::printedScale);
    SetName set{resized(font, setting.size), {}, 0};
    for (const auto& line : setting.lines)
        set.lines.push_back(QString::fromStdString(line));
    set.lineHeight = QFontMetricsF(set.font, const_cast<QPaintDevice*>(&measureDevice())).height();
    return set;
}

double widestWord(const QString& text, const QFont& font)
{
    return NameSetting::widestWord(text.toStdString(), font.pointSizeF(), nameMeasure(font));
}

double SetName::draw(QPainter& painter, QPointF topLeft, const QColor& color) const
{
    const TextInk ink(painter, color, font);
    const QFontMetricsF metrics(font, const_cast<QPaintDevice*>(&measureDevice()));
    for (std::size_t k = 0; k < lines.size(); ++k)
        painter.drawText(QPointF(topLeft.x(), topLeft.y() + lineHeight * static_cast<double>(k) + metrics.ascent()), lines[k]);
    return height();
}

void fillRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& color)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, color);
}

double RowMeasure::rowHeight(const std::string& text, ReportFont font, double width, bool address) const
{
    if (address && font == ReportFont::mono && isPrintableASCII(text))
        return monospacedRowHeight(text.size(), width, columnWidth());
    const int lines = lineCount(QString::fromStdString(text), rowFont(font), width, address ? Wrap::characters : Wrap::words);
    return std::max(18.0, 18.0 * lines);
}

double RowMeasure::lineWidth(const std::string& text, ReportFont font) const
{
    return PrintKit::lineWidth(QString::fromStdString(text), rowFont(font));
}

double RowMeasure::wrappedHeight(const std::string& text, ReportFont font, double width) const
{
    return 18.0 * lineCount(QString::fromStdString(text), rowFont(font), width, Wrap::words);
}

} // namespace talvix::PrintKit
