/*
 * Paints each scan as one button made of text columns and stacks the buttons in a card. The rows
 * are built once, in the constructor, from the lines given; after that only the open mark changes,
 * when markOpen passes a flag to every row. A click leaves the mark alone: it emits openRequested
 * with the scan's id, and the mark follows once markOpen is called.
 */
#include "TalvixApp/Screens/History/ScanList.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {

constexpr double vertical = 8;
constexpr double columnSpacing = 12;

// Measured in the first column's 12.5 font, the largest size a row paints.
double lineHeight(const QWidget* widget)
{
    return QFontMetricsF(Studio::font(12.5, QFont::Normal, widget), widget).height();
}

} // namespace

ScanRow::ScanRow(HistoryFigures::ScanLine line, QWidget* parent) : QAbstractButton(parent), line_(std::move(line))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QString::fromStdString(line_.started));
}

void ScanRow::setOpen(bool open)
{
    // markOpen calls this on every row, so a row whose flag stays the same must not schedule a
    // repaint.
    if (line_.open == open) return;
    line_.open = open;
    update();
}

QSize ScanRow::sizeHint() const
{
    // The first four terms repeat the fixed widths in paintEvent and must change with them; 120 is
    // added for text measured while painting. With four gaps of 12 the hint is 600 + 48 = 648
    // wide. The height is rounded up so that a fractional line height is not cut, and the fixed
    // vertical policy holds the row to it.
    return {180 + 100 + 110 + 90 + 120 + 4 * static_cast<int>(columnSpacing),
            static_cast<int>(std::ceil(lineHeight(this) + 2 * vertical))};
}

void ScanRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    if (isDown()) painter.setOpacity(0.75);
    const QRectF band(0, vertical, width(), height() - 2 * vertical);

    struct Column {
        QString text;
        QFont font;
        DynamicColor color;
        // Negative means as wide as the text itself.
        double width;
    };
    const QFont mono = Studio::monoFont(11.5, QFont::Normal, this);
    const std::vector<Column> columns = {
        {QString::fromStdString(line_.started), Studio::font(12.5, QFont::Normal, this), Studio::ink, 180},
        {QString::fromStdString(line_.end), Studio::font(11.5, QFont::Normal, this),
         line_.stoppedEarly ? Studio::warning : Studio::ink3, 100},
        {QString::fromStdString(line_.pages), mono, Studio::ink2, 110},
        {QString::fromStdString(line_.health), mono, Studio::ink, 90},
        {QString::fromStdString(line_.issues), mono, Studio::ink2, -1},
        // Its figures mix rendered and unrendered pages, which a change beside it may owe to.
        {QString::fromStdString(line_.rendering), Studio::font(11.5, QFont::Normal, this), Studio::warning, -1},
    };
    double x = 0;
    for (const auto& column : columns) {
        const QFontMetricsF metrics(column.font, this);
        const double natural = metrics.horizontalAdvance(column.text);
        // A fixed column elides its text to its width, while a measured one gets exactly the room
        // its text needs. The columns start at 0, 192, 304, 426 and 528; where the last one starts
        // depends on the length of the issues text.
        const double room = column.width < 0 ? natural : column.width;
        painter.setFont(column.font);
        painter.setPen(column.color.resolve(appearance));
        painter.drawText(QRectF(x, band.top(), room, band.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         TextFitting::elided(column.text, Qt::ElideRight, metrics, room));
        x += room + columnSpacing;
    }
    // Placed from the right edge rather than from x, so the mark lines up across rows whatever the
    // length of their texts.
    if (line_.open) {
        const QFont font = Studio::font(11, QFont::Normal, this);
        const QString open = QStringLiteral("Open");
        painter.setFont(font);
        painter.setPen(Studio::red.ink.resolve(appearance));
        const double w = QFontMetricsF(font, this).horizontalAdvance(open);
        painter.drawText(QRectF(width() - w, band.top(), w, band.height()), Qt::AlignRight | Qt::AlignVCenter, open);
    }
    // Undoes the dimming of a pressed row, so the separator line keeps its strength.
    painter.setOpacity(1);
    painter.fillRect(QRectF(0, height() - 1, width(), 1), Studio::line.resolve(appearance));
}

ScanList::ScanList(const std::vector<HistoryFigures::ScanLine>& lines, QWidget* parent) : Card(parent, 14, 16)
{
    setTitle(QStringLiteral("Scans"), QStringLiteral("click one to open it"));
    // Each row brings its own padding of 8 above and below and its own separator line.
    content()->setSpacing(0);
    for (const auto& line : lines) {
        auto* row = new ScanRow(line, this);
        // The handler keeps its own copy of the id, because `line` refers to the caller's vector,
        // which may be gone by the time of a click.
        connect(row, &QAbstractButton::clicked, this,
                [this, id = line.id] { emit openRequested(QString::fromStdString(id)); });
        content()->addWidget(row);
        rows_.push_back(row);
    }
}

void ScanList::markOpen(const std::optional<std::string>& id)
{
    // Without an id the comparison is never reached, so `*id` is not read and every row loses its
    // mark.
    for (ScanRow* row : rows_)
        row->setOpen(id && row->line().id == *id);
}

} // namespace talvix
