/*
 * Shows one list of pages at a time under a segmented control, each page as a button that paints
 * its path and a detail. Choosing a segment goes through setTab(), which throws the old list
 * widget away and has fill() build a new one from the stored tabs, and then the card announces the
 * new tab. Clicks on pages leave the card as a signal with the full address, and only for tabs
 * that open pages. The row pointers handed out last until the next fill.
 */
#include "TalvixApp/Screens/Compare/PageChanges.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"

namespace talvix {

namespace {

constexpr double vertical = 4;
constexpr double gap = 12;

} // namespace

// The path is read from row_, since the parameter has been moved from by then. This relies on row_
// being declared before path_.
PageChangeRow::PageChangeRow(CompareFigures::PageRow row, QWidget* parent)
    : QAbstractButton(parent), row_(std::move(row)), path_(QString::fromStdString(Studio::path(row_.url)))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QString::fromStdString(row_.url));
    setToolTip(QString::fromStdString(row_.url).toHtmlEscaped());
}

QSize PageChangeRow::sizeHint() const
{
    const QFontMetricsF metrics(Studio::monoFont(11.5, QFont::Normal, this), this);
    // The vertical policy is fixed, so this height is the one the row gets: the text line plus 4
    // above and 4 below.
    return {120, static_cast<int>(std::ceil(metrics.height() + 2 * vertical))};
}

void PageChangeRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    // A pressed row fades its texts; full opacity returns before the rule is drawn, so the rule
    // keeps its colour.
    if (isDown()) painter.setOpacity(0.75);
    const QFont font = Studio::monoFont(11.5, QFont::Normal, this);
    const QFontMetricsF metrics(font, this);
    painter.setFont(font);
    const QString detail = QString::fromStdString(row_.detail);
    const double detailWidth = metrics.horizontalAdvance(detail);
    const QRectF band(0, vertical, width(), height() - 2 * vertical);
    painter.setPen(Studio::ink2.resolve(appearance));
    painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, detail);
    // The detail is drawn whole and the path takes what is left: in a width of 400 with a detail
    // of 60, that is 400 - 60 - 12 = 328. Without a detail no gap is kept and the path gets all
    // 400.
    const double room = std::max(0.0, width() - detailWidth - (detail.isEmpty() ? 0 : gap));
    painter.setPen(Studio::ink.resolve(appearance));
    painter.drawText(QRectF(0, band.top(), room, band.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     TextFitting::elided(path_, Qt::ElideMiddle, metrics, room));
    painter.setOpacity(1);
    painter.fillRect(QRectF(0, height() - 1, width(), 1), Studio::line.resolve(appearance));
}

PageChanges::PageChanges(std::vector<CompareFigures::PageTab> tabs, const QString& tab, QWidget* parent)
    : Card(parent, 14, 16), tabs_(std::move(tabs)), tab_(tab)
{
    setTitle(QStringLiteral("Pages"), QStringLiteral("fetched in either crawl"));
    content()->setSpacing(8);
    std::vector<Segmented::Option> options;
    for (const auto& each : tabs_)
        options.push_back({QString::fromStdString(each.value), QString::fromStdString(each.title), std::nullopt});
    control_ = new Segmented(std::move(options), tab_, true, this);
    connect(control_, &Segmented::selectionChanged, this, [this](const QVariant& value) {
        // The list is refilled before the signal goes out, so a listener already finds the new
        // rows.
        setTab(value.toString());
        emit tabChanged(tab_);
    });
    content()->addWidget(control_, 0, Qt::AlignLeft);
    fill();
}

void PageChanges::setTab(const QString& tab)
{
    if (tab == tab_) return;
    // Set before the control is told, so a selection signal coming back with the same value ends
    // at the check above.
    tab_ = tab;
    control_->setSelection(tab_);
    fill();
}

QString PageChanges::noteText() const
{
    return note_;
}

void PageChanges::fill()
{
    // Deleting the list deletes its rows and notes as children, so the pointers in rows_ are
    // dropped right after. On the first call list_ is null, which delete accepts.
    delete list_;
    rows_.clear();
    note_.clear();
    list_ = new QWidget(this);
    auto* column = Boxes::column(list_, 0);
    content()->addWidget(list_);
    const auto shown = std::find_if(tabs_.begin(), tabs_.end(), [this](const CompareFigures::PageTab& each) {
        return QString::fromStdString(each.value) == tab_;
    });
    // A tab value that matches none of the tabs leaves an empty list and no note.
    if (shown == tabs_.end()) return;
    const auto addNote = [&](const QString& line, double size, int above) {
        auto* note = new StyledText(size, Studio::ink3, list_);
        note->setText(line);
        column->addSpacing(above);
        column->addWidget(note);
        // Keeps the last line added: an empty tab with a note of its own shows both, but
        // noteText() returns the latter.
        note_ = line;
    };
    if (shown->rows.empty()) addNote(QStringLiteral("None"), 12, 6);
    for (const auto& page : shown->rows) {
        auto* row = new PageChangeRow(page, list_);
        // Rows of other tabs are still buttons, but get neither the hand cursor nor a reaction to
        // clicks.
        if (shown->opensPages) {
            row->setCursor(Qt::PointingHandCursor);
            connect(row, &QAbstractButton::clicked, this,
                    [this, url = QString::fromStdString(page.url)] { emit pageRequested(url); });
        }
        column->addWidget(row);
        rows_.push_back(row);
    }
    if (shown->note) addNote(QString::fromStdString(*shown->note), 11, 8);
}

} // namespace talvix
