/*
 * Builds the topic explorer: chips and a search box over a topic list with the current topic's
 * detail beside it, then the sections table and a note. Chip and row clicks copy the current
 * filters, change one field and hand the copy to the choose action, while typing goes to the
 * search action. New results come in through showResults and replaceResults, which refill the list
 * in place and swap the detail card. The row painter, the header and the name wrapping share list_
 * and needs_, so both are renewed before the rows are. Detail cards that leave the screen are kept
 * hidden for reuse.
 */
#include "TalvixApp/Screens/Strategy/TopicExplorer.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Hairline.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/SearchField.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/HeightMemo.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Meter.h"
#include "TalvixApp/Studio/MonthChart.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/RowList.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Strategy/TopicColumns.h"

namespace talvix {

namespace {

using namespace strategyparts;

// The height of a row whose name takes one line: 6 points of padding above and below leave 32, two
// lines of nameLineHeight for the name and its origin.
constexpr double topicRowHeight = 44;
constexpr double detailWidth = 400;

// The column headings.
const QString topicHeading = QStringLiteral("Topic");
const QString pagesHeading = QStringLiteral("Pages");
const QString medianHeading = QStringLiteral("Median words");
const QString recentHeading = QStringLiteral("Last 90 days");

QFont headingFont(const QPaintDevice* device) { return Studio::font(11, QFont::Medium, device); }
QFont countFont(const QPaintDevice* device) { return Studio::monoFont(11.5, QFont::Medium, device); }
QFont medianFont(const QPaintDevice* device) { return Studio::monoFont(11.5, QFont::Normal, device); }
// The weight follows hasRecent here so that measuring in columnNeeds and painting in paintTopicRow
// agree on how wide a figure is.
QFont recentFont(bool hasRecent, const QPaintDevice* device)
{
    return Studio::monoFont(11.5, hasRecent ? QFont::DemiBold : QFont::Normal, device);
}

// What the figure columns must hold whole: their headings and every row's figures.
topicstab::TopicColumnNeeds columnNeeds(const topicstab::TopicList& list, const QPaintDevice* device)
{
    // Each column is measured in the face its cells are painted in, on the same device. A heading
    // sets the least width of its column and a wider figure in any row raises it, so an empty list
    // still leaves room for the headings.
    const QFontMetricsF heading(headingFont(device), device);
    const QFontMetricsF count(countFont(device), device);
    const QFontMetricsF median(medianFont(device), device);
    const QFontMetricsF recent(recentFont(false, device), device);
    const QFontMetricsF recentBold(recentFont(true, device), device);
    topicstab::TopicColumnNeeds needs;
    needs.pagesHeading = heading.horizontalAdvance(pagesHeading);
    needs.median = heading.horizontalAdvance(medianHeading);
    needs.recent = heading.horizontalAdvance(recentHeading);
    for (const auto& row : list.rows) {
        needs.count = std::max(needs.count, count.horizontalAdvance(text(row.pages)));
        needs.median = std::max(needs.median, median.horizontalAdvance(text(row.medianWords)));
        needs.recent = std::max(needs.recent, (row.hasRecent ? recentBold : recent).horizontalAdvance(text(row.recent)));
    }
    // Measured advances round differently when painted; a point spare keeps a figure whole.
    for (double* each : {&needs.pagesHeading, &needs.count, &needs.median, &needs.recent})
        *each = std::ceil(*each) + 1;
    return needs;
}

// Column spans count from the row's left edge, so they are shifted by it; the top and height come
// from the rectangle passed in, which lets a caller place a cell in part of a row.
QRectF spanned(const topicstab::Span& span, const QRectF& row)
{
    return QRectF(row.left() + span.left, row.top(), span.width, row.height());
}

QFont nameFont(bool current, const QPaintDevice* device)
{
    return Studio::font(12.5, current ? QFont::DemiBold : QFont::Medium, device);
}

// A topic's name is what its row is read by: it takes a second line before it is cut.
constexpr int nameLines = 2;
// The step from one name line to the next. fitRowHeight adds it once for each line past the first,
// so a list with a two-line name has rows of 44 + 16 = 60.
constexpr double nameLineHeight = 16;

QStringList shownName(const QString& name, double width, const QPaintDevice* device)
{
    // Measured in the selected row's weight, so that a row does not rewrap when chosen.
    return TextFitting::wrapped(name, QFontMetricsF(nameFont(true, device), device), width, nameLines);
}

// Paints one row at whatever height the list gives it. The columns come from the same needs the
// header uses, and the name is wrapped by the function that fitRowHeight counts lines with, so
// what is drawn matches the room made for it.
void paintTopicRow(QPainter& painter, const QRectF& rect, const topicstab::TopicRow& row,
                   const topicstab::TopicColumnNeeds& needs, bool hovered, Appearance appearance)
{
    if (row.current || hovered)
        painter.fillPath(Studio::continuousRect(rect, 8), Studio::redSurface.selection.resolve(appearance));
    // Only the top and bottom are inset. The full width goes to topicColumns, as it does in the
    // header, so that headings and figures line up.
    const QRectF inner = rect.adjusted(0, 6, 0, -6);
    const auto c = topicstab::topicColumns(inner.width(), needs);
    const QRectF name = spanned(c.name, inner);
    const QStringList lines = shownName(text(row.name), name.width(), painter.device());
    // The name's lines and the origin under them, from the row's top: a list whose longest name
    // takes two lines is that much taller, and the figures keep to the band of a one-line name.
    double top = name.top();
    for (const QString& line : lines) {
        paintLine(painter, QRectF(name.left(), top, name.width(), nameLineHeight + 2), line,
                  nameFont(row.current, painter.device()), Studio::ink.resolve(appearance));
        // After the loop, top is where the origin goes: 16 below the start for a one-line name, 32
        // for two lines.
        top += nameLineHeight;
    }
    paintLine(painter, QRectF(name.left(), top + 1, name.width(), nameLineHeight), text(row.origin),
              Studio::font(10.5, QFont::Normal, painter.device()), Studio::ink3.resolve(appearance), Qt::AlignLeft,
              Qt::ElideMiddle);
    // In a 60-point row the inner height is 48, and the band is cut to 32, so the bar and figures
    // sit at the same height as in a 44-point row instead of sinking to the middle.
    const QRectF band(inner.left(), inner.top(), inner.width(), std::min(inner.height(), 2 * nameLineHeight));
    const QRectF bar = spanned(c.bar, band);
    Meter{row.fraction, Studio::red.accent.opacity(0.85), Studio::track, 0}.paint(
        painter, QRectF(bar.left(), bar.center().y() - 2.5, bar.width(), 5), appearance);
    paintLine(painter, spanned(c.count, band), text(row.pages), countFont(painter.device()),
              Studio::ink.resolve(appearance));
    paintLine(painter, spanned(c.median, band), text(row.medianWords), medianFont(painter.device()),
              Studio::ink2.resolve(appearance), Qt::AlignRight);
    paintLine(painter, spanned(c.recent, band), text(row.recent), recentFont(row.hasRecent, painter.device()),
              (row.hasRecent ? Studio::ok : Studio::ink3).resolve(appearance), Qt::AlignRight);
}

// A text that opens something when clicked: a question opens the page that asks it.
class ClickableText : public StyledText {
public:
    // The function is kept for as long as the text lives and runs on each click, so it must hold a
    // callable and own whatever it needs.
    ClickableText(double size, DynamicColor color, std::function<void()> open, QWidget* parent)
        : StyledText(size, color, parent), open_(std::move(open))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Acts on the release and only while the pointer is still inside, so dragging off the text
        // before letting go opens nothing. The call comes last, and nothing here touches the
        // widget after it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open_();
    }

private:
    std::function<void()> open_;
};

} // namespace

// The topic list's column headings, lined up with its rows.
class TopicListHeader : public QWidget {
public:
    explicit TopicListHeader(QWidget* parent) : QWidget(parent) { setFixedHeight(22); }
    // The needs change with the rows, so showRows passes them on at every refresh; without the
    // repaint the headings would stay at the old columns.
    void setNeeds(const topicstab::TopicColumnNeeds& needs)
    {
        needs_ = needs;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const Appearance appearance = Theme::appearanceOf(this);
        // The lower 6 of the 22 points stay empty as a gap above the first row. The width is left
        // whole because the columns are worked out from it, just as the rows do.
        const QRectF row(0, 0, width(), height() - 6);
        const auto c = topicstab::topicColumns(row.width(), needs_);
        const QFont font = headingFont(painter.device());
        const QColor ink3 = Studio::ink3.resolve(appearance);
        paintLine(painter, spanned(c.name, row), topicHeading, font, ink3);
        paintLine(painter, spanned(c.pages, row), pagesHeading, font, ink3);
        paintLine(painter, spanned(c.median, row), medianHeading, font, ink3, Qt::AlignRight);
        paintLine(painter, spanned(c.recent, row), recentHeading, font, ink3, Qt::AlignRight);
    }

private:
    topicstab::TopicColumnNeeds needs_;
};

namespace {

// The sections table: a header row and one row per section, painted as one list.
QWidget* sectionsCard(const topicstab::SectionsTable& table, QWidget* parent)
{
    auto* made = card({"Sections", "the first folder of each address"}, parent);
    // The painter below runs after this function has returned, when the table may be gone, so it
    // shares ownership of its own copy of the rows.
    const auto rows = std::make_shared<std::vector<topicstab::SectionRow>>(table.rows);
    // The path column is as wide as its longest path, within a share of the row, so that a
    // section's folder shows whole; the bar of its pages gives way for it.
    const QFontMetricsF pathMetrics(Studio::monoFont(12, QFont::Medium));
    double widestPath = 0;
    for (const auto& item : table.rows)
        widestPath = std::max(widestPath, std::ceil(pathMetrics.horizontalAdvance(text(item.path))) + 2);
    // Row 0 is the heading line, hence one row more than there are sections: three sections make
    // four rows, and row 3 shows section 2 of the vector.
    auto* list = new RowList(
        static_cast<int>(rows->size()) + 1, static_cast<int>(rows->size()) + 1, 28,
        [rows, widestPath](QPainter& painter, const RowList::Row& row, Appearance appearance) {
            const QRectF inner = row.rect.adjusted(0, 6, 0, -6);
            const double spacing = 10;
            // The four figure columns are laid from the right edge inwards, each 10 from the next.
            // Together they take 96 + 76 + 70 + 80 and three gaps, so the words column starts 352
            // from the right.
            QRectF newest(inner.right() - 96, inner.top(), 96, inner.height());
            QRectF indexable(newest.left() - spacing - 76, inner.top(), 76, inner.height());
            QRectF median(indexable.left() - spacing - 70, inner.top(), 70, inner.height());
            QRectF words(median.left() - spacing - 80, inner.top(), 80, inner.height());
            // The path gets its widest text, but at least 200 and at most 45 percent of the row.
            // The inner max keeps the upper bound from falling below 200 in a row narrower than
            // about 444, since std::clamp needs its bounds in order. In a row of 1000, a widest
            // path of 300 is kept and one of 500 is cut to 450.
            QRectF path(inner.left(), inner.top(), std::clamp(widestPath, 200.0, std::max(200.0, inner.width() * 0.45)),
                        inner.height());
            // Pages takes what is left between path and words. With a row of 1000 and a path of
            // 300 that is 648 - 10 - 300 - 10 = 328; in a narrow row the difference can go
            // negative, and the width stops at zero.
            QRectF pages(path.right() + spacing, inner.top(), std::max(0.0, words.left() - spacing - path.right() - spacing),
                         inner.height());
            if (row.index == 0) {
                const QFont font = Studio::font(11, QFont::Medium, painter.device());
                const QColor ink3 = Studio::ink3.resolve(appearance);
                paintLine(painter, path, QStringLiteral("Section"), font, ink3);
                paintLine(painter, pages, QStringLiteral("Pages"), font, ink3);
                paintLine(painter, words, QStringLiteral("Words"), font, ink3, Qt::AlignRight);
                paintLine(painter, median, QStringLiteral("Median"), font, ink3, Qt::AlignRight);
                paintLine(painter, indexable, QStringLiteral("Indexable"), font, ink3, Qt::AlignRight);
                paintLine(painter, newest, QStringLiteral("Newest"), font, ink3, Qt::AlignRight);
                return;
            }
            const auto& item = (*rows)[static_cast<std::size_t>(row.index - 1)];
            paintRule(painter, row.rect, appearance);
            const QFont mono = Studio::monoFont(11.5, QFont::Normal, painter.device());
            paintLine(painter, path, text(item.path), Studio::monoFont(12, QFont::Medium, painter.device()),
                      Studio::ink.resolve(appearance), Qt::AlignLeft, Qt::ElideMiddle);
            // The bar leaves 58 free at the right of the pages column: 50 for the count painted
            // next and a gap of 8.
            Meter{item.fraction, Studio::red.accent.opacity(0.85), Studio::track, 0}.paint(
                painter, QRectF(pages.left(), pages.center().y() - 2.5, std::max(0.0, pages.width() - 58), 5),
                appearance);
            paintLine(painter, QRectF(pages.right() - 50, pages.top(), 50, pages.height()), text(item.pages),
                      Studio::monoFont(11.5, QFont::Medium, painter.device()), Studio::ink.resolve(appearance));
            paintLine(painter, words, text(item.words), mono, Studio::ink2.resolve(appearance), Qt::AlignRight);
            paintLine(painter, median, text(item.median), mono, Studio::ink2.resolve(appearance), Qt::AlignRight);
            paintLine(painter, indexable, text(item.indexable), mono, Studio::ink2.resolve(appearance), Qt::AlignRight);
            paintLine(painter, newest, text(item.newest), mono, Studio::ink3.resolve(appearance), Qt::AlignRight);
        },
        made);
    made->content()->addWidget(list);
    if (table.overflow) {
        made->content()->addSpacing(8);
        made->content()->addWidget(label(11, Studio::ink3, *table.overflow, made));
    }
    return made;
}

} // namespace

TopicChip::TopicChip(topicstab::Chip chip, QWidget* parent) : QAbstractButton(parent), chip_(std::move(chip))
{
    setEnabled(chip_.enabled);
    setCursor(Qt::PointingHandCursor);
    // The free function is qualified because QAbstractButton has a text() of its own that would
    // hide it. The chip paints itself from chip_, so the button's text serves its callers and the
    // accessible name adds the count, as in "Title 12".
    setText(strategyparts::text(chip_.title));
    setAccessibleName(strategyparts::text(chip_.title + " " + chip_.count));
}

QSize TopicChip::sizeHint() const
{
    const QFontMetricsF count(Studio::monoFont(11, QFont::Normal, this));
    // The 22 is a margin of 11 on each side and the 6 is the gap before the count. A title of 50.3
    // and a count of 14.2 come to 92.5, rounded up to 93 so that the count is not cut.
    return {static_cast<int>(std::ceil(22 + titleWidth() + 6 +
                                       count.horizontalAdvance(strategyparts::text(chip_.count)))),
            28};
}

// Measured on first use and then kept, since both the size hint and each paint ask for it. The
// weight must match the one paintEvent draws with, or the count would be placed off the end of the
// title.
double TopicChip::titleWidth() const
{
    if (!titleWidth_)
        titleWidth_ = QFontMetricsF(Studio::font(12, chip_.selected ? QFont::DemiBold : QFont::Normal, this))
                          .horizontalAdvance(strategyparts::text(chip_.title));
    return *titleWidth_;
}

bool TopicChip::event(QEvent* event)
{
    // The width is dropped before the base class handles the event, so that anything measured
    // during that handling already uses the new face.
    if (HeightMemo::remeasures(*event)) titleWidth_.reset();
    return QAbstractButton::event(event);
}

void TopicChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so that the capsule, its outline and both texts fade together.
    if (!chip_.enabled) painter.setOpacity(0.5);
    const Appearance appearance = Theme::appearanceOf(this);
    const QRectF box(rect());
    painter.fillPath(Studio::capsule(box), (chip_.selected ? Studio::red.soft : Studio::track).resolve(appearance));
    painter.strokePath(Studio::capsule(Studio::insetForStroke(box, 1)),
                       QPen((chip_.selected ? Studio::red.accent.opacity(0.35) : Studio::line).resolve(appearance), 1));
    const QFont titleFont = Studio::font(12, chip_.selected ? QFont::DemiBold : QFont::Normal, this);
    const double titleWidth = this->titleWidth();
    paintLine(painter, QRectF(11, 0, titleWidth + 1, height()), strategyparts::text(chip_.title), titleFont,
              Studio::ink.resolve(appearance));
    // The width undoes the sum in sizeHint: with a chip 93 wide and a title of 50.3, the count
    // starts at 67.3 and has 14.7, which ends it 11 short of the right edge.
    paintLine(painter, QRectF(11 + titleWidth + 6, 0, width() - titleWidth - 28, height()), strategyparts::text(chip_.count),
              Studio::monoFont(11, QFont::Normal, this), Studio::ink3.resolve(appearance));
}

TopicExplorer::TopicExplorer(std::shared_ptr<const ContentStrategy> strategy, const topicstab::Explorer& explorer,
                             const StrategyFilters& filters, const StrategyStyle& style, StrategyActions actions,
                             QWidget* parent)
    : QWidget(parent), strategy_(std::move(strategy)), filters_(filters), style_(style), actions_(std::move(actions))
{
    auto* column = Boxes::column(this, 14);
    auto* controls = new QWidget(this);
    auto* controlRow = Boxes::row(controls, 8);
    for (const auto& chip : explorer.chips) {
        auto* made = new TopicChip(chip, controls);
        connect(made, &QAbstractButton::clicked, this, [this, source = chip.source] {
            // filters_ is read at the time of the click, not copied when the chip is made, so a
            // search typed since then is carried into the new choice.
            StrategyFilters next = filters_;
            next.source = source;
            actions_.choose(next);
        });
        controlRow->addWidget(made, 0, Qt::AlignVCenter);
        chips_.push_back(made);
    }
    controlRow->addStretch(1);
    search_ = new SearchField(QStringLiteral("Find a topic"), 190, controls);
    // Filled before the signal is connected, so that setting the starting text does not run a
    // search.
    search_->setText(text(filters.search));
    connect(search_, &SearchField::textChanged, this, [this](const QString& value) {
        // Stored before the action is called, so that a chip or row clicked later starts from the
        // text now in the box.
        filters_.search = value.toStdString();
        actions_.search(filters_.search);
    });
    controlRow->addWidget(search_, 0, Qt::AlignVCenter);
    column->addWidget(controls);

    auto* results = new QWidget(this);
    // The row layout must exist before replaceResults runs, because the cards are added to it and
    // take its widget as their parent.
    results_ = Boxes::row(results, 14);
    column->addWidget(results);
    replaceResults(explorer);
    // The sections table and the note are built once here; showResults leaves them as they are.
    if (explorer.sections) column->addWidget(sectionsCard(*explorer.sections, this));
    column->addWidget(note(explorer.note, this));
}

void TopicExplorer::showResults(const topicstab::Explorer& explorer)
{
    replaceResults(explorer);
    // While the explorer is hidden there is no paint to get ahead of, so the posted layout
    // requests are left to the event loop.
    if (!isVisible()) return;
    // A list of another length asks its card, the row and each parent in turn for another layout,
    // one level per turn of the event loop, and each turn would paint what the level below had
    // moved in between. Delivered here, one round per level, the screen paints once, laid out.
    for (QWidget* level = topicRows_; level; level = level->parentWidget())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Called by the constructor for the first fill and by showResults after that. The list card is
// made once and then refilled, while the detail card is replaced through the kept cards.
void TopicExplorer::replaceResults(const topicstab::Explorer& explorer)
{
    // A keystroke changes the rows far more often than the topic whose detail shows: the list is
    // brought up to date in place, and the detail is built again only for another topic.
    const bool sameDetail = detail_.has_value() == explorer.detail.has_value() &&
                            (!detail_ || detail_->id == explorer.detail->id);
    // The row painter and the click handler look rows up in list_ by index, so the list and the
    // row count are changed in the same call, with no event handled in between.
    list_ = explorer.list;
    if (listCard_) {
        showRows();
    } else {
        listCard_ = listCard();
        results_->addWidget(listCard_, 1, Qt::AlignTop);
        if (isVisible()) listCard_->show();
    }
    // Stops here when the right card already shows, or when there is no topic to show and there
    // was none before.
    if (sameDetail && (detailCard_ || !explorer.detail)) return;
    if (detailCard_ && detail_) {
        // Removing the card from the layout does not delete it: it stays a child of the results
        // widget, hidden, and kept_ only points to it.
        results_->removeWidget(detailCard_);
        detailCard_->hide();
        kept_.push_back({std::move(*detail_), detailCard_, detailPages_});
        // A ninth card pushes out the oldest, at the front. deleteLater leaves its destruction to
        // the event loop, so handlers still running on it can finish first.
        if (kept_.size() > keptCards) {
            kept_.front().card->deleteLater();
            kept_.erase(kept_.begin());
        }
    }
    detail_ = explorer.detail;
    detailCard_ = nullptr;
    detailPages_ = nullptr;
    if (detail_) {
        DetailCard shown = takeDetailCard(*detail_);
        detailCard_ = shown.card;
        detailPages_ = shown.pages;
        results_->addWidget(detailCard_, 0, Qt::AlignTop);
        // A kept card was hidden explicitly, and adding it to a layout does not undo that, so it
        // has to be shown by hand.
        if (isVisible()) detailCard_->show();
    }
}

// Matches on the whole detail and not on the id alone, so a topic whose figures have changed gets
// a new card. A match leaves kept_ for as long as it shows, which keeps each card either current
// or kept.
TopicExplorer::DetailCard TopicExplorer::takeDetailCard(const topicstab::TopicDetail& detail)
{
    const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const DetailCard& kept) { return kept.detail == detail; });
    if (found != kept_.end()) {
        // Moved out before the erase, which shifts the later entries down and makes the iterator
        // invalid.
        DetailCard kept = std::move(*found);
        kept_.erase(found);
        if (kept.pages) kept.pages->scrollTo(0);
        for (auto* chart : kept.card->findChildren<MonthChart*>())
            chart->growAgain();
        return kept;
    }
    DetailCard made{detail, detailCard(detail), nullptr};
    // detailCard leaves the page list it made in detailPages_, so this must be read after that
    // call.
    made.pages = detailPages_;
    const int width = static_cast<int>(detailWidth);
    made.card->setFixedWidth(width);
    // At the size the row will give it, so that showing the card lays its content out once.
    made.card->resize(width, made.card->heightForWidth(width));
    return made;
}

void TopicExplorer::showRows()
{
    // The text is replaced only when there is one; otherwise the line is hidden, and what it last
    // said does not matter.
    if (list_.empty) emptyLine_->setText(text(*list_.empty));
    emptyLine_->setVisible(list_.empty.has_value());
    if (list_.overflow) overflowLine_->setText(text(*list_.overflow));
    overflowLine_->setVisible(list_.overflow.has_value());
    // Must come after list_ has changed and before the rest: the header, the row painter and
    // fitRowHeight all work out their columns from needs_.
    needs_ = columnNeeds(list_, topicRows_);
    header_->setNeeds(needs_);
    const int rows = static_cast<int>(list_.rows.size());
    topicRows_->setRows(rows, rows, [this](QPainter& painter, const RowList::Row& row,
                                                                    Appearance appearance) {
        paintTopicRow(painter, row.rect, list_.rows[static_cast<std::size_t>(row.index)], needs_, row.hovered,
                      appearance);
    });
    fitRowHeight();
}

QStringList TopicExplorer::shownName(int index) const
{
    // Any index outside the list gives no lines, so callers need not check it first.
    if (index < 0 || index >= static_cast<int>(list_.rows.size())) return {};
    const auto c = topicstab::topicColumns(topicRows_->width(), needs_);
    // Qualified because this method's own name hides the free function that does the wrapping.
    return talvix::shownName(text(list_.rows[static_cast<std::size_t>(index)].name), c.name.width, topicRows_);
}

// All rows share one height, so the name with the most lines sets it. The count starts at 1, which
// keeps an empty list at 44; one two-line name raises every row to 60.
void TopicExplorer::fitRowHeight()
{
    if (!topicRows_) return;
    int most = 1;
    for (int index = 0; index < static_cast<int>(list_.rows.size()); ++index)
        most = std::max(most, static_cast<int>(shownName(index).size()));
    topicRows_->setRowHeight(topicRowHeight + nameLineHeight * (most - 1));
}

bool TopicExplorer::eventFilter(QObject* watched, QEvent* event)
{
    // A new width changes the name column and so how names wrap. The list already has its new
    // width when the filter sees the event. Setting the row height may resize the list again, but
    // only the width affects the line count, so the second pass finds the same height and it
    // settles.
    if (watched == topicRows_ && event->type() == QEvent::Resize) fitRowHeight();
    return QWidget::eventFilter(watched, event);
}

Card* TopicExplorer::listCard()
{
    auto* made = card({"Topics", "largest first"}, results_->parentWidget());
    made->content()->setSpacing(0);
    header_ = new TopicListHeader(made);
    made->content()->addWidget(header_);
    emptyLine_ = label(12.5, Studio::ink3, "", made);
    emptyLine_->setContentsMargins(8, 8, 8, 8);
    emptyLine_->setWrapping(true);
    made->content()->addWidget(emptyLine_);
    // Starts without rows or a painter; showRows supplies both before the card is shown.
    topicRows_ = new RowList(0, 1, topicRowHeight, {}, made);
    // Lets eventFilter see the list's resizes, without which names would keep the row height of an
    // earlier width.
    topicRows_->installEventFilter(this);
    topicRows_->setClickable([](int, const QPointF&) { return true; });
    connect(topicRows_, &RowList::clicked, this, [this](int row, QPointF) {
        StrategyFilters next = filters_;
        // The id is looked up at the time of the click, so it belongs to the rows now shown and
        // not to those the card was built with.
        next.selected = list_.rows[static_cast<std::size_t>(row)].id;
        actions_.choose(next);
    });
    made->content()->addWidget(topicRows_);
    overflowLine_ = label(11, Studio::ink3, "", made);
    overflowLine_->setContentsMargins(8, 8, 8, 8);
    made->content()->addWidget(overflowLine_);
    // Comes last because it uses the header, both text lines and the rows, which must all exist by
    // now.
    showRows();
    return made;
}

// Builds the card from top to bottom and also sets detailPages_, which takeDetailCard picks up
// right after. Parts the detail has no value for are left out, so the height differs from topic to
// topic.
Card* TopicExplorer::detailCard(const topicstab::TopicDetail& detail)
{
    auto* made = new Card(results_->parentWidget(), 16, 16);
    made->content()->setSpacing(12);
    auto* title = new QWidget(made);
    auto* titleColumn = Boxes::column(title, 4);
    auto* name = label(17, Studio::ink, detail.name, title);
    name->setWeight(QFont::DemiBold);
    name->setWrapping(true);
    titleColumn->addWidget(name);
    auto* source = new QWidget(title);
    auto* sourceRow = Boxes::row(source, 6);
    auto* tag = new TagView(Tag{text(detail.sourceTag), std::nullopt, std::nullopt}, source);
    sourceRow->addWidget(tag, 0, Qt::AlignVCenter);
    // The origin takes the spare width and is cut in the middle, keeping its start and end
    // readable; without one, a stretch holds the tag at the left.
    if (detail.origin) {
        auto* origin = label(11, Studio::ink3, *detail.origin, source);
        origin->setMono(true);
        origin->setElideMode(Qt::ElideMiddle);
        sourceRow->addWidget(origin, 1, Qt::AlignVCenter);
    } else {
        sourceRow->addStretch(1);
    }
    titleColumn->addWidget(source);
    made->content()->addWidget(title);

    auto* figures = new QWidget(made);
    auto* figureRow = Boxes::row(figures, 0);
    for (const auto& figure : detail.figures)
        figureRow->addWidget(pairStat(figure, figures, 20), 1);
    made->content()->addWidget(figures);
    if (detail.funnelMix) made->content()->addWidget(label(11.5, Studio::ink2, *detail.funnelMix, made));

    auto* publishing = new QWidget(made);
    auto* publishingColumn = Boxes::column(publishing, 6);
    auto* header = new QWidget(publishing);
    auto* headerRow = Boxes::row(header, 6);
    auto* heading = label(11, Studio::ink3, "Published per month", header);
    heading->setWeight(QFont::Medium);
    headerRow->addWidget(heading);
    headerRow->addStretch(1);
    headerRow->addWidget(label(11, Studio::ink3, detail.datedNote, header));
    publishingColumn->addWidget(header);
    // The chart wins when there are months; otherwise the line about missing dates takes its
    // place, if there is one.
    if (detail.months) {
        auto* chart = new MonthChart(MonthChartFigures(*detail.months, std::nullopt, true, style_), publishing);
        chart->setFixedHeight(70);
        publishingColumn->addWidget(chart);
    } else if (detail.noDates) {
        auto* line = label(11.5, Studio::ink3, *detail.noDates, publishing);
        line->setWrapping(true);
        line->setContentsMargins(0, 6, 0, 6);
        publishingColumn->addWidget(line);
    }
    if (detail.range) publishingColumn->addWidget(label(11, Studio::ink3, *detail.range, publishing));
    made->content()->addWidget(publishing);
    made->content()->addWidget(new Hairline(Qt::Horizontal, 1, made));
    // The cast is not checked at run time: pageList has to return a RowList here, as detailPages()
    // and the scrolling of kept cards rely on it.
    detailPages_ = static_cast<RowList*>(pageList(strategy_, detail.pages, 12, false, style_, actions_.openPage, made));
    made->content()->addWidget(detailPages_);
    // The rule above the questions belongs to them, so a topic without questions ends at its page
    // list.
    if (!detail.questions.empty()) {
        made->content()->addWidget(new Hairline(Qt::Horizontal, 1, made));
        auto* questions = new QWidget(made);
        auto* questionColumn = Boxes::column(questions, 5);
        auto* caption = label(10, Studio::ink3, "QUESTIONS IT ANSWERS", questions);
        caption->setWeight(QFont::DemiBold);
        caption->setTracking(0.5);
        questionColumn->addWidget(caption);
        for (const auto& question : detail.questions) {
            // The action and the address are copied into the function, because a click comes long
            // after the detail passed in may be gone.
            auto* line = new ClickableText(12, Studio::ink2, [open = actions_.openPage, url = question.url] { open(url); },
                                           questions);
            line->setText(text(question.text));
            line->setWrapping(true);
            line->setToolTip(plainToolTip(text(question.url)));
            questionColumn->addWidget(line);
        }
        if (detail.moreQuestions) questionColumn->addWidget(label(11, Studio::ink3, *detail.moreQuestions, questions));
        made->content()->addWidget(questions);
    }
    return made;
}

} // namespace talvix
