/*
 * Draws a list of crawls by hand in a single widget and converts between row numbers and
 * positions, so no row has a widget of its own. setSessions replaces the data and fixes the
 * height; painting, hovering, tooltips and presses then all work from the row height and the same
 * deleteRect. A click, like a direct call to pressDelete, ends in the deleteRequested signal. The
 * list removes nothing itself, so a row stays until setSessions is called again. titleText,
 * detailText and deleteEnabled index the sessions directly and expect a row from 0 to the count
 * minus one.
 */
#include "TalvixApp/Screens/Settings/SavedCrawlRows.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

#include "TalvixApp/Screens/Common/UserFormats.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Settings/StorageRows.h"

namespace talvix {

namespace {
constexpr int buttonSide = 26;
constexpr double iconSide = 15;
} // namespace

SavedCrawlRows::SavedCrawlRows(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a mouse button is held, and the delete
    // button would not react to a plain hover.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SavedCrawlRows::setSessions(std::vector<CrawlSession> sessions, std::optional<std::string> locked)
{
    sessions_ = std::move(sessions);
    locked_ = std::move(locked);
    // The height follows the count: 3 sessions make 132 pixels, an empty list makes 0.
    setFixedHeight(static_cast<int>(sessions_.size()) * rowHeight);
    // A new list of the same length leaves the height unchanged, so no resize would trigger the
    // repaint.
    update();
}

QSize SavedCrawlRows::sizeHint() const
{
    return {300, static_cast<int>(sessions_.size()) * rowHeight};
}

QString SavedCrawlRows::startedText(const Date& started)
{
    return QString::fromStdString(ScanDate::dayAndTime(started, userDates()));
}

QString SavedCrawlRows::titleText(int row) const
{
    return QString::fromStdString(StorageRows::title(sessions_[static_cast<std::size_t>(row)].seed));
}

QString SavedCrawlRows::detailText(int row) const
{
    const auto& session = sessions_[static_cast<std::size_t>(row)];
    return startedText(session.started) + QStringLiteral(" \u00B7 ") + QString::fromStdString(toString(session.state));
}

// The match is by id, not by position, so the order of the list does not matter. With no locked
// id, or one that is not in the list, each row is enabled.
bool SavedCrawlRows::deleteEnabled(int row) const
{
    return !(locked_ && *locked_ == sessions_[static_cast<std::size_t>(row)].id);
}

QRect SavedCrawlRows::deleteRect(int row) const
{
    // Flush with the right edge and centred in the row: (44 - 26) / 2 leaves 9 pixels above, so
    // the button of row 2 starts at y = 97.
    return {width() - buttonSide, row * rowHeight + (rowHeight - buttonSide) / 2, buttonSide, buttonSide};
}

int SavedCrawlRows::rowAt(const QPoint& point) const
{
    // Integer division rounds toward zero, so y = -10 also gives row 0; the test of y below turns
    // that into -1. With 3 rows, y = 131 is row 2 and y = 132 is past the end.
    const int row = point.y() / rowHeight;
    return point.y() >= 0 && row < static_cast<int>(sessions_.size()) ? row : -1;
}

void SavedCrawlRows::pressDelete(int row)
{
    // mousePressEvent does not look at the locked crawl, so the check here is what keeps its
    // button from acting.
    if (row < 0 || row >= static_cast<int>(sessions_.size()) || !deleteEnabled(row)) return;
    emit deleteRequested(sessions_[static_cast<std::size_t>(row)]);
}

void SavedCrawlRows::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const QFont titleFont = Studio::font(13, QFont::Normal, this);
    const QFont detailFont = Studio::font(11, QFont::Normal, this);
    const QFontMetricsF titleMetrics(titleFont);
    // Only the rows the exposed area touches are painted.
    const int first = std::max(0, event->rect().top() / rowHeight);
    // The last row is inclusive. With ten rows, an exposed area from y = 50 to y = 140 paints rows
    // 1 to 3; an empty list gives -1 and the loop does not run.
    const int last = std::min(static_cast<int>(sessions_.size()) - 1, event->rect().bottom() / rowHeight);
    for (int row = first; row <= last; ++row) {
        const double top = row * rowHeight;
        const double textWidth = width() - buttonSide - 12;
        painter.setFont(titleFont);
        painter.setPen(Studio::ink.resolve(appearance));
        // Eliding in the middle keeps both the start and the end of a long title visible.
        painter.drawText(QRectF(0, top + 5, textWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
                         TextFitting::elided(titleText(row), Qt::ElideMiddle, titleMetrics, textWidth));
        painter.setFont(detailFont);
        painter.setPen(Studio::ink2.resolve(appearance));
        painter.drawText(QRectF(0, top + 23, textWidth, 15), Qt::AlignLeft | Qt::AlignVCenter, detailText(row));
        QColor ink = Studio::ink3.resolve(appearance);
        // Disabled is tested before hovered, so a locked crawl's icon stays faded under the
        // pointer.
        if (!deleteEnabled(row)) {
            ink.setAlphaF(0.35f);
        } else if (row == hovered_) {
            ink = Studio::critical.resolve(appearance);
        }
        const QRectF button(deleteRect(row));
        Icon::paint(painter, Icon::Name::delete_,
                    QRectF(button.center().x() - iconSide / 2, button.center().y() - iconSide / 2, iconSide, iconSide),
                    ink);
        if (row + 1 < static_cast<int>(sessions_.size())) {
            painter.setPen(QPen(Studio::line.resolve(appearance), 1));
            // The half pixel centres the one-pixel pen on a pixel row; on a whole coordinate
            // antialiasing would smear it over two. The last row has no line.
            painter.drawLine(QPointF(0, top + rowHeight - 0.5), QPointF(width(), top + rowHeight - 0.5));
        }
    }
}

void SavedCrawlRows::mouseMoveEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint());
    const int over = row >= 0 && deleteRect(row).contains(event->position().toPoint()) ? row : -1;
    // hovered_ changes only when the pointer enters or leaves a button, so moves within one cause
    // no repaint.
    if (over == hovered_) return;
    hovered_ = over;
    setCursor(over >= 0 && deleteEnabled(over) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void SavedCrawlRows::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    hovered_ = -1;
    update();
}

void SavedCrawlRows::mousePressEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint());
    if (row >= 0 && deleteRect(row).contains(event->position().toPoint())) pressDelete(row);
}

bool SavedCrawlRows::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int row = rowAt(help->pos());
        if (row >= 0 && deleteRect(row).contains(help->pos())) {
            QToolTip::showText(help->globalPos(), QStringLiteral("Delete this crawl"), this);
        } else {
            QToolTip::hideText();
        }
        // Returning true marks the tooltip event as handled, whether a tip was shown or hidden.
        return true;
    }
    return QWidget::event(event);
}

} // namespace talvix
