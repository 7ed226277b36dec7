/*
 * Splits the robots.txt text into rows once, in the constructor, and stacks them in tops_, a
 * running sum of row heights that painting, hit testing and the widget's height all read. After
 * that what changes is the selection, a pair of places in anchor_ and caret_. The mouse handlers
 * turn a point into a place with placeAt() and pass it to select(), which asks for a repaint;
 * copying reads the pair back through ordered(). Columns count QString characters, not UTF-8
 * bytes, so a line's text is converted before a column is applied to it.
 */
#include "TalvixApp/Screens/SitemapsAndRobots/RobotsPanel.h"

#include <algorithm>
#include <cmath>

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixCore/Screens/SitemapsAndRobots/RobotsTab.h"

namespace talvix {

namespace {

constexpr double rowPadding = 2;
constexpr double rowGap = 2;
// Where the line numbers and the lines' text begin.
constexpr double numberLeft = 10;
constexpr double textLeft = 52;

QColor rgb(double r, double g, double b, double a = 1)
{
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a));
}

QColor white(double level)
{
    return rgb(level, level, level);
}

QColor lineColour(RobotsTab::Colour colour)
{
    switch (colour) {
    case RobotsTab::Colour::comment: return white(0.5);
    case RobotsTab::Colour::userAgent: return rgb(0.84, 0.6, 1.0);
    case RobotsTab::Colour::disallow: return rgb(1.0, 0.55, 0.5);
    case RobotsTab::Colour::allow: return rgb(0.6, 0.89, 0.62);
    case RobotsTab::Colour::sitemap: return rgb(0.55, 0.76, 1.0);
    case RobotsTab::Colour::plain: return white(0.85);
    }
    // Reached when the value matches no case; such a line is drawn like a plain one.
    return white(0.85);
}

// The constructor measures with this font, and painting, xOf() and placeAt() use it again. They
// must agree, or the highlight and the pointer drift away from the drawn characters.
QFont codeFont()
{
    return Studio::monoFont(12);
}

QFont noteFont()
{
    return Studio::font(11);
}

} // namespace

RobotsPanel::RobotsPanel(std::string text, const std::vector<RobotsLintFinding>& findings, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("robotsPanel"));
    const auto map = RobotsTab::lineMap(findings);
    const auto pieces = RobotsTab::pieces(text);
    lines_.reserve(pieces.size());
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        Line line{std::string(pieces[index]), {}};
        // The map's keys count lines from 1 while the index counts from 0, so findings keyed 3
        // land on lines_[2].
        if (const auto found = map.find(static_cast<int>(index) + 1); found != map.end()) line.findings = found->second;
        lines_.push_back(std::move(line));
    }
    lineHeight_ = std::ceil(QFontMetricsF(codeFont()).height());
    noteHeight_ = std::ceil(QFontMetricsF(noteFont()).height());
    tops_.reserve(lines_.size() + 1);
    double top = 0;
    for (const auto& line : lines_) {
        tops_.push_back(top);
        // A row grows by one gap and one note for each finding. With a line height of 15 and a
        // note height of 14, a row with two findings takes 4 + 15 + 2 * 16 = 51.
        top += 2 * rowPadding + lineHeight_ + static_cast<double>(line.findings.size()) * (rowGap + noteHeight_);
    }
    // The closing entry gives the last row its height in paintEvent() and makes tops_.back() valid
    // even when there are no lines.
    tops_.push_back(top);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Must come after tops_ is filled, because heightForWidth() reads its last entry. The width
    // passed is ignored: long lines don't wrap, so the height is the same at any width.
    setFixedHeight(heightForWidth(0));
    // A click has to give the panel focus before the copy and select-all keys can reach it; losing
    // that focus clears the selection again.
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::IBeamCursor);
}

std::vector<std::string> RobotsPanel::notesUnder(int number) const
{
    std::vector<std::string> notes;
    // The number counts from 1, as drawn; one outside the text gives an empty list instead of
    // reading past lines_.
    if (number < 1 || number > lineCount()) return notes;
    for (const auto& finding : lines_[static_cast<std::size_t>(number - 1)].findings)
        notes.push_back("\u21B3 " + finding.message);
    return notes;
}

QSize RobotsPanel::sizeHint() const
{
    return {480, heightForWidth(0)};
}

void RobotsPanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(shape, rgb(0.06, 0.07, 0.09));
    painter.setClipRect(event->rect());
    const double from = event->rect().top() - padding;
    const double to = event->rect().bottom() - padding;
    // The first row that ends below the exposed top, then on until a row starts below its bottom.
    auto first = std::upper_bound(tops_.begin(), tops_.end(), from);
    // upper_bound finds the first row that starts after the exposed top, so the row before it is
    // the one cut by that edge. With tops 0, 19, 38 and a top of 25 it finds 38 and steps back to
    // row 1. An exposed top inside the upper padding is negative and starts at row 0.
    std::size_t index = first == tops_.begin() ? 0 : static_cast<std::size_t>(first - tops_.begin() - 1);
    const QFont code = codeFont();
    const QFont note = noteFont();
    const QColor numberColour = white(0.45);
    const QColor amber = rgb(1.0, 0.78, 0.4);
    painted_ = 0;
    for (; index < lines_.size() && tops_[index] <= to; ++index) {
        const auto& line = lines_[index];
        const double top = padding + tops_[index];
        const double height = tops_[index + 1] - tops_[index];
        if (!line.findings.empty()) painter.fillRect(QRectF(0, top, width(), height), rgb(1.0, 0.78, 0.4, 0.08));
        const double baselineTop = top + rowPadding;
        painter.setFont(code);
        painter.setPen(numberColour);
        painter.drawText(QRectF(numberLeft, baselineTop, 30, lineHeight_), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(index + 1));
        // These two names hide the outer pair within this block, while the loop's condition still
        // tests the exposed range. Equal ends mean no selection, so nothing is filled.
        if (const auto [from, to] = ordered();
            from != to && from.line <= static_cast<int>(index) && static_cast<int>(index) <= to.line) {
            const int row = static_cast<int>(index);
            const double left = xOf(row, row == from.line ? from.column : 0);
            // A selection that runs on past the line takes its line break too, a space wide.
            const double right = row == to.line ? xOf(row, to.column)
                                                : xOf(row, static_cast<int>(QString::fromStdString(line.text).size())) +
                                                      QFontMetricsF(code).horizontalAdvance(QLatin1Char(' '));
            // Filled before the text is drawn, so the characters stay on top of the highlight.
            painter.fillRect(QRectF(textLeft + left, baselineTop, right - left, lineHeight_),
                             TextSelection::highlight(Appearance::dark));
        }
        painter.setPen(lineColour(RobotsTab::colour(line.text)));
        painter.drawText(QRectF(textLeft, baselineTop, width() - 62, lineHeight_), Qt::AlignLeft | Qt::AlignVCenter,
                         line.text.empty() ? QStringLiteral(" ") : QString::fromStdString(line.text));
        double noteTop = baselineTop + lineHeight_;
        painter.setFont(note);
        for (const auto& finding : line.findings) {
            // The gap and the note height added here must match the sum in the constructor, or
            // notes would run into the next row.
            noteTop += rowGap;
            painter.setPen(finding.severity == "warning" ? amber : white(0.65));
            painter.drawText(QRectF(textLeft, noteTop, width() - 62, noteHeight_), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("\u21B3 ") + QString::fromStdString(finding.message));
            noteTop += noteHeight_;
        }
        ++painted_;
    }
}

double RobotsPanel::xOf(int index, int column) const
{
    const QString text = QString::fromStdString(lines_[static_cast<std::size_t>(index)].text);
    // Measures the whole run before the column instead of multiplying a character width, so wide
    // or substituted characters still line up.
    return QFontMetricsF(codeFont()).horizontalAdvance(text.left(column));
}

RobotsPanel::Place RobotsPanel::placeAt(QPointF point) const
{
    if (lines_.empty()) return {};
    const double y = point.y() - padding;
    // The closing entry is left out of the search, so a point below the text falls on the last
    // line. A point above the first row gives -1, which the clamp raises to 0.
    const auto after = std::upper_bound(tops_.begin(), tops_.end() - 1, y);
    const int line = std::clamp(static_cast<int>(after - tops_.begin()) - 1, 0, lineCount() - 1);
    const QString text = QString::fromStdString(lines_[static_cast<std::size_t>(line)].text);
    const QFontMetricsF metrics(codeFont());
    const double x = point.x() - textLeft;
    // The first position whose character's middle lies past the point.
    int low = 0;
    int high = static_cast<int>(text.size());
    // With characters 7 wide the middles lie at 3.5, 10.5 and 17.5, so an x of 12 gives column 2,
    // before the third character. Past the end of the line the result is the text's length.
    while (low < high) {
        const int middle = (low + high) / 2;
        const double centre =
            (metrics.horizontalAdvance(text.left(middle)) + metrics.horizontalAdvance(text.left(middle + 1))) / 2;
        if (centre < x)
            low = middle + 1;
        else
            high = middle;
    }
    return {line, low};
}

std::pair<RobotsPanel::Place, RobotsPanel::Place> RobotsPanel::ordered() const
{
    // Places compare by line and then by column, so a drag upwards or leftwards comes out in
    // reading order while anchor_ keeps the end where it began.
    return anchor_ <= caret_ ? std::pair{anchor_, caret_} : std::pair{caret_, anchor_};
}

void RobotsPanel::select(Place anchor, Place caret)
{
    // A drag sends many moves within one character; these return here without a repaint.
    if (anchor == anchor_ && caret == caret_) return;
    anchor_ = anchor;
    caret_ = caret;
    update();
}

void RobotsPanel::selectAll()
{
    if (lines_.empty()) return;
    select({}, {lineCount() - 1, static_cast<int>(QString::fromStdString(lines_.back().text).size())});
}

void RobotsPanel::clearSelection()
{
    // Both ends at the same place count as no selection, whichever place that is.
    select({}, {});
}

QString RobotsPanel::selectedText() const
{
    const auto [from, to] = ordered();
    if (from == to) return {};
    QStringList pieces;
    for (int line = from.line; line <= to.line; ++line) {
        const QString text = QString::fromStdString(lines_[static_cast<std::size_t>(line)].text);
        const int first = line == from.line ? from.column : 0;
        const int end = line == to.line ? to.column : static_cast<int>(text.size());
        pieces << text.mid(first, end - first);
    }
    return pieces.join(QLatin1Char('\n'));
}

void RobotsPanel::copySelection() const
{
    const QString text = selectedText();
    // Without a selection the clipboard keeps what it holds.
    if (!text.isEmpty()) TextSelection::copy(text);
}

void RobotsPanel::mousePressEvent(QMouseEvent* event)
{
    // A right click must not move the selection, since the context menu that follows copies it.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    const Place at = placeAt(event->position());
    select(at, at);
}

void RobotsPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The anchor stays where the press put it and just the caret follows the pointer.
    select(anchor_, placeAt(event->position()));
}

void RobotsPanel::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

void RobotsPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Doesn't set dragging_, so small moves after a double click leave the word selected. The
    // check for no lines guards the index below.
    if (event->button() != Qt::LeftButton || lines_.empty()) return;
    const Place at = placeAt(event->position());
    const auto [first, end] =
        TextSelection::wordAround(QString::fromStdString(lines_[static_cast<std::size_t>(at.line)].text), at.column);
    select({at.line, first}, {at.line, end});
}

void RobotsPanel::keyPressEvent(QKeyEvent* event)
{
    const auto copy = [this] { copySelection(); };
    const auto all = [this] { selectAll(); };
    // Keys that aren't handled go on to the base class, so the widgets around the panel can still
    // get them.
    if (TextSelection::handleKey(*event, copy, all)) return;
    QWidget::keyPressEvent(event);
}

void RobotsPanel::contextMenuEvent(QContextMenuEvent* event)
{
    TextSelection::showMenu(
        *this, event->globalPos(), !selectedText().isEmpty(), [this] { copySelection(); }, [this] { selectAll(); });
}

void RobotsPanel::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Opening the context menu takes the focus with the popup reason; clearing then would leave
    // its copy action nothing to copy.
    if (event->reason() != Qt::PopupFocusReason) clearSelection();
}

} // namespace talvix
