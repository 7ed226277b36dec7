/*
 * Shows JSON text in a dark rounded panel, in a scrolling form and a print form that share the
 * title bar, fonts and colours. The scrolling form keeps the whole pretty text in a read-only text
 * edit, with a border widget stacked above it. The print form has no text edit: it builds a
 * temporary document on each call, to measure it or to paint it. In that form the widget paints
 * itself through the same static function that serves other painters. The stored text stays as it
 * was given; the display text is derived from it, and copying takes it directly.
 */
#include "TalvixApp/Studio/CodeBlock.h"

#include <algorithm>
#include <cmath>

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "TalvixApp/Model/GroupingLocale.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FocusRing.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/JSONHighlight.h"
#include "TalvixApp/Studio/StudioLabel.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

constexpr double radius = 10;
constexpr double barPaddingX = 12;
constexpr double barPaddingY = 8;
constexpr double dotSize = 9;
constexpr double dotGap = 5;
constexpr double barGap = 8;

const QColor& panelColor()
{
    static const QColor color = QColor::fromRgbF(0.06f, 0.07f, 0.09f);
    return color;
}

const QColor& barColor()
{
    static const QColor color = QColor::fromRgbF(0.1f, 0.11f, 0.14f);
    return color;
}

QFont titleFont(const QPaintDevice* device)
{
    return Studio::monoFont(11, QFont::Normal, device);
}
QFont copyFont(const QPaintDevice* device)
{
    return Studio::font(11, QFont::Medium, device);
}

StudioLabel copyLabel(bool copied)
{
    return {copied ? Icon::Name::tick : Icon::Name::copy, 12,
            copied ? QStringLiteral("Copied") : QStringLiteral("Copy"), 4};
}

// The tallest of the dots and the texts that are present, plus the padding above and below,
// rounded up. With neither a title nor a copy label this is 9 + 2 * 8 = 25. The fonts are measured
// on the given device, so measuring and painting must pass the same one.
double barHeightOn(const CodeBlock::Options& options, const QPaintDevice* device)
{
    double content = dotSize;
    if (options.title) content = std::max(content, QFontMetricsF(titleFont(device), device).height());
    if (options.copyable) content = std::max(content, QFontMetricsF(copyFont(device), device).height());
    return std::ceil(content + 2 * barPaddingY);
}

QString prettyText(const QString& code)
{
    return QString::fromStdString(JSONFormat::pretty(code.toStdString()));
}

// A negative line count is raised to zero before the cast, because -1 as a size_t would be a huge
// limit instead of none.
QString printText(const QString& code, int lines)
{
    const std::string pretty = JSONFormat::pretty(code.toStdString());
    return QString::fromStdString(
        JSONFormat::shortened(pretty, static_cast<std::size_t>(std::max(0, lines)), groupingLocale()));
}

// Replaces the document's content with the highlighted text. Only characters covered by a format
// range are inserted, in the order of the ranges, so the highlighter's ranges must cover its text
// without gaps.
void fillDocument(QTextDocument& document, const QString& text, const QFont& font, double lineSpacing, double margin)
{
    document.clear();
    document.setDefaultFont(font);
    document.setDocumentMargin(margin);
    const JSONFormat::Highlighted highlighted = JSONFormat::highlight(text.toStdString());
    QTextCursor cursor(&document);
    for (const QTextLayout::FormatRange& range : highlighted.formats)
        cursor.insertText(highlighted.text.mid(range.start, range.length), range.format);
    // Line spacing belongs to the blocks, which exist only once the text is in, so it is applied
    // to the whole document at the end. Merging changes this one property and keeps the other
    // block settings.
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setLineHeight(lineSpacing, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(block);
}

// The panel, the title bar and (when asked) the copy label, clipped to the rounded shape; the
// border goes on last, over whatever the body draws.
void paintChrome(QPainter& painter, const QRectF& rect, double bar, const CodeBlock::Options& options, bool copied,
                 bool withCopyLabel)
{
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = Studio::continuousRect(rect, radius);
    painter.fillPath(shape, panelColor());
    // Intersecting keeps a clip the caller has already set; replacing it would let the panel draw
    // outside that area.
    painter.setClipPath(shape, Qt::IntersectClip);
    const QRectF barRect(rect.left(), rect.top(), rect.width(), bar);
    painter.fillRect(barRect, barColor());
    const double middle = barRect.center().y();
    double x = barRect.left() + barPaddingX;
    for (const QRgb dot : {0xFF5F57u, 0xFEBC2Eu, 0x28C840u}) {
        QColor color = QColor::fromRgb(dot);
        color.setAlphaF(0.85f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QRectF(x, middle - dotSize / 2, dotSize, dotSize));
        x += dotSize + dotGap;
    }
    // The loop leaves the small dot gap after the last dot; this widens it to the bar gap. With
    // the panel's left edge at 0, x goes from 12 to 54 after three steps of 14, and the title
    // starts at 57.
    x += barGap - dotGap;
    // Measured even when the label is not painted here, since the title must still end before the
    // button that shows it.
    const double labelWidth = copyLabel(copied).width(copyFont(device), device);
    const double copyLeft = barRect.right() - barPaddingX - labelWidth;
    if (options.title) {
        const QFont font = titleFont(device);
        const QFontMetricsF metrics(font, device);
        // The title may run up to one gap before the copy label, or to the right padding if there
        // is none. In a narrow panel this goes negative, hence the clamp to zero when eliding.
        const double room = (options.copyable ? copyLeft - barGap : barRect.right() - barPaddingX) - x;
        painter.setFont(font);
        painter.setPen(QColor::fromRgbF(0.6f, 0.6f, 0.6f));
        // The point given to drawText is the baseline, so half the difference of ascent and
        // descent centres the text. With an ascent of 10 and a descent of 4 the baseline lies 3
        // below the middle, and the text reaches 7 to either side.
        painter.drawText(QPointF(x, middle + (metrics.ascent() - metrics.descent()) / 2),
                         TextFitting::elided(*options.title, Qt::ElideRight, metrics, std::max(0.0, room)));
    }
    if (options.copyable && withCopyLabel)
        copyLabel(copied).paint(painter, QRectF(copyLeft, barRect.top(), labelWidth, bar), copyFont(device),
                                QColor::fromRgbF(0.7f, 0.7f, 0.7f));
    painter.restore();
}

// A stroke is centred on its path, so the path moves in by half the pen's width and the radius
// shrinks from 10 to 9.5. The line then stays inside the panel's edge and follows its corners.
void paintBorder(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, qRound(0.08 * 255)), 1));
    painter.drawPath(Studio::continuousRect(Studio::insetForStroke(rect, 1), Studio::radiusForStroke(radius, 1)));
    painter.restore();
}

// Holds no label state of its own: each paint asks the block whether the text was just copied, so
// the block must call update() on the button when that flag changes.
class CopyButton : public QAbstractButton {
public:
    CopyButton(CodeBlock* block) : QAbstractButton(block), block_(block)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        FocusRing::attach(this, 6);
    }

    QSize sizeHint() const override
    {
        const QFont font = copyFont(this);
        // Room for the wider of the two labels, so that switching between them needs no new
        // layout.
        const double width = std::max(copyLabel(false).width(font, this), copyLabel(true).width(font, this));
        return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(QFontMetricsF(font, this).height()))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const StudioLabel label = copyLabel(block_->copied());
        const double width = label.width(copyFont(this), this);
        // Drawn against the right edge, so the label ends at the same place whichever text it
        // shows.
        label.paint(painter, QRectF(this->width() - width, 0, width, height()), copyFont(this),
                    QColor::fromRgbF(0.7f, 0.7f, 0.7f));
    }

private:
    CodeBlock* block_;
};

// Children are painted over their parent, so a border drawn by the block itself would be covered
// by the text edit. It has to be a widget on top, and mouse events pass through it to the text and
// scroll bars below.
class Border : public QWidget {
public:
    explicit Border(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintBorder(painter, QRectF(rect()));
    }
};

} // namespace

CodeBlock::CodeBlock(QString code, Options options, QWidget* parent)
    : QWidget(parent), code_(std::move(code)), options_(std::move(options))
{
    // The panel is always dark, whatever the window's look.
    Theme::setAppearance(this, Appearance::dark);
    if (options_.copyable) {
        copyButton_ = new CopyButton(this);
        connect(copyButton_, &QAbstractButton::clicked, this, &CodeBlock::copy);
    }
    if (options_.scrolls) {
        body_ = new QTextEdit(this);
        body_->setReadOnly(true);
        body_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Without wrapping, the document's ideal width is that of its longest line, which
        // sizeHint() and bodyHeight() depend on.
        body_->setLineWrapMode(QTextEdit::NoWrap);
        body_->setFrameShape(QFrame::NoFrame);
        body_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        body_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The viewport, the edit and the base colour are all made see-through, so that the panel
        // painted by the block shows behind the text.
        body_->viewport()->setAutoFillBackground(false);
        body_->setAutoFillBackground(false);
        QPalette palette = body_->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        body_->setPalette(palette);
        fillDocument(*body_->document(), prettyText(code_), Studio::monoFont(11.5, QFont::Normal, body_), 2.5, 14);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Lines wrap in the print form, so its height depends on the width the layout gives it.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    if (body_) border_ = new Border(this);
    layoutChildren();
}

QString CodeBlock::shownText() const
{
    return options_.scrolls ? prettyText(code_) : printText(code_, options_.printLines);
}

void CodeBlock::copy()
{
    QGuiApplication::clipboard()->setText(code_);
    copied_ = true;
    if (copyButton_) copyButton_->update();
    // Every press schedules its own reset; the first to come turns the label back.
    QTimer::singleShot(copiedDuration_, this, [this] {
        // The block is the timer's context object, so the call is dropped if the block is
        // destroyed first. With presses at 0 s and 1 s and the default duration, the label turns
        // back at 1.5 s.
        copied_ = false;
        if (copyButton_) copyButton_->update();
    });
}

double CodeBlock::barHeight() const
{
    return barHeightOn(options_, this);
}

// The height of the scrolling body, or zero in the print form. A horizontal scroll bar's height is
// added when the longest line is wider than the widget, and the limit applies after that: with a
// limit of 360, a text of 355 and a bar of 12 give 360, not 367.
double CodeBlock::bodyHeight() const
{
    if (!body_) return 0;
    QTextDocument* document = body_->document();
    document->adjustSize();
    double height = document->size().height();
    if (document->idealWidth() > width()) height += body_->horizontalScrollBar()->sizeHint().height();
    if (options_.maxHeight) height = std::min(height, *options_.maxHeight);
    return std::ceil(height);
}

QSize CodeBlock::sizeHint() const
{
    if (!body_) {
        // The print form has no natural width, so a nominal one is used to get a matching height.
        const int width = 480;
        return {width, heightForWidth(width)};
    }
    const double width = std::max(240.0, body_->document()->idealWidth());
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(barHeight() + bodyHeight()))};
}

int CodeBlock::heightForWidth(int width) const
{
    // The given width plays no part here, because the scrolling body does not wrap.
    if (body_) return static_cast<int>(std::ceil(barHeight() + bodyHeight()));
    return static_cast<int>(std::ceil(printHeight(width, code_, options_, this)));
}

void CodeBlock::layoutChildren()
{
    const double bar = barHeight();
    if (copyButton_) {
        const QSize hint = copyButton_->sizeHint();
        copyButton_->setGeometry(static_cast<int>(width() - barPaddingX - hint.width()),
                                 static_cast<int>(std::round((bar - hint.height()) / 2)), hint.width(), hint.height());
    }
    // The body and the border are created under the same option, so this check covers both
    // pointers below. The print form gets no mask either.
    if (!body_) return;
    // A widget shorter than its bar would otherwise give the body a negative height.
    body_->setGeometry(0, static_cast<int>(bar), width(), std::max(0, height() - static_cast<int>(bar)));
    border_->setGeometry(rect());
    border_->raise();
    // Children are clipped to the rounded panel, so scroll bars stay inside its corners.
    setMask(QRegion(Studio::continuousRect(QRectF(rect()), radius).toFillPolygon().toPolygon()));
}

void CodeBlock::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void CodeBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!body_) {
        paintPrint(painter, QPointF(0, 0), width(), code_, options_);
        return;
    }
    // The copy label is left out because the button paints it, and the border because its own
    // widget does.
    paintChrome(painter, QRectF(rect()), barHeight(), options_, copied_, false);
}

// Must build its document exactly as paintPrint() does, with the same text, font, spacing, margin
// and width, or the measured height would differ from the painted one. A null device leaves the
// document's layout on its default.
double CodeBlock::printHeight(double width, const QString& code, const Options& options, const QPaintDevice* device)
{
    QTextDocument document;
    if (device) document.documentLayout()->setPaintDevice(const_cast<QPaintDevice*>(device));
    fillDocument(document, printText(code, options.printLines), Studio::monoFont(8.5, QFont::Normal, device), 1.5, 12);
    document.setTextWidth(width);
    return std::ceil(barHeightOn(options, device) + document.size().height());
}

double CodeBlock::paintPrint(QPainter& painter, const QPointF& topLeft, double width, const QString& code,
                             const Options& options)
{
    QPaintDevice* device = painter.device();
    QTextDocument document;
    if (device) document.documentLayout()->setPaintDevice(device);
    fillDocument(document, printText(code, options.printLines), Studio::monoFont(8.5, QFont::Normal, device), 1.5, 12);
    // Setting the width wraps the lines, so the document's height may be read only after this.
    document.setTextWidth(width);
    const double bar = barHeightOn(options, device);
    const double height = std::ceil(bar + document.size().height());
    const QRectF rect(topLeft, QSizeF(width, height));
    paintChrome(painter, rect, bar, options, false, true);
    painter.save();
    // The document draws from its own origin, so the painter is moved below the bar. The restore
    // comes before the border, whose rectangle is in the caller's coordinates.
    painter.translate(topLeft.x(), topLeft.y() + bar);
    document.drawContents(&painter);
    painter.restore();
    paintBorder(painter, rect);
    return height;
}

} // namespace talvix
