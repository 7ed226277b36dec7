/*
 * Shows the pages list of a crawl and keeps every control around it in step with one view state. A
 * control changes that state through edit(), which compares the query key and asks for a reload
 * when the key is new. Each request carries a generation from loads_, and its answer goes back to
 * loads_ with that generation before the table is told. Where rows are replaced, the order
 * matters: note the top row, put the rows in, lay the table out, restore the selection, then
 * restore the scroll position. refresh() draws the labels, chips and panels from the state at hand
 * and reads nothing from the store, so it can follow any change.
 */
#include "TalvixApp/Screens/Pages/PagesView.h"

#include <algorithm>
#include <utility>

#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTableView>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/PreviewImages.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/ColumnSharing.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Hairline.h"
#include "TalvixApp/Screens/Common/RoundedPanel.h"
#include "TalvixApp/Screens/Common/ScreenTitle.h"
#include "TalvixApp/Screens/Common/SearchField.h"
#include "TalvixApp/Screens/Common/Spinner.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/TextLink.h"
#include "TalvixApp/Screens/Export/ExportSheet.h"
#include "TalvixApp/Screens/Pages/FilterStrip.h"
#include "TalvixApp/Screens/Pages/PageRowsModel.h"
#include "TalvixApp/Screens/Pages/PagesFilterBar.h"
#include "TalvixApp/Screens/Pages/QuickLook.h"
#include "TalvixApp/Studio/DetailToggle.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/ScreenBar.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Surface.h"
#include "TalvixCore/Screens/Pages/PagesScreenText.h"
#include "TalvixCore/Screens/Pages/RowsReadAgain.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

namespace {

constexpr int inset = 16;

// What one reload reads: the first window with its total, then the four status-class counts;
// the steps after a failure do not run.
struct Reloaded {
    // Stays empty when a row window or the total could not be read, which is how the reload knows
    // to leave the rows in hand alone.
    std::optional<std::vector<PageRow>> rows;
    std::int64_t total = 0;
    // Pairs of status class and count. It may hold fewer than four when a count failed part way.
    std::vector<std::pair<int, std::int64_t>> counts;
    std::optional<std::string> failure;
};

// The view's first `count` rows, a window at a time, with the total and the status-class counts.
Reloaded readFirstRows(CrawlStore& store, const std::string& session, PageQuery query, std::int64_t count)
{
    Reloaded read;
    try {
        std::vector<PageRow> rows;
        // Kept apart because the loop overwrites query.limit. With a window of 200 and a count of
        // 450, the reads are offset 0 limit 200, offset 200 limit 200 and offset 400 limit 50.
        const auto windowSize = query.limit;
        for (;;) {
            const auto loaded = static_cast<std::int64_t>(rows.size());
            query.offset = loaded;
            query.limit = std::min(windowSize, count - loaded);
            const auto window = store.pages(session, query);
            for (const auto& page : window)
                rows.push_back(PageRow::of(page));
            // A window shorter than asked means the list has ended, so a count beyond the end does
            // not loop forever. The cmp functions compare the unsigned sizes with the signed
            // limits by value.
            if (std::cmp_less(window.size(), query.limit) || std::cmp_greater_equal(rows.size(), count)) break;
        }
        read.total = store.pageCount(session, query);
        // Handed over only once the total is known, so rows never arrive without it. A failure in
        // the chip counts below leaves these rows in the answer, together with the failure text.
        read.rows = std::move(rows);
        for (const int statusClass : PagesViewState::chipClasses) {
            // A fresh query, not the view's: the chips count all HTML pages of the session in that
            // class, whatever the search, filters or tab are.
            PageQuery chip;
            chip.resourceType = "HTML";
            chip.statusClasses = {statusClass};
            read.counts.emplace_back(statusClass, store.pageCount(session, chip));
        }
    } catch (...) {
        // Turned into text here instead of being let through, so that what was read before the
        // failure still reaches the screen.
        read.failure = userText(std::current_exception());
    }
    return read;
}

// One further window of rows.
struct Window {
    std::vector<PageRow> rows;
};

// Catches nothing itself, unlike readFirstRows. A single window has no partial result worth
// keeping, and loadMore only checks whether the outcome is ok.
Window readWindow(CrawlStore& store, const std::string& session, const PageQuery& query)
{
    Window window;
    for (const auto& page : store.pages(session, query))
        window.rows.push_back(PageRow::of(page));
    return window;
}

} // namespace

// Builds the widgets from top to bottom, connects them, and only then fills in the starting state,
// since edit() and changed() touch the search field, strip, table and labels and need them all to
// exist.
PagesView::PagesView(CrawlModel& model, QWidget* parent)
    : QWidget(parent), model_(model), reloads_(model, this, "pages"), more_(model, this, "pages-more")
{
    auto* root = Boxes::column(this, 0);

    auto* leading = screenTitle(QStringLiteral("Pages"), &size_, 19, 12);
    auto* trailing = new QWidget;
    auto* controls = Boxes::row(trailing, 10);
    search_ = new SearchField(QStringLiteral("Filter by URL or title"), 240, trailing);
    connect(search_, &SearchField::textChanged, this,
            [this](const QString& typed) { edit([&](PagesViewState& v) { v.search = typed.toStdString(); }); });
    controls->addWidget(search_);
    controls->addWidget(new DetailToggle(model_, trailing));
    export_ = new StudioButton(QStringLiteral("Export CSV"), StudioButton::Kind::normal, false, trailing);
    export_->setIcon(Icon::Name::export_, 15);
    // The sheet may limit the pages export to this view, in its order, up to 500 rows a window.
    connect(export_, &QAbstractButton::clicked, this, [this] {
        // Starts from offset 0 whatever has been loaded, so the export does not depend on how far
        // the user has paged.
        PageQuery query = view_.query(0);
        query.limit = 500;
        ExportSheet::present(window(), model_, ExportFormat::pages, std::move(query),
                             QString::fromStdString(view_.viewDescription()));
    });
    controls->addWidget(export_);
    root->addWidget(new ScreenBar(leading, trailing, this));

    auto* body = new Surface(this);
    auto* bodyRow = Boxes::row(body, 14, {inset, 0, inset, inset});
    root->addWidget(body, 1);
    auto* card = new RoundedPanel(body, 16);
    auto* cardColumn = Boxes::column(card, 0, {1, 1, 1, 1});
    bar_ = new PagesFilterBar(card);
    connect(bar_, &PagesFilterBar::tabChosen, this,
            [this](const QString& tab) { edit([&](PagesViewState& v) { v.tab = tab.toStdString(); }); });
    connect(bar_, &PagesFilterBar::classToggled, this,
            [this](int statusClass) { edit([&](PagesViewState& v) { v.toggleClass(statusClass); }); });
    connect(bar_, &PagesFilterBar::hasIssuesToggled, this,
            [this] { edit([](PagesViewState& v) { v.hasIssues = !v.hasIssues; }); });
    connect(bar_, &PagesFilterBar::chipRemoved, this,
            [this](const PagesFilterChip& chip) { edit([&](PagesViewState& v) { v.remove(chip); }); });
    cardColumn->addWidget(bar_);
    cardColumn->addWidget(new Hairline(Qt::Horizontal, 1, card));
    strip_ = new FilterStrip(model_.defaults(), card);
    connect(strip_, &FilterStrip::filterChanged, this,
            [this](const PageFilter& filter) { edit([&](PagesViewState& v) { v.advancedFilter = filter; }); });
    cardColumn->addWidget(strip_);
    cardColumn->addWidget(new Hairline(Qt::Horizontal, 1, card));

    auto* areaHolder = new QWidget(card);
    // Holds the table, the loading panel and the empty panel, of which one shows at a time.
    // refresh() picks it through area().
    area_ = new QStackedLayout(areaHolder);
    rows_ = new PageRowsModel(loads_.rows(), this);
    table_ = new QTableView(areaHolder);
    table_->setModel(rows_);
    setUpPaintedTable(*table_, *rows_);
    columnSharing_ = new ColumnSharing(*table_);
    table_->horizontalHeader()->setSectionsClickable(true);
    table_->horizontalHeader()->setSortIndicatorShown(true);
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, &PagesView::clickHeader);
    connect(table_, &QWidget::customContextMenuRequested, this, &PagesView::showMenu);
    connect(table_, &QAbstractItemView::activated, this, [this](const QModelIndex& index) { openInspector(index.row()); });
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        // refreshSelection() moves the current row itself, which fires this signal again. Without
        // the guard that would come back as a user's choice and call select() in a loop.
        if (selecting_) return;
        if (const PageRow* page = rows_->at(current.row())) select(page->url);
    });
    // Stays on the table for good. refresh() lowers its opacity during a reload and raises it
    // again afterwards.
    dim_ = new QGraphicsOpacityEffect(table_);
    dim_->setOpacity(1);
    table_->setGraphicsEffect(dim_);
    area_->addWidget(table_);

    loading_ = new QWidget(areaHolder);
    auto* loadingColumn = Boxes::column(loading_, 10);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(new Spinner(20, loading_), 0, Qt::AlignHCenter);
    loadingLine_ = new StyledText(12.5, Studio::ink2, loading_);
    loadingColumn->addWidget(loadingLine_, 0, Qt::AlignHCenter);
    loadingColumn->addStretch(1);
    area_->addWidget(loading_);

    empty_ = new QWidget(areaHolder);
    auto* emptyColumn = Boxes::column(empty_, 10, {24, 0, 24, 0});
    emptyColumn->addStretch(1);
    auto* noResults = new IconView(Icon::Name::noResults, 34, empty_);
    noResults->setColor(Studio::ink3);
    emptyColumn->addWidget(noResults, 0, Qt::AlignHCenter);
    emptyTitle_ = new StyledText(15, Studio::ink, empty_);
    emptyTitle_->setWeight(QFont::DemiBold);
    emptyColumn->addWidget(emptyTitle_, 0, Qt::AlignHCenter);
    emptyText_ = new StyledText(12.5, Studio::ink2, empty_);
    // The explanation can run long, so it wraps within the maximum width set below.
    emptyText_->setWrapping(true);
    emptyText_->setAlignment(Qt::AlignHCenter);
    emptyText_->setMaximumWidth(460);
    emptyColumn->addWidget(emptyText_, 0, Qt::AlignHCenter);
    auto* buttons = new QWidget(empty_);
    auto* buttonRow = Boxes::row(buttons, 8);
    clearSearch_ = new StudioButton(QStringLiteral("Clear search"), StudioButton::Kind::normal, false, buttons);
    connect(clearSearch_, &QAbstractButton::clicked, this, [this] { edit([](PagesViewState& v) { v.search.clear(); }); });
    clearFilters_ = new StudioButton(QStringLiteral("Clear filters"), StudioButton::Kind::normal, false, buttons);
    connect(clearFilters_, &QAbstractButton::clicked, this,
            [this] { edit([](PagesViewState& v) { v.clearFilters(); }); });
    buttonRow->addWidget(clearSearch_);
    buttonRow->addWidget(clearFilters_);
    emptyColumn->addWidget(buttons, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    area_->addWidget(empty_);
    cardColumn->addWidget(areaHolder, 1);

    cardColumn->addWidget(new Hairline(Qt::Horizontal, 1, card));
    auto* footer = new QWidget(card);
    footer->setFixedHeight(30);
    auto* footerRow = Boxes::row(footer, 10, {14, 0, 14, 0});
    count_ = new StyledText(11, Studio::ink3, footer);
    count_->setMono(true);
    footerRow->addWidget(count_, 0, Qt::AlignVCenter);
    loadMore_ = new TextLink(QStringLiteral("Load more"), std::nullopt, 11.5, footer);
    connect(loadMore_, &QAbstractButton::clicked, this, &PagesView::loadMore);
    footerRow->addWidget(loadMore_, 0, Qt::AlignVCenter);
    note_ = new StyledText(11, Studio::ink3, footer);
    note_->setMono(true);
    // Notes joined by " · ": where the footer is short, the last ones are left out whole.
    note_->setDropsParts(true);
    note_->setAlignment(Qt::AlignRight);
    footerRow->addWidget(note_, 1, Qt::AlignVCenter);
    cardColumn->addWidget(footer);
    bodyRow->addWidget(card, 1);

    quickLook_ = new QuickLook(model_, PreviewImages::shared(), body);
    bodyRow->addWidget(quickLook_);

    // Connected before the handed-over values are cleared below. If clearing the preset reports a
    // change, changed() finds no preset and does nothing.
    connect(&model_, &CrawlModel::changed, this, &PagesView::changed);

    // What other screens handed over: the issue filter first, then a preset, which wins.
    view_.handOver(model_.pagesIssueFilter(), model_.pagesPreset());
    // Each value is taken once. Left in the model, it would be applied again to the next pages
    // view that is built.
    if (model_.pagesIssueFilter()) model_.setPagesIssueFilter(std::nullopt);
    if (model_.pagesPreset()) model_.setPagesPreset(std::nullopt);
    issueTypes_ = PagesViewState::issueTypes(model_.groups());
    search_->setText(qtText(view_.search));
    // The tour's filter never replaces rules the user made.
    if (const TourDirectives& tour = model_.tourDirectives();
        tour.tourOn && tour.pagesFilter && view_.advancedFilter.rules.empty())
        view_.advancedFilter = *tour.pagesFilter;
    strip_->setFilter(view_.advancedFilter);
    refreshStripChoices();
    refreshHeader();
    refreshTable();
    // asked_ is still empty here, so this always goes on to reload().
    keyChanged();
    // reload() returns before its own refresh() when loads_ gives it nothing to ask, so the labels
    // and panels are filled here in either case.
    refresh();
}

// Does for each model field only what depends on it. Of the cases below, a new session and a
// preset can change the query, and the end of a crawl can make the loaded rows out of date; the
// others redraw without reading.
void PagesView::changed(ModelField field)
{
    switch (field) {
    case ModelField::pagesPreset:
        if (const auto preset = model_.pagesPreset()) {
            const auto taken = *preset;
            // Cleared before the edit, so the preset is not found and applied a second time by
            // anything the edit sets off.
            model_.setPagesPreset(std::nullopt);
            edit([&](PagesViewState& v) { v.apply(taken); });
        }
        break;
    case ModelField::session:
        issueTypes_ = PagesViewState::issueTypes(model_.groups());
        refreshStripChoices();
        refreshHeader();
        // The session id is part of the key, so another crawl reloads the list while the search,
        // tab and filters stay as they are.
        keyChanged();
        break;
    case ModelField::detail:
        // The detail level decides the columns, the quick look and the footer note but not the
        // query, so the rows in hand are kept.
        refreshTable();
        refresh();
        break;
    case ModelField::report:
        refreshStripChoices();
        refreshHeader();
        // The rows read while the crawl ran are of a moment before its end: its figures now come
        // from the finished crawl, and so do the rows and their counts, as many as were loaded,
        // with the table kept on the row it showed at its top.
        if (readWhileLive_ && !model_.active()) reload(Reload::keepingLoaded);
        refresh();
        break;
    // These arrive while pages are being fetched. The rows are not read again for them; only the
    // figures move, and with them whether "Load more" is offered.
    case ModelField::summary:
    case ModelField::filesFetched:
    case ModelField::htmlFetched:
        refreshHeader();
        refresh();
        break;
    default: break;
    }
}

// The one way the controls change the view. It runs the change, writes the result back to the
// widgets that show it, and lets keyChanged() decide whether the store must be read. A change that
// leaves the key alone still gets its refresh().
void PagesView::edit(const std::function<void(PagesViewState&)>& change)
{
    const PagesViewState before = view_;
    change(view_);
    if (view_.search != before.search) search_->setText(qtText(view_.search));
    // Compared with what the strip holds, not with the earlier view, so a filter that came from
    // the strip itself need not be set on it again.
    if (!(view_.advancedFilter == strip_->filter())) strip_->setFilter(view_.advancedFilter);
    if (view_.tab != before.tab) refreshTable();
    if (view_.sort != before.sort) refreshTable();
    keyChanged();
    refresh();
}

// Reloads only when the session or the query differs from what was last asked. The key is stored
// before the reload, so the same key is not asked twice, even when its first read failed.
void PagesView::keyChanged()
{
    const auto key = view_.key(model_.session() ? std::optional<std::string>(model_.session()->id) : std::nullopt);
    if (asked_ == key) return;
    asked_ = key;
    reload();
}

// Reads the list from its first row. firstWindow starts over for a new query; keepingLoaded reads
// as many rows as were loaded and holds the table in place. The request's first function works on
// copies of the session id, query and rows and does not touch the view; the second takes the
// answer and updates it.
void PagesView::reload(Reload kind)
{
    const bool canRead = model_.store() && model_.session();
    const auto ask = kind == Reload::keepingLoaded ? loads_.reloadKeeping(canRead) : loads_.reload(canRead);
    if (!ask) return;
    // Set when the read is asked for, not when it is answered. A read begun during the crawl
    // counts as live even if the crawl ends before the answer, so the finished report still sets
    // off another reload.
    readWhileLive_ = model_.active();
    const std::string session = model_.session()->id;
    const PageQuery query = view_.query(0);
    reloads_.request(
        std::to_string(ask->generation),
        [session, query, count = ask->rows,
         loaded = kind == Reload::keepingLoaded ? loads_.rows() : std::vector<PageRow>()](CrawlStore& store) {
            // Pages that arrived above the loaded rows since they were read carry those rows further
            // down: the list is read as far as the furthest of them, the row at the table's top
            // among them, then every row whole, as the finished crawl now has it.
            const auto reach =
                loaded.empty()
                    ? count
                    : std::max<std::int64_t>(
                          count,
                          static_cast<std::int64_t>(readRowsAgain(store, session, query, loaded, count).rows.size()));
            // For example, with 200 rows loaded and the furthest of them now at place 230, reach
            // is 230 and two windows are read, 200 and 30. Without loaded rows, reach is simply
            // the count asked for.
            return readFirstRows(store, session, query, reach);
        },
        [this, kind, generation = ask->generation](Outcome<Reloaded> outcome) {
            // Failures inside readFirstRows and failures of the request itself meet in
            // read.failure, so the steps below handle them alike.
            Reloaded read = outcome.ok() ? std::move(outcome.value()) : Reloaded{};
            if (!outcome.ok()) read.failure = outcome.error();
            // Must come before firstPage(), which replaces the rows the top row is looked up in.
            const auto anchor = kind == Reload::keepingLoaded ? topRow() : std::nullopt;
            if (read.rows) loads_.firstPage(generation, std::move(*read.rows), read.total);
            for (const auto& [statusClass, count] : read.counts)
                loads_.chipCount(generation, statusClass, count);
            // An older answer is still handed to loads_ under its own generation, but the table,
            // selection and quick look are left to the newer one.
            const bool newest = generation == loads_.generation();
            if (const auto failure = loads_.reloadEnded(generation, read.failure)) model_.setError(*failure);
            if (!newest) return;
            rows_->reset();
            // After a reset Qt puts the layout off until later. keepAtTop() measures row positions
            // at once and would otherwise work with stale ones.
            if (anchor) table_->doItemsLayout();
            refreshSelection();
            // After the selection, which would scroll to its row.
            keepAtTop(anchor);
            // The selected row may be the same page with other issues now (the crawl's end, its
            // closing rules): the quick look reads them with the rows.
            quickLook_->readAgain();
            refresh();
        });
    // Shows the waiting state straight away: dimmed rows if there are some, the loading panel if
    // there are none.
    refresh();
}

// Appends the next window, or reads the whole list again when rows may have moved. An offset is
// only good for a list that stands still: if 10 pages arrive above 200 loaded rows, offset 200
// would return the last 10 loaded rows a second time.
void PagesView::loadMore()
{
    if (rowsMove()) {
        readAgain();
        return;
    }
    const auto ask = loads_.loadMore(model_.store() && model_.session());
    if (!ask) return;
    const std::string session = model_.session()->id;
    const PageQuery query = view_.query(ask->offset);
    more_.request(
        std::to_string(ask->generation) + ":" + std::to_string(ask->offset),
        [session, query](CrawlStore& store) { return readWindow(store, session, query); },
        [this, generation = ask->generation](const Outcome<Window>& outcome) {
            // Taken before moreRows() lengthens the list, so the table model learns where the new
            // rows start.
            const std::size_t before = loads_.rows().size();
            // A failed page is not reported; "Load more" stays.
            std::optional<std::vector<PageRow>> rows;
            if (outcome.ok()) rows = outcome.value().rows;
            // Called even without rows, so that loads_ learns the request has ended. When it
            // returns false the table is not told of new rows.
            if (!loads_.moreRows(generation, std::move(rows))) return;
            rows_->appended(before);
            refresh();
        });
    refresh();
}

bool PagesView::rowsMove() const
{
    // Rows read while the crawl ran stay of that moment until the reload at its end.
    return model_.active() || readWhileLive_;
}

// Replaces the loaded rows with a longer reading from the first row, instead of appending to them.
// It shares more_ with loadMore(). If the read fails, the rows in hand stay and only the labels
// are refreshed.
void PagesView::readAgain()
{
    const auto ask = loads_.loadAgain(model_.store() && model_.session(), shownTotal());
    if (!ask) return;
    const std::string session = model_.session()->id;
    const PageQuery query = view_.query(0);
    more_.request(
        std::to_string(ask->generation) + ":again:" + std::to_string(ask->rows),
        [session, query, count = ask->rows, loaded = loads_.rows()](CrawlStore& store) {
            auto read = readRowsAgain(store, session, query, loaded, count);
            return std::pair(std::move(read.rows), read.total);
        },
        [this, generation = ask->generation](Outcome<std::pair<std::vector<PageRow>, std::int64_t>> outcome) {
            std::optional<std::pair<std::vector<PageRow>, std::int64_t>> read;
            if (outcome.ok()) read = std::move(outcome.value());
            const bool replaced = read.has_value();
            // Taken before rowsAgain() swaps the rows, while the table's rows and loads_ still
            // agree.
            const auto anchor = topRow();
            if (!loads_.rowsAgain(generation, std::move(read))) return;
            if (replaced) {
                // Read as the crawl ran: a resumed crawl's too, whose rows its end reads again.
                readWhileLive_ = true;
                rows_->reset();
                table_->doItemsLayout();
                // Selecting can scroll the table to the selected row, so the scroll position is
                // restored after it, not before.
                refreshSelection();
                keepAtTop(anchor);
            }
            refresh();
        });
    refresh();
}

// Remembers a row by its URL, since its index may change with the next read. rowAt(0) is the row
// crossing the top edge of the viewport, and its position is negative when partly scrolled away: a
// row with 12 pixels hidden gives -12.
std::optional<PagesView::Anchor> PagesView::topRow() const
{
    const int row = table_->rowAt(0);
    const PageRow* page = rows_->at(row);
    if (!page) return std::nullopt;
    return Anchor{page->url, table_->rowViewportPosition(row)};
}

// Scrolls so that the anchored row stands where it stood. If the bar is at 0, the row now lies at
// 890 and its old place was -10, the bar goes to 0 + 890 + 10 = 900, which puts the row back at
// -10. It counts on the scroll bar running in pixels. A URL no longer among the rows leaves the
// table where it is.
void PagesView::keepAtTop(const std::optional<Anchor>& anchor)
{
    if (!anchor) return;
    const auto at = loads_.position(anchor->url);
    if (!at) return;
    auto* bar = table_->verticalScrollBar();
    bar->setValue(bar->value() + table_->rowViewportPosition(static_cast<int>(*at)) - anchor->top);
}

// Without a URL it does nothing; it does not clear the selection. A choice close enough to the end
// of the loaded rows, as wantsMore() judges it, also loads more, so moving down the list carries
// on past a window.
void PagesView::select(const std::optional<std::string>& url)
{
    if (!url) return;
    loads_.select(url);
    refreshSelection();
    if (const auto at = loads_.position(*url); at && PagesViewState::wantsMore(*at, loads_.rows().size())) loadMore();
}

// Carries the selection from loads_ to the table and the quick look, never the other way. A
// selected URL that is not among the loaded rows loses its highlight but stays selected in loads_.
void PagesView::refreshSelection()
{
    const auto& selection = loads_.selection();
    const auto at = selection ? loads_.position(*selection) : std::nullopt;
    selecting_ = true;
    if (at) {
        const QModelIndex index = rows_->index(static_cast<int>(*at), 0);
        // Compares rows only, so the column the user clicked stays current and the table does not
        // scroll for a row that is already current.
        if (table_->currentIndex().row() != index.row()) table_->setCurrentIndex(index);
    } else {
        table_->clearSelection();
    }
    selecting_ = false;
    const PageRow* page = loads_.selectedRow();
    quickLook_->show(page ? std::optional<PageRow>(*page) : std::nullopt);
}

// The files list has one column set at both detail levels; only the page tabs tell basic from
// advanced.
PageColumnSet PagesView::tableKind() const
{
    if (view_.listsFiles()) return PageColumnSet::files;
    return model_.detail() == Detail::advanced ? PageColumnSet::advanced : PageColumnSet::basic;
}

// Gives the model its columns first, then shares out the widths and marks the sorted column, since
// both refer to sections of the new set.
void PagesView::refreshTable()
{
    rows_->setTable(tableKind());
    auto* header = table_->horizontalHeader();
    const auto& columns = pageColumns(tableKind());
    std::vector<ColumnWidths::Column> widths;
    for (const PageColumn& column : columns)
        widths.push_back({column.width, column.minimum, column.ideal});
    columnSharing_->setColumns(std::move(widths));
    // The sort may be on a value that this column set does not show. Section -1 then takes the
    // indicator off the header.
    if (const auto sorted = sortedColumn(tableKind(), view_.sort))
        header->setSortIndicator(*sorted, view_.sortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
    else
        header->setSortIndicator(-1, Qt::AscendingOrder);
    quickLook_->setVisible(model_.detail() == Detail::basic);
    refreshSelection();
}

// Only changes the view's sort; the order itself comes from the store through the reload. On an
// unsorted list, clicks on one column give forward, reversed, forward again, and a click on
// another column starts with forward.
void PagesView::clickHeader(int column)
{
    if (column < 0 || column >= rows_->columnCount()) return;
    const PageSortValue value = rows_->column(column).value;
    // A second click on the sorted column turns its order round.
    const bool forward = !(view_.sort && view_.sort->value == value && view_.sort->forward);
    edit([&](PagesViewState& v) { v.sort = PageSort{value, forward}; });
}

// Schema types come from the report and are empty until there is one. Custom rules come from the
// session's settings, and those that are not valid are not offered.
void PagesView::refreshStripChoices()
{
    std::vector<std::string> schemaTypes;
    if (model_.report())
        for (const auto& bucket : model_.report()->schemaTypes)
            schemaTypes.push_back(bucket.label);
    std::vector<CustomRule> customRules;
    if (model_.session())
        for (const auto& rule : model_.session()->settings.customRules)
            if (rule.isValid()) customRules.push_back(rule);
    strip_->setChoices(issueTypes_, std::move(schemaTypes), std::move(customRules));
}

void PagesView::refreshHeader()
{
    const auto& report = model_.report();
    // Also true without a report when no crawl runs, which keeps the lines below from reading
    // through an empty one.
    const bool live = model_.active() || !report;
    // The crawl's HTML pages, as the sidebar beside it counts them, and its files, from the same
    // read of the store while the crawl runs.
    const std::int64_t html = live ? model_.htmlPages() : report->htmlPages;
    const std::int64_t files = live ? model_.filesFetched() : report->files;
    size_->setText(qtText(PagesScreenText::crawlSize(html, files, groupingLocale())));
}

bool PagesView::countsLive() const
{
    return model_.active();
}

std::int64_t PagesView::shownTotal() const
{
    // While the crawl runs, an unfiltered tab counts what the store last counted with the header
    // and the sidebar; the rows read before stay as they were until they are read again.
    const bool wholeTab = !view_.isFiltered() && (view_.tab == "HTML" || view_.listsFiles());
    if (countsLive() && wholeTab) return view_.listsFiles() ? model_.filesFetched() : model_.htmlFetched();
    // A filtered view, or another tab, has no live figure, so it keeps the total from the time its
    // rows were read.
    return loads_.total();
}

// Sets every label, chip and panel from the view, loads_ and the model, without reading the store
// or changing the view.
void PagesView::refresh()
{
    const auto locale = groupingLocale();
    bar_->show(view_, countsLive() ? PagesScreenText::classCounts(model_.htmlStatusCounts()) : loads_.counts(),
               loads_.loading());
    strip_->setMatching(loads_.total());
    export_->setTitle(qtText(PagesScreenText::exportTitle(view_, loads_.total(), locale)));
    const auto loaded = static_cast<std::int64_t>(loads_.rows().size());
    // Used for both the footer and "Load more". With all 200 rows loaded and a running crawl that
    // has now counted 260 pages, the link comes back although the last read found nothing further.
    const auto total = shownTotal();
    count_->setText(qtText(PagesScreenText::footerCount(view_, total, loaded, locale)));
    loadMore_->setVisible(loaded < total);
    note_->setText(qtText(PagesScreenText::footerNote(model_.detail() == Detail::advanced)));
    loadingLine_->setText(qtText(PagesScreenText::loadingLine(view_)));
    emptyTitle_->setText(qtText(PagesScreenText::emptyTitle(view_)));
    emptyText_->setText(qtText(PagesScreenText::emptyExplanation(view_)));
    clearSearch_->setVisible(!view_.search.empty());
    clearFilters_->setVisible(view_.hasFilters());
    // Only a reload dims the rows, because they may belong to the earlier query. Loading more
    // leaves them at full strength, as they stay valid.
    dim_->setOpacity(loads_.reloading() && !loads_.rows().empty() ? 0.45 : 1.0);
    switch (area()) {
    case Area::table: area_->setCurrentWidget(table_); break;
    case Area::loading: area_->setCurrentWidget(loading_); break;
    case Area::empty: area_->setCurrentWidget(empty_); break;
    }
}

// Rows in hand win over everything, so the table stays up during a reload. The empty panel needs
// both no rows and no read under way; otherwise it would flash up before the first answer.
PagesView::Area PagesView::area() const
{
    if (!loads_.rows().empty()) return Area::table;
    return loads_.loading() || loads_.reloading() ? Area::loading : Area::empty;
}

// Gives the caller a menu to own, or null where there is no such row. On the files tab the
// inspector and speed check are disabled, and the speed check also waits until the crawl has
// ended.
std::unique_ptr<QMenu> PagesView::rowMenu(int row)
{
    const PageRow* page = rows_->at(row);
    if (!page) return nullptr;
    auto menu = std::make_unique<QMenu>();
    // A copy, because the row may be replaced by a reload while the menu is open; each action then
    // still acts on the address that was clicked.
    const std::string url = page->url;
    const bool pages = !view_.listsFiles();
    QAction* inspect = menu->addAction(QStringLiteral("Open in Page Inspector"));
    inspect->setEnabled(pages);
    connect(inspect, &QAction::triggered, this, [this, url] { model_.setRoute(Route::inspector(url)); });
    QAction* links = menu->addAction(QStringLiteral("Inbound and Outbound Links\u2026"));
    connect(links, &QAction::triggered, this, [this, url] { model_.setLinksPage(url); });
    QAction* speed = menu->addAction(QStringLiteral("Check Page Speed"));
    speed->setEnabled(pages && !model_.active());
    connect(speed, &QAction::triggered, this, [this, url] { model_.checkSpeed(url); });
    menu->addSeparator();
    QAction* copy = menu->addAction(QStringLiteral("Copy URL"));
    connect(copy, &QAction::triggered, this, [url] { QGuiApplication::clipboard()->setText(QString::fromStdString(url)); });
    return menu;
}

// The position is in the viewport's coordinates, for indexAt() as well as for the mapping to the
// screen. exec() returns once the menu has closed, and only then is the menu destroyed.
void PagesView::showMenu(const QPoint& position)
{
    const QModelIndex index = table_->indexAt(position);
    if (!index.isValid()) return;
    auto menu = rowMenu(index.row());
    if (menu) menu->exec(table_->viewport()->mapToGlobal(position));
}

// Keeps the rule of the row menu for double clicks and the Enter key: files have no inspector
// page.
void PagesView::openInspector(int row)
{
    const PageRow* page = rows_->at(row);
    if (!page || view_.listsFiles()) return;
    model_.setRoute(Route::inspector(page->url));
}

QString PagesView::crawlSize() const
{
    return size_->text();
}

QString PagesView::footerCount() const
{
    return count_->text();
}

// Asks whether the link would show if this view were shown, so the answer holds even while the
// view itself is hidden.
bool PagesView::offersLoadMore() const
{
    return loadMore_->isVisibleTo(const_cast<PagesView*>(this));
}

QString PagesView::emptyTitle() const
{
    return emptyTitle_->text();
}

QString PagesView::emptyText() const
{
    return emptyText_->text();
}

double PagesView::tableOpacity() const
{
    return dim_->opacity();
}

} // namespace talvix
