/*
 * Reads one page's incoming and outgoing links, holds each direction in its own table model and
 * shows the two side by side under a shared filter. load() asks for the outgoing rows only when
 * the incoming answer is in, and loaded_ turns true with the second answer; until then refresh()
 * keeps both spinners up and the export off. Typing or switching the chip runs refilter(), which
 * narrows both models and then updates counts and states. Opening and copying work on the shown
 * rows, while the export takes all loaded ones.
 */
#include "TalvixApp/Screens/Inspector/LinksSheet.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTableView>

#include <unordered_set>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/FilterChip.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/SearchField.h"
#include "TalvixApp/Screens/Common/Spinner.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Insights/InsightPaint.h"
#include "TalvixApp/Screens/Insights/TextExport.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Surface.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Insights/LinkInsights/InsightTexts.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

namespace {

// An address gives way in its middle, where its start and end stay; an anchor text is read from
// its start and gives way at its end.
class AnchorsKeepTheirStart : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Column 2 holds the anchor text. The other columns keep the middle elision set on the
        // table.
        if (index.column() == 2) option->textElideMode = Qt::ElideRight;
    }
};

// The most rows requested per direction, so the two sides are limited separately.
constexpr std::int64_t rowLimit = 50'000;

// The tests run upwards and each relies on the ones before it: 0 gets the faint ink, 204 the
// normal one, 301 the warning colour, 404 the critical one and 503 the server error colour.
DynamicColor statusColour(int status)
{
    if (status < 1) return Studio::ink3;
    if (status < 300) return Studio::ink2;
    if (status < 400) return Studio::warning;
    if (status < 500) return Studio::critical;
    return Studio::serverError;
}

} // namespace

LinkRowsModel::LinkRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

// Replaces the rows and shows all of them, whatever filter was set before; the caller has to apply
// the filter again, as load() does through refilter() once both directions are in.
void LinkRowsModel::setRows(std::vector<LinkRow> rows, const std::string& page)
{
    beginResetModel();
    rows_ = std::move(rows);
    page_ = page;
    side_ = LinksSheetText::side(rows_, page_);
    // Two case-folded texts per row, the address at 2 * i and the anchor at 2 * i + 1, so row 3
    // owns entries 6 and 7. Folding once here spares setFilter() the work on every keystroke.
    folded_.clear();
    folded_.reserve(rows_.size() * 2);
    for (const auto& row : rows_) {
        folded_.push_back(qtText(row.url).toCaseFolded());
        folded_.push_back(qtText(row.anchor).toCaseFolded());
    }
    // shown_ holds indexes into rows_, in row order. Filtering changes only this list, so rows_
    // and folded_ stay aligned.
    shown_.resize(rows_.size());
    for (std::size_t i = 0; i < shown_.size(); ++i)
        shown_[i] = i;
    endResetModel();
}

// Starts again from all rows each time, so removing a letter brings rows back. The two conditions
// combine: with both set, a row has to be broken and contain the text in its address or its
// anchor. The model reset also drops the table's selection.
void LinkRowsModel::setFilter(const QString& query, bool brokenOnly)
{
    beginResetModel();
    shown_.clear();
    const QString folded = query.toCaseFolded();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto& row = rows_[i];
        // Broken means a status of 400 or more, or the state "error", which also catches rows that
        // have no such status. A redirect such as 301 does not count.
        if (brokenOnly && !(row.status > 399 || row.state == "error")) continue;
        if (!folded.isEmpty() && !folded_[2 * i].contains(folded) && !folded_[2 * i + 1].contains(folded)) continue;
        shown_.push_back(i);
    }
    endResetModel();
}

// The page's links to itself stay in the table but are not counted, so this can be lower than
// rowCount(): five shown rows with one of them pointing to the page itself give 4.
std::int64_t LinkRowsModel::shownLinks() const
{
    std::int64_t links = 0;
    for (const auto index : shown_)
        links += itself(rows_[index]) ? 0 : 1;
    return links;
}

// Qt expects a flat table to report no children below a valid index. The narrowing to int holds
// because each side is requested with rowLimit.
int LinkRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(shown_.size()); }
int LinkRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QString LinkRowsModel::statusText(int status) { return status < 1 ? QStringLiteral("\u2014") : QString::number(status); }

QVariant LinkRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const auto& row = shownRow(index.row());
    // The appearance is read on each call, so colours follow a theme change at the next repaint
    // without resetting the model.
    const auto appearance = Theme::instance().appearance();
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0) return statusText(row.status);
        if (index.column() == 1)
            return itself(row) ? qtText(Studio::path(row.url) + "  \u00B7  " + LinksSheetText::itselfMark)
                               : qtText(Studio::path(row.url));
        return row.anchor.empty() ? QStringLiteral("(no text)") : qtText(row.anchor);
    case Qt::ForegroundRole:
        if (index.column() == 0) return statusColour(row.status).resolve(appearance);
        if (index.column() == 1) return (itself(row) ? Studio::ink3 : Studio::ink).resolve(appearance);
        return (row.anchor.empty() ? Studio::ink3 : Studio::ink2).resolve(appearance);
    case Qt::FontRole: return index.column() == 2 ? insightpaint::text(12) : insightpaint::mono(11.5);
    case Qt::ToolTipRole:
        // The cell shows only the path, so the tooltip gives the whole address.
        if (index.column() == 1) return plainToolTip(qtText(row.url));
        return index.column() == 2 && !row.anchor.empty() ? plainToolTip(qtText(row.anchor)) : QVariant();
    default: return {};
    }
}

QVariant LinkRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Indexed directly by section, so the list has to keep one title for each of the three columns
    // in columnCount().
    static const char* titles[] = {"Status", "URL", "Anchor text"};
    return QString::fromLatin1(titles[section]);
}

LinksSheet::LinksSheet(CrawlModel& model, std::string url, QWidget* parent)
    : QWidget(parent), model_(model), url_(std::move(url)), inLoad_(model, this, "links-in"),
      outLoad_(model, this, "links-out")
{
    setFixedSize(980, 620);
    auto* root = Boxes::column(this, 0);
    auto* surface = new Surface(this);
    root->addWidget(surface);
    auto* stack = Boxes::column(surface, 0);

    auto* header = new QWidget(surface);
    auto* headerRow = Boxes::row(header, 10, {20, 18, 20, 12});
    auto* titles = new QWidget(header);
    auto* titleColumn = Boxes::column(titles, 3);
    auto* title = new StyledText(20, Studio::ink, titles);
    title->setWeight(QFont::DemiBold);
    title->setText(QStringLiteral("Links"));
    auto* pagePath = new StyledText(12, Studio::ink2, titles);
    pagePath->setMono(true);
    pagePath->setElideMode(Qt::ElideMiddle);
    pagePath->setText(qtText(Studio::path(url_)));
    titleColumn->addWidget(title);
    titleColumn->addWidget(pagePath);
    headerRow->addWidget(titles, 1);
    search_ = new SearchField(QStringLiteral("Filter by URL or anchor"), 220, header);
    errors_ = new FilterChip(QStringLiteral("Errors only"), header);
    headerRow->addWidget(search_);
    headerRow->addWidget(errors_);
    stack->addWidget(header);
    connect(search_, &SearchField::textChanged, this, &LinksSheet::refilter);
    // The chip's state is switched first, because refilter() reads it.
    connect(errors_, &QAbstractButton::clicked, this, [this] {
        errors_->setOn(!errors_->isOn());
        refilter();
    });

    auto* columns = new QWidget(surface);
    auto* columnRow = Boxes::row(columns, 0);
    columnRow->addWidget(column(true), 1);
    auto* divider = new QWidget(columns);
    divider->setFixedWidth(1);
    divider->setStyleSheet(QStringLiteral("background: palette(mid);"));
    columnRow->addWidget(divider);
    columnRow->addWidget(column(false), 1);
    stack->addWidget(columns, 1);

    auto* footer = new QWidget(surface);
    auto* footerRow = Boxes::row(footer, 8, {20, 12, 20, 12});
    auto* note = new StyledText(11.5, Studio::ink3, footer);
    note->setText(QStringLiteral("Internal hyperlinks only. Status is the linked page\u2019s response; \u201C\u2014\u201D "
                                 "means it was not fetched."));
    footerRow->addWidget(note, 1);
    export_ = new StudioButton(QStringLiteral("Export CSV"), StudioButton::Kind::normal, false, footer);
    export_->setIcon(Icon::Name::export_, 14);
    export_->setEnabled(false);
    connect(export_, &QAbstractButton::clicked, this, &LinksSheet::exportLinks);
    auto* done = new StudioButton(QStringLiteral("Done"), StudioButton::Kind::primary, false, footer);
    // Return closes the sheet, as its default button.
    done->setShortcut(Qt::Key_Return);
    connect(done, &QAbstractButton::clicked, this, &LinksSheet::close);
    footerRow->addWidget(export_);
    footerRow->addWidget(done);
    stack->addWidget(footer);

    // Both calls come last because refresh() writes to labels and stacks that column() creates and
    // to the export button. It also sets the first texts while no answer has arrived yet.
    load();
    refresh();
}

// Builds one half of the sheet and stores its widgets at index 0 for incoming or 1 for outgoing,
// the same indexes refresh() uses.
QWidget* LinksSheet::column(bool incoming)
{
    const int side = incoming ? 0 : 1;
    // Has no parent at first; adding it to the column row gives it one, which then owns it.
    auto* holder = new QWidget;
    auto* layout = Boxes::column(holder, 0);
    auto* heading = new QWidget(holder);
    auto* headingRow = Boxes::row(heading, 8, {16, 10, 16, 10});
    auto* title = new StyledText(14, Studio::ink, heading);
    title->setWeight(QFont::DemiBold);
    title->setText(incoming ? QStringLiteral("Linked from") : QStringLiteral("Links to"));
    counts_[side] = new StyledText(12, Studio::ink2, heading);
    counts_[side]->setMono(true);
    subtitles_[side] = new StyledText(11.5, Studio::ink3, heading);
    headingRow->addWidget(title);
    headingRow->addWidget(counts_[side]);
    headingRow->addWidget(subtitles_[side]);
    headingRow->addStretch(1);
    layout->addWidget(heading);

    auto* body = new QWidget(holder);
    states_[side] = new QStackedLayout(body);
    auto* spinning = new QWidget(body);
    auto* spinColumn = Boxes::column(spinning, 0);
    spinColumn->addStretch(1);
    spinColumn->addWidget(new Spinner(16, spinning), 0, Qt::AlignHCenter);
    spinColumn->addStretch(1);
    // The order of adding fixes the page numbers refresh() selects by: 0 for the spinner, 1 for
    // the empty text, 2 for the table.
    states_[side]->addWidget(spinning);
    auto* empty = new QWidget(body);
    auto* emptyColumn = Boxes::column(empty, 0);
    empties_[side] = new StyledText(12.5, Studio::ink3, empty);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(empties_[side], 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    states_[side]->addWidget(empty);
    auto* table = new QTableView(body);
    // The model has to be set before the header is adjusted, since the header has no sections to
    // resize until then. The view does not take ownership; both models are members of the sheet.
    table->setModel(incoming ? &incoming_ : &outgoing_);
    table->setShowGrid(false);
    table->setAlternatingRowColors(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(24);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    table->horizontalHeader()->resizeSection(0, 48);
    // Each half is at most about 489 wide, so after 48 for the status and 240 for the address the
    // stretched anchor column starts with about 200. The address column can be resized by the
    // user.
    table->horizontalHeader()->resizeSection(1, 240);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setTextElideMode(Qt::ElideMiddle);
    table->setItemDelegate(new AnchorsKeepTheirStart(table));
    table->setWordWrap(false);
    table->setFrameShape(QFrame::NoFrame);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table, &QAbstractItemView::doubleClicked, this,
            [this, incoming](const QModelIndex& index) { openRow(incoming, index.row()); });
    // The position is in the viewport's coordinates, which exclude the header, so both the row
    // lookup and the menu's place go through the viewport. exec() waits until the menu closes,
    // which lets the menu live on the stack.
    connect(table, &QWidget::customContextMenuRequested, this, [this, table, incoming](const QPoint& at) {
        const auto index = table->indexAt(at);
        if (!index.isValid()) return; // no row, no menu
        QMenu menu(this);
        menu.addAction(QStringLiteral("Open in Page Inspector"), this, [this, incoming, index] { openRow(incoming, index.row()); });
        menu.addAction(QStringLiteral("Copy URL"), this, [this, incoming, index] { copyRow(incoming, index.row()); });
        menu.exec(table->viewport()->mapToGlobal(at));
    });
    states_[side]->addWidget(table);
    (incoming ? inTable_ : outTable_) = table;
    layout->addWidget(body, 1);
    return holder;
}

void LinksSheet::load()
{
    // Without an open store and session nothing is requested, and loaded_ stays false.
    if (!model_.store() || !model_.session()) return;
    const auto id = model_.session()->id;
    const auto url = url_;
    // Makes the job for one direction. It holds its own copies of the session id and address and
    // receives the store as an argument, so it touches nothing of the sheet while it runs.
    const auto fetch = [id, url](bool incoming) {
        return [id, url, incoming](CrawlStore& store) { return store.linkRows(id, url, incoming, "link", rowLimit); };
    };
    inLoad_.request(url, fetch(true), [this, fetch, url](Outcome<std::vector<LinkRow>> in) {
        // A failed read becomes an empty list, so the outgoing request still follows and the sheet
        // can leave its loading state. The refresh here updates the texts only; the spinners stay
        // because loaded_ is still false.
        incoming_.setRows(in.ok() ? std::move(in.value()) : std::vector<LinkRow>(), url_);
        refresh();
        outLoad_.request(url, fetch(false), [this](Outcome<std::vector<LinkRow>> out) {
            outgoing_.setRows(out.ok() ? std::move(out.value()) : std::vector<LinkRow>(), url_);
            // Set before refilter(), whose refresh() uses it to show the tables and enable the
            // export. Refiltering also applies what was typed while the rows were loading.
            loaded_ = true;
            refilter();
        });
    });
}

void LinksSheet::refilter()
{
    incoming_.setFilter(search_->text(), errors_->isOn());
    outgoing_.setFilter(search_->text(), errors_->isOn());
    refresh();
}

// Sets the links that pass the filter against the figures of the whole side, which setRows()
// worked out and filtering leaves alone.
QString LinksSheet::countText(bool incoming) const
{
    const auto& rows = incoming ? incoming_ : outgoing_;
    return qtText(LinksSheetText::count(rows.shownLinks(), rows.side(), groupingLocale()));
}

QString LinksSheet::subtitleText(bool incoming) const
{
    const auto& rows = incoming ? incoming_ : outgoing_;
    return qtText(LinksSheetText::subtitle(incoming, rows.side(), groupingLocale()));
}

// Tells a side that has no rows at all from one whose rows are all filtered out; refresh() shows
// the text only when no row is visible.
QString LinksSheet::emptyText(bool incoming) const
{
    const auto& rows = incoming ? incoming_ : outgoing_;
    return rows.rows().empty() ? QStringLiteral("No internal links.") : QStringLiteral("Nothing matches the filter.");
}

void LinksSheet::refresh()
{
    for (const bool incoming : {true, false}) {
        const int side = incoming ? 0 : 1;
        counts_[side]->setText(countText(incoming));
        subtitles_[side]->setText(subtitleText(incoming));
        empties_[side]->setText(emptyText(incoming));
        const auto& rows = incoming ? incoming_ : outgoing_;
        states_[side]->setCurrentIndex(!loaded_ ? 0 : rows.shownCount() == 0 ? 1 : 2);
    }
    export_->setEnabled(loaded_);
}

void LinksSheet::exportLinks()
{
    // The button is disabled until both lists are in, and this check covers a direct call. The
    // file gets all rows of both directions, whatever the filter hides.
    if (!loaded_) return;
    exportCSV(model_, this, "Exporting links", insighttexts::linksFileName(url_),
              insighttexts::linksCSV(incoming_.rows(), outgoing_.rows()));
}

void LinksSheet::openRow(bool incoming, int row)
{
    const auto& rows = incoming ? incoming_ : outgoing_;
    // Rows are numbered as shown, not as loaded, so the number is checked against the filtered
    // count before it is used.
    if (row < 0 || row >= rows.shownCount()) return;
    // Copied out of the model before the sheet closes, so the route does not depend on the rows
    // any more.
    const auto url = rows.shownRow(row).url;
    close();
    model_.setRoute(Route::inspector(url));
}

void LinksSheet::copyRow(bool incoming, int row)
{
    const auto& rows = incoming ? incoming_ : outgoing_;
    if (row < 0 || row >= rows.shownCount()) return;
    QApplication::clipboard()->clear();
    // Copies the full address, not the shortened path shown in the cell.
    QApplication::clipboard()->setText(qtText(rows.shownRow(row).url));
}

// Clears the page in the model instead of hiding the widget here, so Done, Return and opening a
// row all end the sheet through the same model state.
void LinksSheet::close() { model_.setLinksPage(std::nullopt); }

} // namespace talvix
