/*
 * Turns images of an audit into table cells with text, font, colour and alignment. setRows hands
 * the base class the images and the indexes to show; cell and itemData then describe one image for
 * one column. The wording and tone of most columns come from ImageFigures, and this class adds the
 * looks.
 */
#include "TalvixApp/Screens/Images/ImageRows.h"

#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Screens/Images/ImageFigures.h"

namespace talvix {

namespace {

} // namespace

// The headers must stay in the order of Column, whose values serve as column numbers: 0 is "Image"
// and 5 is "Status". The two flagged with true are those that cell aligns right.
ImageRows::ImageRows(QObject* parent)
    : ChosenRows({{"Image"}, {"Size", true}, {"Type"}, {"Pages", true}, {"Alt"}, {"Status"}}, parent)
{
}

void ImageRows::setRows(const ImageAudit* audit, std::vector<std::size_t> rows)
{
    // Passes a pointer to the audit's own images, or null without an audit.
    setChosen(audit ? &audit->images : nullptr, std::move(rows));
}

int ImageRows::rowOf(const std::string& url) const
{
    return rowWhere([&](const ImageAudit::Image& shown) { return shown.url == url; });
}

QVariant ImageRows::itemData(const ImageAudit::Image& shown, int column, int role) const
{
    // Only the image column has a tooltip, since its cell shows just the path, possibly shortened.
    // The user role gives the full address in whichever column it is asked for.
    switch (role) {
    case Qt::ToolTipRole:
        return column == image ? plainToolTip(qtText(shown.url)) : QVariant();
    case Qt::UserRole:
        return qtText(shown.url);
    default: return {};
    }
}

PaintedCell ImageRows::cell(int row, int column) const
{
    const auto* shown = at(row);
    // A row without an image yields an empty cell.
    if (!shown) return {};
    PaintedCell cell;
    // Sets text and colour only; font and alignment are left to each case.
    const auto figure = [&](const ImageFigures::Cell& value) {
        cell.text = qtText(value.text);
        cell.color = toneColor(value.tone);
    };
    // Built once and shared, as cells are asked for over and over.
    static const QFont mono = Studio::monoFont(11.5);
    static const QFont smallMono = Studio::monoFont(11);
    static const QFont plain = Studio::font(11.5);
    // The default, which the image, size and pages columns keep.
    cell.font = mono;
    switch (column) {
    case image:
        cell.text = qtText(Studio::path(shown->url));
        // Cutting the middle keeps both the start of the path and the file name at its end.
        cell.elide = Qt::ElideMiddle;
        break;
    case size:
        figure(ImageFigures::size(*shown, groupingLocale()));
        cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
        cell.whole = true;
        break;
    case type:
        figure(ImageFigures::type(*shown));
        cell.font = smallMono;
        break;
    case pages:
        cell.text = groupedCount(shown->pages);
        cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
        cell.whole = true;
        break;
    case alt:
        figure(ImageFigures::alt(*shown, groupingLocale()));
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
