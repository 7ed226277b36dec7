#include "TalvixApp/Screens/Common/StyledText.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

StyledText::StyledText(double size, DynamicColor color, QWidget* parent) : QWidget(parent), size_(size), color_(color)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StyledText::setText(const QString& text)
{
    setRuns({TextRun{text}});
}

void StyledText::setRuns(std::vector<TextRun> runs)
{
    if (runs == runs_) return;
    runs_ = std::move(runs);
    setAccessibleName(text());
    changed();
}

void StyledText::setMarkdown(const QString& text)
{
    setRuns(markdownRuns(text));
}

void StyledText::setWeight(QFont::Weight weight)
{
    weight_ = weight;
    changed();
}

void StyledText::setMono(bool mono)
{
    mono_ = mono;
    changed();
}

void StyledText::setColor(DynamicColor color)
{
    if (color == color_) return;
    color_ = color;
    painted_.layout.reset();
    update();
}

void StyledText::setSize(double size)
{
    size_ = size;
    changed();
}

void StyledText::setTracking(double points)
{
    tracking_ = points;
    changed();
}

void StyledText::setLineSpacing(double points)
{
    lineSpacing_ = points;
    changed();
}

void StyledText::setWrapping(bool wraps)
{
    wraps_ = wraps;
    // A wrapped text is as tall as its width makes it, which a fixed height would cut.
    QSizePolicy policy(QSizePolicy::Preferred, wraps ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(wraps);
    setSizePolicy(policy);
    changed();
}

void StyledText::setElideMode(Qt::TextElideMode mode)
{
    elide_ = mode;
    update();
}

void StyledText::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    painted_.layout.reset();
    update();
}

QString StyledText::text() const
{
    QString whole;
    for (const TextRun& run : runs_)
        whole += run.text;
    return whole;
}

std::vector<TextRun> StyledText::markdownRuns(const QString& text)
{
    std::vector<TextRun> runs;
    const QStringList pieces = text.split(QStringLiteral("**"));
    for (qsizetype index = 0; index < pieces.size(); ++index) {
        if (pieces[index].isEmpty()) continue;
        TextRun run{pieces[index]};
        // An unmatched opening mark stays plain text.
        const bool closed = index % 2 == 1 && index + 1 < pieces.size();
        if (closed)
            run.weight = QFont::Bold;
        else if (index % 2 == 1)
            run.text = QStringLiteral("**") + run.text;
        runs.push_back(std::move(run));
    }
    return runs;
}

QFont StyledText::baseFont() const
{
    QFont font = mono_ ? Studio::monoFont(size_, weight_, this) : Studio::font(size_, weight_, this);
    if (tracking_ != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, tracking_);
    return font;
}

QFont StyledText::runFont(const TextRun& run) const
{
    const bool mono = run.mono.value_or(mono_);
    const QFont::Weight weight = run.weight.value_or(weight_);
    QFont font = mono ? Studio::monoFont(size_, weight, this) : Studio::font(size_, weight, this);
    if (tracking_ != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, tracking_);
    return font;
}

double StyledText::layOut(QTextLayout& layout, double width, Appearance appearance) const
{
    QList<QTextLayout::FormatRange> formats;
    int start = 0;
    for (const TextRun& run : runs_) {
        QTextCharFormat format;
        format.setFont(runFont(run));
        format.setForeground(run.color.value_or(color_).resolve(appearance));
        formats.append({start, static_cast<int>(run.text.size()), format});
        start += static_cast<int>(run.text.size());
    }
    // A line break in the text starts a new line of the layout.
    QString shown = text();
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(shown);
    layout.setFont(baseFont());
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(wraps_ && width >= 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // One unwrapped line is placed by the painter, which knows the widget's width.
    option.setAlignment(wraps_ ? alignment_ : Qt::AlignLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // An unwrapped line still needs a width to lay out in; its natural width is what it uses.
        line.setLineWidth(wraps_ && width >= 0 ? std::max(1.0, width) : 1e6);
        line.setPosition(QPointF(0, y));
        y += line.height() + lineSpacing_;
    }
    layout.endLayout();
    return std::max(0.0, y - lineSpacing_);
}

QSize StyledText::sizeHint() const
{
    if (sizeHint_) return *sizeHint_;
    const double lineHeight = QFontMetricsF(baseFont(), this).height();
    double height = 0;
    double natural = 0;
    if (wraps_) {
        QTextLayout layout;
        height = layOut(layout, -1, Appearance::light);
        for (int index = 0; index < layout.lineCount(); ++index)
            natural = std::max(natural, layout.lineAt(index).naturalTextWidth());
    } else {
        // One line is painted as it is measured, so the measuring layout is kept for the paint.
        const Painted& laid = laidOut(-1, Theme::appearanceOf(this));
        height = laid.height;
        natural = laid.natural;
    }
    sizeHint_ = QSize(static_cast<int>(std::ceil(natural)), static_cast<int>(std::ceil(std::max(height, lineHeight))));
    return *sizeHint_;
}

QSize StyledText::minimumSizeHint() const
{
    if (wraps_) return {0, heightForWidth(std::max(1, width()))};
    return {0, sizeHint().height()};
}

void StyledText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The minimum height of wrapping text follows its width: a scroll area that sized itself to
    // the text at its first, narrow width would otherwise keep that height.
    if (wraps_ && event->oldSize().width() != width()) updateGeometry();
}

int StyledText::heightForWidth(int width) const
{
    return heights_.height(width, [this](int width) {
        double height = 0;
        if (wraps_) {
            // The paint at this width uses the same layout; it is kept until another width is measured.
            height = laidOut(width, Theme::appearanceOf(this)).height;
        } else {
            QTextLayout layout;
            height = layOut(layout, width, Appearance::light);
        }
        return static_cast<int>(std::ceil(std::max(height, QFontMetricsF(baseFont(), this).height())));
    });
}

bool StyledText::shortened() const
{
    if (wraps_) return heightForWidth(width()) > height();
    QTextLayout layout;
    layOut(layout, -1, Appearance::light);
    double natural = 0;
    for (int index = 0; index < layout.lineCount(); ++index)
        natural = std::max(natural, layout.lineAt(index).naturalTextWidth());
    // As the painter decides whether to shorten it.
    return natural > width() + 0.5;
}

void StyledText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const Painted& laid = laidOut(wraps_ ? width() : -1, appearance);
    const QTextLayout& layout = *laid.layout;
    const double height = laid.height;
    const double natural = laid.natural;
    const double top = std::max(0.0, (this->height() - height) / 2);
    if (wraps_ || natural <= width() + 0.5) {
        double left = 0;
        if (!wraps_ && (alignment_ & Qt::AlignRight))
            left = width() - natural;
        else if (!wraps_ && (alignment_ & Qt::AlignHCenter))
            left = (width() - natural) / 2;
        layout.draw(&painter, QPointF(left, wraps_ ? 0 : top));
        return;
    }
    // Too long for one line: the whole text, shortened, in the first run's style.
    const TextRun style = runs_.empty() ? TextRun{} : runs_.front();
    const QFont font = runFont(style);
    const QFontMetricsF metrics(font, this);
    painter.setFont(font);
    painter.setPen(style.color.value_or(color_).resolve(appearance));
    painter.drawText(QRectF(rect()), static_cast<int>(Qt::AlignVCenter | (alignment_ & Qt::AlignHorizontal_Mask)),
                     TextFitting::elided(text(), elide_, metrics, width()));
}

const StyledText::Painted& StyledText::laidOut(int layoutWidth, Appearance appearance) const
{
    if (!painted_.layout || painted_.width != layoutWidth || painted_.appearance != appearance) {
        painted_.layout = std::make_unique<QTextLayout>();
        painted_.height = layOut(*painted_.layout, layoutWidth, appearance);
        painted_.natural = 0;
        for (int index = 0; index < painted_.layout->lineCount(); ++index)
            painted_.natural = std::max(painted_.natural, painted_.layout->lineAt(index).naturalTextWidth());
        painted_.width = layoutWidth;
        painted_.appearance = appearance;
    }
    return painted_;
}

void StyledText::changed()
{
    sizeHint_.reset();
    heights_.clear();
    painted_.layout.reset();
    updateGeometry();
    update();
}

} // namespace talvix
