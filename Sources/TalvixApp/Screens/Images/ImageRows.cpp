#include "TalvixApp/Screens/Images/ImageRows.h"

#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixCore/ImagesScreen/ImageFigures.h"
#include "TalvixCore/Studio/Formatters.h"

namespace talvix {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

} // namespace

ImageRows::ImageRows(QObject* parent) : QAbstractTableModel(parent) {}

void ImageRows::setRows(const ImageAudit* audit, std::vector<std::size_t> rows)
{
    beginResetModel();
    audit_ = audit;
    rows_ = audit ? std::move(rows) : std::vector<std::size_t>{};
    endResetModel();
}

const ImageAudit::Image* ImageRows::at(int row) const
{
    if (!audit_ || row < 0 || row >= rowCount()) return nullptr;
    return &audit_->images[rows_[static_cast<std::size_t>(row)]];
}

int ImageRows::rowOf(const std::string& url) const
{
    for (int row = 0; row < rowCount(); ++row)
        if (at(row)->url == url) return row;
    return -1;
}

int ImageRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ImageRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Column::columns;
}

QVariant ImageRows::data(const QModelIndex& index, int role) const
{
    const auto* shown = at(index.row());
    if (!shown) return {};
    switch (role) {
    case Qt::DisplayRole: return cell(index.row(), index.column()).text;
    case Qt::ToolTipRole: return index.column() == image ? plainToolTip(text(shown->url)) : QVariant();
    case Qt::UserRole: return text(shown->url);
    default: return {};
    }
}

QVariant ImageRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole)
        return int((section == size || section == pages ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    static const char* titles[] = {"Image", "Size", "Type", "Pages", "Alt", "Status"};
    return section >= 0 && section < columns ? QString::fromUtf8(titles[section]) : QVariant();
}

PaintedCell ImageRows::cell(int row, int column) const
{
    const auto* shown = at(row);
    if (!shown) return {};
    PaintedCell cell;
    const auto figure = [&](const ImageFigures::Cell& value) {
        cell.text = text(value.text);
        cell.color = toneColor(value.tone);
    };
    static const QFont mono = Studio::monoFont(11.5);
    static const QFont smallMono = Studio::monoFont(11);
    static const QFont plain = Studio::font(11.5);
    cell.font = mono;
    switch (column) {
    case image:
        cell.text = text(Studio::path(shown->url));
        cell.elide = Qt::ElideMiddle;
        break;
    case size:
        figure(ImageFigures::size(*shown));
        cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
        break;
    case type:
        figure(ImageFigures::type(*shown));
        cell.font = smallMono;
        break;
    case pages:
        cell.text = groupedCount(shown->pages);
        cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
        break;
    case alt:
        figure(ImageFigures::alt(*shown));
        cell.font = plain;
        break;
    case status:
        figure(ImageFigures::status(*shown));
        cell.font = smallMono;
        break;
    default: break;
    }
    return cell;
}

} // namespace talvix
