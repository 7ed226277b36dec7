/*
 * Holds the rows of the saved-crawls sheet and turns each crawl into cell text, icons, fonts and
 * tooltips when a view asks for them. The sessions decide which rows exist and in what order. Page
 * counts and the reasons for figures not brought up to date arrive separately, keyed by crawl id,
 * and are looked up while a cell is drawn. That lets the three setters run in any order: the
 * session setter resets the whole model, while the other two refresh a single column.
 */
#include "TalvixApp/Screens/SavedCrawls/SavedCrawlsTable.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "TalvixApp/Screens/Common/UserFormats.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Screens/History/SavedCrawls.h"

namespace talvix {

namespace {

DynamicColor dotColor(CrawlState state)
{
    switch (SavedCrawls::dot(state)) {
    case SavedCrawls::Dot::accent:
        return Studio::red.accent;
    case SavedCrawls::Dot::warning:
        return Studio::warning;
    case SavedCrawls::Dot::ok:
        return Studio::ok;
    case SavedCrawls::Dot::faint:
        return Studio::ink3;
    }
    // Reached only if the state maps to a value outside the four cases; such a crawl gets the
    // faint dot.
    return Studio::ink3;
}

// A 7-point dot with 8 points of room after it, as the row's decoration.
QIcon dotIcon(CrawlState state)
{
    QPixmap pixmap(15, 7);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The colour is fixed into the pixmap for the appearance in force now. Since data() builds a
    // new icon on each request, a repaint after a theme change picks up the new colour.
    painter.setBrush(dotColor(state).resolve(Theme::instance().appearance()));
    painter.drawEllipse(QRectF(0, 0, 7, 7));
    return QIcon(pixmap);
}

} // namespace

SavedCrawlsTable::SavedCrawlsTable(QObject* parent)
    : QAbstractTableModel(parent), numbers_(userNumbers()), dates_(userDates())
{
}

void SavedCrawlsTable::setSessions(std::vector<CrawlSession> sessions)
{
    // The session list may only change between the begin and end calls, because attached views
    // drop their indexes, and with them the selection, on a reset.
    beginResetModel();
    sessions_ = std::move(sessions);
    endResetModel();
}

void SavedCrawlsTable::setCounts(std::map<std::string, std::int64_t> counts)
{
    counts_ = std::move(counts);
    // Without rows the last index would be row -1, which is invalid, so nothing is announced. The
    // counts are kept and show once sessions arrive.
    if (!sessions_.empty()) emit dataChanged(index(0, pages), index(rowCount() - 1, pages));
}

void SavedCrawlsTable::setUnrebuilt(std::map<std::string, std::string> unrebuilt)
{
    unrebuilt_ = std::move(unrebuilt);
    if (!sessions_.empty()) emit dataChanged(index(0, state), index(rowCount() - 1, state));
}

int SavedCrawlsTable::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a view is asking for the children of a cell; a flat table has none.
    return parent.isValid() ? 0 : static_cast<int>(sessions_.size());
}

int SavedCrawlsTable::columnCount(const QModelIndex& parent) const
{
    // The last enumerator doubles as the column count, so new columns must go before it.
    return parent.isValid() ? 0 : Column::columns;
}

QVariant SavedCrawlsTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const CrawlSession& session = sessions_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case site:
            return QString::fromStdString(siteNameOrText(session.seed));
        case startURL:
            return QString::fromStdString(Studio::path(session.seed));
        case pages: {
            const auto found = counts_.find(session.id);
            // A crawl without an entry in the counts is passed on as 0 pages rather than left
            // blank here.
            return QString::fromStdString(
                SavedCrawls::pagesCell(session, found == counts_.end() ? 0 : found->second, numbers_));
        }
        case state:
            return QString::fromStdString(SavedCrawls::stateTitle(session.state));
        case started:
            return QString::fromStdString(ScanDate::full(session.started, dates_));
        }
        return {};
    case Qt::DecorationRole:
        if (column == site) return dotIcon(session.state);
        return {};
    case Qt::FontRole:
        switch (column) {
        case site:
            return Studio::font(12.5, QFont::Medium);
        case state:
            return Studio::font(12);
        default:
            return Studio::monoFont(11.5);
        }
    case Qt::ForegroundRole:
        if (column == site || column == pages) return {};
        return Studio::ink2.resolve(Theme::instance().appearance());
    case Qt::TextAlignmentRole:
        return int((column == pages ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        if (column == startURL) return QString::fromStdString(session.seed).toHtmlEscaped();
        if (column == state) {
            const auto unrebuilt = unrebuilt_.find(session.id);
            // A missing entry becomes nullopt, which keeps "no problem known" apart from a reason
            // that is present. An empty tip falls through to no tooltip.
            const std::string tip = SavedCrawls::stateTip(
                session, unrebuilt == unrebuilt_.end() ? std::nullopt : std::optional(unrebuilt->second));
            if (!tip.empty()) return QString::fromStdString(tip).toHtmlEscaped();
        }
        return {};
    case Qt::UserRole:
        // The id is returned whatever the column, so any cell of a row identifies its crawl.
        return QString::fromStdString(session.id);
    default:
        return {};
    }
}

QVariant SavedCrawlsTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole && section == pages) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (section) {
    case site:
        return QStringLiteral("Site");
    case startURL:
        return QStringLiteral("Start URL");
    case pages:
        return QStringLiteral("Pages");
    case state:
        return QStringLiteral("State");
    case started:
        return QStringLiteral("Started");
    }
    return {};
}

} // namespace talvix
