/*
 * Chooses which of the report's domains the table shows, as positions in the report rather than
 * copies. A new report, search or sort goes through rebuild, which has OutboundFigures filter and
 * order the positions and passes them to ChosenRows. The painted text then comes from cell, and
 * the followed column's number and tooltip from itemData. The report is held by pointer, so it
 * must stay alive until setReport is given another or null.
 */
#include "TalvixApp/Screens/Outbound/DomainRows.h"

#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"

namespace talvix {

namespace {

// Joins the table's column numbers to the separate enum used for sorting. A number not listed here
// sorts as broken.
OutboundFigures::Column figureColumn(int column)
{
    switch (column) {
    case DomainRows::domain: return OutboundFigures::Column::domain;
    case DomainRows::links: return OutboundFigures::Column::links;
    case DomainRows::pages: return OutboundFigures::Column::pages;
    case DomainRows::urls: return OutboundFigures::Column::urls;
    case DomainRows::followed: return OutboundFigures::Column::followed;
    default: return OutboundFigures::Column::broken;
    }
}

} // namespace

// The titles must stand in the order of the Column enum, whose values serve as section numbers.
DomainRows::DomainRows(QObject* parent)
    : ChosenRows({{"Domain"}, {"Links"}, {"Pages"}, {"URLs"}, {"Followed"}, {"Broken"}}, parent)
{
}

void DomainRows::setReport(const OutboundReport* report)
{
    report_ = report;
    // Folded once per report, so typing in the filter or changing the sort reuses the result.
    folded_ = report ? OutboundFigures::FoldedDomains::of(*report) : OutboundFigures::FoldedDomains();
    rebuild();
}

void DomainRows::setSearch(const std::string& search)
{
    if (search == search_) return;
    search_ = search;
    rebuild();
}

void DomainRows::sortBy(Column column)
{
    sort_ = OutboundFigures::clicked(sort_, figureColumn(column));
    rebuild();
}

void DomainRows::rebuild()
{
    setChosen(report_ ? &report_->domains : nullptr,
              report_ ? OutboundFigures::rows(*report_, folded_, search_, sort_) : std::vector<std::size_t>());
}

// Gives the row under the present filter and sort, so it is out of date after the next rebuild.
// Callers treat a negative result as a host that isn't shown.
int DomainRows::rowOf(const std::string& host) const
{
    return rowWhere([&](const OutboundReport::Domain& shown) { return shown.host == host; });
}

QVariant DomainRows::itemData(const OutboundReport::Domain& shown, int column, int role) const
{
    if (column != followed) return {};
    if (role == Qt::ToolTipRole)
        return plainToolTip(QString::fromStdString(OutboundFigures::followedTip(shown, groupingLocale())));
    // The table's delegate reads this share to draw the meter, as cell leaves the column blank.
    if (role == Qt::UserRole) return OutboundFigures::followedShare(shown);
    return {};
}

PaintedCell DomainRows::cell(int row, int column) const
{
    const auto* shown = at(row);
    PaintedCell cell;
    if (!shown) return cell;
    const auto locale = groupingLocale();
    const auto number = [&](std::int64_t value) {
        cell.text = QString::fromStdString(grouped(value, locale));
        cell.font = Studio::monoFont(11.5);
        cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
    };
    switch (column) {
    case domain:
        cell.text = QString::fromStdString(shown->host);
        cell.font = Studio::monoFont(12, QFont::Medium);
        cell.second = QStringLiteral("  ") + QString::fromStdString(shown->category);
        cell.secondColor = Studio::ink3;
        break;
    case links: number(shown->links); break;
    case pages: number(shown->pages); break;
    case urls: number(shown->urls); break;
    case followed: break; // the meter is drawn by the table's delegate
    case broken: {
        const auto broken = OutboundFigures::broken(*shown, locale);
        cell.text = QString::fromStdString(broken.text);
        cell.color = toneColor(broken.tone);
        cell.font = Studio::monoFont(11.5);
        cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
        break;
    }
    default: break;
    }
    return cell;
}

} // namespace talvix
