/*
 * Measures, paints and selects text made of styled runs. Setters store a value and then either
 * call changed, which drops the cached sizes and layout, or just repaint when no size depends on
 * it. layOut does the text layout; laidOut keeps the latest result so that measuring, painting and
 * hit testing share it. Selections are character offsets into text(), so every step from runs to
 * layout must keep the length of the text. A single line that does not fit is painted from a
 * shortened string instead of the layout, and is therefore selected whole.
 */
#include "TalvixApp/Screens/Common/StyledText.h"

#include <algorithm>
#include <cmath>

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTextOption>
#include <QToolTip>

#include "TalvixApp/Screens/Common/PlainToolTip.h"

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
    // Setting equal runs again keeps the selection and the cached layouts.
    if (runs == runs_) return;
    runs_ = std::move(runs);
    // The old offsets mean nothing in the new text. The repaint comes from changed below.
    selection_ = {};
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
    // Colours are stored in the layout's formats, so the layout has to be rebuilt. Sizes do not
    // depend on colour and stay cached.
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
    // Eliding happens at paint time, after the layout, so no cached value depends on the mode.
    update();
}

void StyledText::setDropsParts(bool drops, const QString& separator)
{
    if (drops == dropsParts_ && separator == partsSeparator_) return;
    dropsParts_ = drops;
    partsSeparator_ = separator;
    update();
}

void StyledText::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    // A wrapped layout carries the alignment in its options and would keep the old one if it were
    // not dropped.
    painted_.layout.reset();
    update();
}

void StyledText::setMaximumLines(int lines)
{
    if (lines == maximumLines_) return;
    // A negative count is stored as 0, which means no cap.
    maximumLines_ = std::max(0, lines);
    changed();
}

void StyledText::setSelectable(bool selectable)
{
    if (selectable == selectable_) return;
    selectable_ = selectable;
    // Key events reach a widget only while it has focus, so copying by keyboard needs the focus
    // that a click gives.
    setFocusPolicy(selectable ? Qt::ClickFocus : Qt::NoFocus);
    if (selectable)
        setCursor(Qt::IBeamCursor);
    else
        unsetCursor();
    clearSelection();
}

QString StyledText::selectedText() const
{
    if (selection_.empty()) return {};
    return text().mid(selection_.from(), selection_.to() - selection_.from());
}

void StyledText::select(int from, int to)
{
    const int size = static_cast<int>(text().size());
    // Out-of-range ends are pulled in: in a text of 5 characters, select(-2, 9) covers 0 to 5.
    const TextSelection::Span next{std::clamp(from, 0, size), std::clamp(to, 0, size)};
    if (next == selection_) return;
    selection_ = next;
    update();
}

void StyledText::selectAll()
{
    select(0, static_cast<int>(text().size()));
}

void StyledText::clearSelection()
{
    select(0, 0);
}

void StyledText::copySelection() const
{
    if (!selection_.empty()) TextSelection::copy(selectedText());
}

QString StyledText::text() const
{
    QString whole;
    for (const TextRun& run : runs_)
        whole += run.text;
    return whole;
}

// Splitting at the marks puts the text between two marks at odd indexes. "a **b** c" gives "a ",
// "b" and " c", where index 1 is bold because another piece follows it. "a **b" gives two pieces,
// so index 1 has no closing mark and gets its "**" back.
std::vector<TextRun> StyledText::markdownRuns(const QString& text)
{
    std::vector<TextRun> runs;
    const QStringList pieces = text.split(QStringLiteral("**"));
    for (qsizetype index = 0; index < pieces.size(); ++index) {
        // A text that starts or ends with a mark yields empty pieces, which would become runs
        // without characters.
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

// Fills the layout from the runs and stacks its lines from y = 0. A width below 0 turns wrapping
// off, so the result then has the text's natural width. Callers that need only sizes may pass
// either appearance, as it affects nothing but colours.
double StyledText::layOut(QTextLayout& layout, double width, Appearance appearance) const
{
    QList<QTextLayout::FormatRange> formats;
    int start = 0;
    for (const TextRun& run : runs_) {
        QTextCharFormat format;
        format.setFont(runFont(run));
        format.setForeground(run.color.value_or(color_).resolve(appearance));
        // Ranges are offsets into the joined text: runs "ab" and "cde" give 0 with length 2, then
        // 2 with length 3.
        formats.append({start, static_cast<int>(run.text.size()), format});
        start += static_cast<int>(run.text.size());
    }
    // A line break in the text starts a new line of the layout.
    QString shown = text();
    // Replaces one character by one, so format ranges and selection offsets still match text().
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
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // An unwrapped line still needs a width to lay out in; its natural width is what it uses.
        line.setLineWidth(wraps_ && width >= 0 ? std::max(1.0, width) : 1e6);
        line.setPosition(QPointF(0, y));
        y += line.height() + lineSpacing_;
        // The rest of a capped text is never laid out: the last line shown ends in an ellipsis.
        if (wraps_ && maximumLines_ > 0 && ++lines == maximumLines_) break;
    }
    layout.endLayout();
    // Spacing was added after the last line too and is taken off here: three lines of 15 with
    // spacing 4 add up to 57 and return 53. The floor covers a negative result.
    return std::max(0.0, y - lineSpacing_);
}

QSize StyledText::sizeHint() const
{
    // Cleared by changed; a new setter that affects size must go through it.
    if (sizeHint_) return *sizeHint_;
    const double lineHeight = QFontMetricsF(baseFont(), this).height();
    double height = 0;
    double natural = 0;
    if (wraps_) {
        QTextLayout layout;
        // The preferred width of wrapping text is that of its longest line when only typed line
        // breaks split it.
        height = layOut(layout, -1, Appearance::light);
        for (int index = 0; index < layout.lineCount(); ++index)
            natural = std::max(natural, layout.lineAt(index).naturalTextWidth());
    } else {
        // One line is painted as it is measured, so the measuring layout is kept for the paint.
        const Painted& laid = laidOut(-1, Theme::appearanceOf(this));
        height = laid.height;
        natural = laid.natural;
    }
    // The hint is at least one line of the base font high, and rounding up keeps the text from
    // being shortened at its own hint.
    sizeHint_ = QSize(static_cast<int>(std::ceil(natural)), static_cast<int>(std::ceil(std::max(height, lineHeight))));
    return *sizeHint_;
}

QSize StyledText::minimumSizeHint() const
{
    // The minimum width of 0 lets a layout squeeze the text, which then wraps or is shortened. The
    // height asked for is the one at the current width, with 1 standing in for a width of 0.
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

// Compares where the last line ends with the length of the text: a last line that starts at 4 with
// length 3 ends at 7, so a text of 10 characters is cut.
bool StyledText::cut(const QTextLayout& layout)
{
    if (layout.lineCount() == 0) return false;
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    return last.textStart() + last.textLength() < layout.text().size();
}

bool StyledText::shortened() const
{
    // Wrapped text can lose its end in two ways: the widget is lower than the lines need, or the
    // line cap stopped the layout early.
    if (wraps_) return heightForWidth(width()) > height() || cut(*laidOut(width(), Theme::appearanceOf(this)).layout);
    // A local layout leaves the kept one untouched.
    QTextLayout layout;
    layOut(layout, -1, Appearance::light);
    double natural = 0;
    for (int index = 0; index < layout.lineCount(); ++index)
        natural = std::max(natural, layout.lineAt(index).naturalTextWidth());
    // As the painter decides whether to shorten it.
    return natural > width() + 0.5;
}

// Wrapped lines are already aligned inside the layout, so they start at the corner. A single line
// is aligned here and centred vertically, or starts at the top when it is higher than the widget.
// Painting and positionAt share this, so clicks land on the characters drawn.
QPointF StyledText::layoutOrigin(double height, double natural) const
{
    if (wraps_) return {0, 0};
    double left = 0;
    if (alignment_ & Qt::AlignRight)
        left = width() - natural;
    else if (alignment_ & Qt::AlignHCenter)
        left = (width() - natural) / 2;
    return {left, std::max(0.0, (this->height() - height) / 2)};
}

void StyledText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    // The widths passed here match those used by sizeHint and heightForWidth, which lets the paint
    // reuse the layout they measured.
    const Painted& laid = laidOut(wraps_ ? width() : -1, appearance);
    const QTextLayout& layout = *laid.layout;
    const double natural = laid.natural;
    if (wraps_ || natural <= width() + 0.5) {
        const QPointF origin = layoutOrigin(laid.height, natural);
        if (!selection_.empty()) {
            const QColor behind = TextSelection::highlight(appearance);
            for (int index = 0; index < layout.lineCount(); ++index) {
                const QTextLine line = layout.lineAt(index);
                // Takes the part of the selection on this line: a selection from 3 to 12 on a line
                // from 8 to 15 is highlighted from 8 to 12.
                const int first = std::max(selection_.from(), line.textStart());
                const int end = std::min(selection_.to(), line.textStart() + line.textLength());
                if (first >= end) continue;
                const double left = line.cursorToX(first);
                const double right = line.cursorToX(end);
                painter.fillRect(QRectF(origin.x() + left, origin.y() + line.y(), right - left, line.height()), behind);
            }
        }
        if (!cut(layout)) {
            layout.draw(&painter, origin);
            return;
        }
        // A capped text: every line as laid out but the last, which ends in an ellipsis.
        for (int index = 0; index + 1 < layout.lineCount(); ++index)
            layout.lineAt(index).draw(&painter, origin);
        const QTextLine last = layout.lineAt(layout.lineCount() - 1);
        const int start = last.textStart();
        // The shortened line is drawn in one style, that of the run in which it starts. With runs
        // of 5 and 10 characters and a start at 7, the loop passes the first run and takes the
        // second. The last run is the fallback.
        auto style = runs_.empty() ? TextRun{} : runs_.back();
        int at = 0;
        for (const TextRun& run : runs_) {
            if (start < at + static_cast<int>(run.text.size())) {
                style = run;
                break;
            }
            at += static_cast<int>(run.text.size());
        }
        const QFont font = runFont(style);
        painter.setFont(font);
        painter.setPen(style.color.value_or(color_).resolve(appearance));
        // Takes everything from the start of this line, not just what was laid out on it, so that
        // the text goes on past the width and elidedText adds the ellipsis. Line breaks become
        // spaces to keep it on one line.
        QString rest = text().mid(start);
        rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QRectF box(origin.x(), origin.y() + last.y(), width(), last.height());
        painter.drawText(box, static_cast<int>(Qt::AlignVCenter | Qt::AlignLeft),
                         QFontMetricsF(font, this).elidedText(rest, Qt::ElideRight, width()));
        return;
    }
    // Too long for one line: the whole text, shortened, in the first run's style.
    const TextRun style = runs_.empty() ? TextRun{} : runs_.front();
    const QFont font = runFont(style);
    const QFontMetricsF metrics(font, this);
    const QString shown = dropsParts_ ? TextFitting::parts(text(), metrics, width(), partsSeparator_)
                                      : TextFitting::elided(text(), elide_, metrics, width());
    if (!selection_.empty()) {
        // A shortened line is selected whole.
        const double wide = std::min<double>(width(), metrics.horizontalAdvance(shown));
        const double left = (alignment_ & Qt::AlignRight)     ? width() - wide
                            : (alignment_ & Qt::AlignHCenter) ? (width() - wide) / 2
                                                              : 0;
        painter.fillRect(QRectF(left, (height() - metrics.height()) / 2, wide, metrics.height()),
                         TextSelection::highlight(appearance));
    }
    painter.setFont(font);
    painter.setPen(style.color.value_or(color_).resolve(appearance));
    painter.drawText(QRectF(rect()), static_cast<int>(Qt::AlignVCenter | (alignment_ & Qt::AlignHorizontal_Mask)),
                     shown);
}

// A point above the lines counts as on the first line and one below them as on the last, so a drag
// may leave the widget. The gap between lines belongs to the lower one: with lines of 15 and
// spacing 4, y = 17 is on the second line.
int StyledText::positionAt(QPointF point) const
{
    const Painted& laid = laidOut(wraps_ ? width() : -1, Theme::appearanceOf(this));
    const QTextLayout& layout = *laid.layout;
    if (layout.lineCount() == 0) return 0;
    const QPointF local = point - layoutOrigin(laid.height, laid.natural);
    int index = 0;
    while (index + 1 < layout.lineCount() && local.y() >= layout.lineAt(index).y() + layout.lineAt(index).height())
        ++index;
    return layout.lineAt(index).xToCursor(local.x());
}

void StyledText::mousePressEvent(QMouseEvent* event)
{
    if (!selectable_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    // The characters of a shortened line do not sit where the layout has them, so a press just
    // clears the selection and the first move selects the whole text.
    const int at = shortened() && !wraps_ ? 0 : positionAt(event->position());
    select(at, at);
}

void StyledText::mouseMoveEvent(QMouseEvent* event)
{
    if (!selectable_ || !dragging_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    if (shortened() && !wraps_)
        selectAll();
    else
        select(selection_.anchor, positionAt(event->position()));
}

void StyledText::mouseReleaseEvent(QMouseEvent* event)
{
    if (!selectable_ || !dragging_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
}

// Qt sends this in place of the second press, so dragging_ is still false and moving the pointer
// afterwards leaves the selected word alone.
void StyledText::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!selectable_ || event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    if (shortened() && !wraps_) {
        selectAll();
        return;
    }
    const auto [first, end] = TextSelection::wordAround(text(), positionAt(event->position()));
    select(first, end);
}

void StyledText::keyPressEvent(QKeyEvent* event)
{
    const auto copy = [this] { copySelection(); };
    const auto all = [this] { selectAll(); };
    if (selectable_ && TextSelection::handleKey(*event, copy, all)) return;
    // Keys that were not handled go to the base class, so the parent can still act on them.
    QWidget::keyPressEvent(event);
}

void StyledText::contextMenuEvent(QContextMenuEvent* event)
{
    if (!selectable_) {
        QWidget::contextMenuEvent(event);
        return;
    }
    TextSelection::showMenu(
        *this, event->globalPos(), !selection_.empty(), [this] { copySelection(); }, [this] { selectAll(); });
}

QString StyledText::hoverText() const
{
    if (!toolTip().isEmpty()) return toolTip();
    // Follows the same order as the tooltip branch in event; keep the two in step.
    return shortened() ? text() : QString();
}

bool StyledText::event(QEvent* event)
{
    // A text cut where it ends shows itself whole under the pointer, unless it has help of its own.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (!shortened()) return QWidget::event(event);
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), plainToolTip(text()), this);
        // Returning true marks the event as handled, so the base class does not process the
        // tooltip as well.
        return true;
    }
    return QWidget::event(event);
}

void StyledText::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Another text taking the selection clears this one; the menu of this one does not.
    if (event->reason() != Qt::PopupFocusReason) clearSelection();
}

// There is one kept layout, and a call with another width or appearance destroys it. A caller must
// therefore finish with the returned reference before anything measures at a different width. The
// appearance is part of the key because the formats hold resolved colours.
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

// For changes that can alter the size. The caches are dropped before updateGeometry, so a layout
// that asks again gets fresh measurements.
void StyledText::changed()
{
    sizeHint_.reset();
    heights_.clear();
    painted_.layout.reset();
    updateGeometry();
    update();
}

} // namespace talvix
