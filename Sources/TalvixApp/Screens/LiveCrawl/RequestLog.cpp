/*
 * Shows a fixed number of request rows and a short row of status-code chips. Static helpers turn a
 * request or the code counts into texts and colours; the constructor builds every table cell once,
 * and setData afterwards only fills, recolours, shows or hides those cells. Chips are added or
 * removed at the end until their number fits the counts. The row order is the caller's, and the
 * reading methods return what the widgets hold, so they reflect the latest setData.
 */
#include "TalvixApp/Screens/LiveCrawl/RequestLog.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Hairline.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"

namespace talvix {
namespace {

// A status code with its count on a track-coloured chip.
class CodeChip : public QWidget {
public:
    explicit CodeChip(QWidget* parent) : QWidget(parent)
    {
        auto* layout = Boxes::row(this, 4, {7, 1, 7, 1});
        code_ = new StyledText(11, Studio::ink2, this);
        code_->setMono(true);
        code_->setWeight(QFont::Medium);
        count_ = new StyledText(11, Studio::ink3, this);
        count_->setMono(true);
        count_->setWeight(QFont::Medium);
        layout->addWidget(code_);
        layout->addWidget(count_);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    void show(int code, std::int64_t count)
    {
        code_->setColor(RequestLog::statusColor(code));
        code_->setText(QString::number(code));
        count_->setText(groupedCount(count));
    }
    QString text() const { return code_->text() + QLatin1Char(' ') + count_->text(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The colour is resolved at each paint, so a repaint after an appearance change picks up
        // the right one.
        painter.fillPath(Studio::continuousRect(QRectF(rect()), 6), Studio::track.resolve(Theme::appearanceOf(this)));
    }

private:
    StyledText* code_ = nullptr;
    StyledText* count_ = nullptr;
};

// These values index `headings()`, the array built in `cells()` and the grid columns alike. A
// column added or moved here must be moved in both arrays, and `columns` must equal the number of
// entries.
enum Column {
    timeColumn,
    codeColumn,
    typeColumn,
    sizeColumn,
    ttfbColumn,
    totalColumn,
    depthColumn,
    urlColumn,
    linksColumn
};

// Headings and cells both ask here, so a heading is aligned like the values below it.
bool trailing(int column)
{
    return column == sizeColumn || column == ttfbColumn || column == totalColumn || column == linksColumn;
}

} // namespace

const RequestLog::Cells& RequestLog::headings()
{
    static const Cells titles{"Time", "Code", "Type", "Size", "TTFB", "Total", "D", "URL", "Links"};
    return titles;
}

// Shortens a content type to its subtype: "image/png" gives "png", and "application/json;
// charset=utf-8" loses its parameter and gives "json". Anything containing "html" is settled
// first, so "application/xhtml+xml" also reads "html". An empty type gives a dash.
QString RequestLog::shortType(const std::string& contentType)
{
    if (contentType.find("html") != std::string::npos) return QStringLiteral("html");
    const QStringList pieces = QString::fromStdString(contentType).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (pieces.isEmpty()) return QStringLiteral("—");
    const QStringList parts = pieces.back().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Nothing is left when the last piece holds only semicolons, as in "text/;", and the result is
    // then empty rather than a dash.
    return parts.isEmpty() ? QString() : parts.front();
}

// Tested from the highest class down, so each code stops at its own: 503 is a server error, 404
// critical, 301 a warning. Everything below 300, including 0, gets the plain ink.
DynamicColor RequestLog::statusColor(int status)
{
    if (status >= 500) return Studio::serverError;
    if (status >= 400) return Studio::critical;
    if (status >= 300) return Studio::warning;
    return Studio::ink2;
}

// The map is ordered by code, so stopping at the limit keeps the lowest codes; how often a code
// occurred plays no part.
std::vector<RequestLog::Chip> RequestLog::chips(const std::map<int, std::int64_t>& codeCounts)
{
    std::vector<Chip> lowest;
    for (const auto& [code, count] : codeCounts) {
        if (lowest.size() == shownChips) break;
        lowest.emplace_back(code, count);
    }
    return lowest;
}

RequestLog::Cells RequestLog::cells(const RequestLine& line)
{
    const FetchedPage& page = line.page;
    // The state, not the status number, decides this; a blocked page shows a dash for its code and
    // the reason after its address.
    const bool blocked = page.state == "blocked";
    QString address = QString::fromStdString(Studio::path(page.url));
    if (blocked) address += QStringLiteral("  · blocked by robots.txt");
    return {
        QString::fromStdString(Studio::clock(line.at)),
        blocked ? QStringLiteral("—") : QString::number(page.status),
        shortType(page.contentType),
        byteCount(page.bytes),
        page.ttfb ? QString::fromStdString(Studio::ms(*page.ttfb, groupingLocale())) : QStringLiteral("—"),
        QString::fromStdString(Studio::ms(page.responseTime, groupingLocale())),
        // A negative depth: an address known so far only from a sitemap, whose link depth the
        // crawl may learn later; "0" would claim it is the start page.
        page.depth < 0 ? QStringLiteral("—") : groupedCount(page.depth),
        address,
        groupedCount(page.outbound),
    };
}

RequestLog::RequestLog(QWidget* parent) : Card(parent, 14, 16)
{
    // The height does not depend on how many rows are in use, so the card keeps its size as
    // requests arrive.
    setFixedHeight(196);
    QVBoxLayout* column = content();
    column->setSpacing(6);

    auto* headerRow = new QWidget(this);
    QHBoxLayout* header = Boxes::row(headerRow, 8);
    auto* title = new StyledText(12, Studio::ink2, headerRow);
    title->setWeight(QFont::DemiBold);
    title->setText(QStringLiteral("Requests"));
    header->addWidget(title, 0, Qt::AlignVCenter);
    chipRow_ = new QWidget(headerRow);
    Boxes::row(chipRow_, 8);
    // The list beside the chips holds the files pages load as well as the pages, and so do they:
    // they are no count of the URLs checked.
    chipNote_ = new StyledText(11, Studio::ink3, chipRow_);
    chipNote_->setText(QStringLiteral("pages & files"));
    chipRow_->layout()->addWidget(chipNote_);
    header->addWidget(chipRow_, 0, Qt::AlignVCenter);
    header->addStretch(1);
    auto* legend = new StyledText(11, Studio::ink3, headerRow);
    legend->setMono(true);
    legend->setText(QStringLiteral("newest first · server timings"));
    header->addWidget(legend, 0, Qt::AlignVCenter);
    column->addWidget(headerRow);

    auto* table = new QWidget(this);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(0);
    for (int index = 0; index < columns; ++index) {
        auto* heading = new StyledText(10.5, Studio::ink3, table);
        heading->setWeight(QFont::Medium);
        heading->setText(headings()[index]);
        heading->setFixedHeight(20);
        heading->setAlignment(trailing(index) ? Qt::AlignRight : Qt::AlignLeft);
        grid->addWidget(heading, 0, index);
    }
    for (int row = 0; row < shownRows; ++row) {
        for (int index = 0; index < columns; ++index) {
            // The code column gets its colour here only to begin with; setData recolours it by
            // status.
            const DynamicColor color = (index == timeColumn || index == typeColumn || index == ttfbColumn ||
                                        index == depthColumn || index == linksColumn)
                                           ? Studio::ink3
                                           : Studio::ink;
            auto* cell = new StyledText(11, color, table);
            cell->setMono(true);
            cell->setFixedHeight(21);
            cell->setAlignment(trailing(index) ? Qt::AlignRight : Qt::AlignLeft);
            if (index == urlColumn) {
                cell->setElideMode(Qt::ElideMiddle);
                // Ignoring the text's own width lets a long address be elided instead of widening
                // the table; the column stretch set below hands this column the spare width.
                cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            }
            grid->addWidget(cell, 1 + row * 2, index);
            rows_[row][index] = cell;
        }
        rowLines_[row] = new Hairline(Qt::Horizontal, 1, table);
        grid->addWidget(rowLines_[row], 2 + row * 2, 0, 1, columns);
    }
    grid->setColumnStretch(urlColumn, 1);
    column->addWidget(table);

    empty_ = new StyledText(12, Studio::ink3, this);
    empty_->setText(QStringLiteral("Requests appear here."));
    column->addWidget(empty_);
    column->addStretch(1);
    // Hides the unused rows and the chip note and puts up the empty note before any data arrives.
    setData({}, {});
}

void RequestLog::setData(const std::vector<RequestLine>& requests, const std::map<int, std::int64_t>& codeCounts)
{
    // The chips are kept and relabelled: one made anew shows only after the next turn of the
    // event loop, so a refresh that replaced them would draw the header without any.
    const auto shownCounts = chips(codeCounts);
    auto* chipLayout = static_cast<QBoxLayout*>(chipRow_->layout());
    while (chips_.size() < shownCounts.size()) {
        auto* chip = new CodeChip(chipRow_);
        // Inserting at the current chip count places the new chip after the existing chips and
        // before the note, which stays last: with two chips the third goes to index 2 and the note
        // moves to 3.
        chipLayout->insertWidget(static_cast<int>(chips_.size()), chip);
        // CodeChip declares its own `show` with two parameters, which hides the base one, hence
        // the qualified call.
        chip->QWidget::show();
        chips_.push_back(chip);
    }
    while (chips_.size() > shownCounts.size()) {
        // Deleting a widget also takes it out of its layout; the pointer is dropped right after,
        // so `chips_` holds live chips only.
        delete chips_.back();
        chips_.pop_back();
    }
    // The cast in this loop relies on `chips_` being filled only above, with CodeChip objects.
    for (std::size_t index = 0; index < shownCounts.size(); ++index)
        static_cast<CodeChip*>(chips_[index])->show(shownCounts[index].first, shownCounts[index].second);
    chipNote_->setVisible(!chips_.empty());

    // The minimum is taken as an unsigned size and only then narrowed to int. Ten requests give 6,
    // two give 2, none gives 0.
    shown_ = static_cast<int>(std::min<std::size_t>(requests.size(), shownRows));
    for (int row = 0; row < shownRows; ++row) {
        const bool used = row < shown_;
        for (StyledText* cell : rows_[row])
            cell->setVisible(used);
        rowLines_[row]->setVisible(used);
        // A row out of use keeps its old texts while hidden, which is why rowTexts stops at
        // `shown_`.
        if (!used) continue;
        const RequestLine& line = requests[static_cast<std::size_t>(row)];
        const Cells texts = cells(line);
        for (int index = 0; index < columns; ++index)
            rows_[row][index]->setText(texts[index]);
        // Rows are reused for other requests, so the colour has to be set at every fill or the
        // previous status would tint the new code.
        rows_[row][codeColumn]->setColor(statusColor(line.page.status));
    }
    empty_->setVisible(requests.empty());
}

QStringList RequestLog::chipTexts() const
{
    QStringList texts;
    for (QWidget* chip : chips_)
        if (chip->isVisibleTo(this)) texts << static_cast<CodeChip*>(chip)->text();
    return texts;
}

std::vector<RequestLog::Cells> RequestLog::rowTexts() const
{
    std::vector<Cells> shown;
    for (int row = 0; row < shown_; ++row) {
        Cells texts;
        for (int index = 0; index < columns; ++index)
            texts[index] = rows_[row][index]->text();
        shown.push_back(texts);
    }
    return shown;
}

bool RequestLog::showsEmptyNote() const
{
    return empty_->isVisibleTo(this);
}

// Empty while the note is hidden, which setData does when there are no codes to count.
QString RequestLog::chipNote() const
{
    return chipNote_->isVisibleTo(this) ? chipNote_->text() : QString();
}

} // namespace talvix
