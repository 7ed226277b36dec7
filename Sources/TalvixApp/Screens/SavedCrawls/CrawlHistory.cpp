/*
 * Shows the saved crawls in a table, or a line of text when there are none, with a footer to open,
 * delete or close. Rows are tied to crawls by the id they carry under Qt::UserRole, so selections
 * travel as sets of ids and are looked up in the model's sessions before a crawl is opened or
 * deleted. The model does that work, and its changed signal brings new rows, summary and button
 * states back here. Page counts arrive separately, from a request to the store.
 */
#include "TalvixApp/Screens/SavedCrawls/CrawlHistory.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QShortcut>
#include <QStackedLayout>
#include <QTableView>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Baseline.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Hairline.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/UserFormats.h"
#include "TalvixApp/Screens/SavedCrawls/SavedCrawlsTable.h"
#include "TalvixApp/Studio/ConfirmationDialog.h"
#include "TalvixApp/Studio/DeleteConfirmation.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Surface.h"
#include "TalvixCore/Screens/History/SavedCrawls.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

CrawlHistory::CrawlHistory(CrawlModel& model, QWidget* parent)
    : QWidget(parent), model_(model), counts_(model, this, "savedCrawls", ScreenLoad::Scope::anyCrawl)
{
    auto* background = new Surface(this);
    background->setFill(Studio::bg);
    Boxes::column(this, 0)->addWidget(background);
    auto* column = Boxes::column(background, 0);

    auto* header = new QWidget(background);
    auto* headerRow = Boxes::row(header, 10, {20, 16, 20, 16});
    auto* title = new StyledText(20, Studio::ink, header);
    title->setWeight(QFont::DemiBold);
    title->setText(QStringLiteral("Saved crawls"));
    summary_ = new StyledText(12, Studio::ink2, header);
    summary_->setMono(true);
    headerRow->addWidget(title, 0, Qt::AlignBottom);
    headerRow->addWidget(onBaselineOf(20, summary_, 12, header), 0, Qt::AlignBottom);
    headerRow->addStretch(1);
    column->addWidget(header);
    column->addWidget(new Hairline(Qt::Horizontal, 1, background));

    // The table sits inset in its area.
    auto* area = new QWidget(background);
    auto* inset = Boxes::column(area, 0, {12, 8, 12, 0});
    auto* stack = new QWidget(area);
    inset->addWidget(stack);
    area_ = new QStackedLayout(stack);
    rows_ = new SavedCrawlsTable(this);
    table_ = new QTableView(stack);
    // setModel gives the view a new selection model, so the connections to selectionModel()
    // further down must come after it.
    table_->setModel(rows_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setShowGrid(false);
    table_->setAlternatingRowColors(false);
    table_->setSortingEnabled(false);
    table_->setFrameShape(QFrame::NoFrame);
    table_->setTextElideMode(Qt::ElideMiddle);
    table_->setWordWrap(false);
    table_->setIconSize(QSize(15, 7));
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(28);
    auto* columns = table_->horizontalHeader();
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setMinimumSectionSize(70);
    // Site and start time can be dragged, page count and state are fixed, and the start URL takes
    // what is left: in a view 900 wide, 900 - (180 + 70 + 90 + 180) = 380.
    columns->setSectionResizeMode(SavedCrawlsTable::site, QHeaderView::Interactive);
    columns->setSectionResizeMode(SavedCrawlsTable::startURL, QHeaderView::Stretch);
    columns->setSectionResizeMode(SavedCrawlsTable::pages, QHeaderView::Fixed);
    columns->setSectionResizeMode(SavedCrawlsTable::state, QHeaderView::Fixed);
    columns->setSectionResizeMode(SavedCrawlsTable::started, QHeaderView::Interactive);
    columns->resizeSection(SavedCrawlsTable::site, 180);
    columns->resizeSection(SavedCrawlsTable::pages, 70);
    columns->resizeSection(SavedCrawlsTable::state, 90);
    columns->resizeSection(SavedCrawlsTable::started, 180);
    area_->addWidget(table_);
    auto* none = new QWidget(stack);
    auto* noneColumn = Boxes::column(none, 0);
    auto* noneText = new StyledText(13, Studio::ink3, none);
    noneText->setText(QStringLiteral("No saved crawls."));
    noneColumn->addWidget(noneText, 0, Qt::AlignCenter);
    emptyText_ = none;
    area_->addWidget(emptyText_);
    column->addWidget(area, 1);
    column->addWidget(new Hairline(Qt::Horizontal, 1, background));

    auto* footer = new Surface(background);
    footer->setFill(Studio::redSurface.panel);
    auto* footerRow = Boxes::row(footer, 8, {20, 12, 20, 12});
    auto* note = new StyledText(11.5, Studio::ink3, footer);
    note->setWrapping(true);
    note->setText(QString::fromStdString(SavedCrawls::footerNote()));
    footerRow->addWidget(note, 1, Qt::AlignVCenter);
    footerRow->addSpacing(12);
    delete_ = new StudioButton(QString(), StudioButton::Kind::danger, false, footer);
    open_ = new StudioButton(QStringLiteral("Open"), StudioButton::Kind::normal, false, footer);
    done_ = new StudioButton(QStringLiteral("Done"), StudioButton::Kind::primary, false, footer);
    // Return opens the selected crawl, as a double-click does; with none selected it is Done.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* confirm = new QShortcut(QKeySequence(key), this);
        // Limits the keys to focus within this sheet; the default context would catch Return
        // anywhere in the window.
        confirm->setContext(Qt::WidgetWithChildrenShortcut);
        // A crawl that has only the keyboard focus counts as not selected here, unlike for the
        // footer buttons, so Return then closes the sheet.
        connect(confirm, &QShortcut::activated, this, [this] {
            if (const auto ids = selection(); !ids.empty())
                open(ids);
            else
                close();
        });
    }
    for (StudioButton* button : {delete_, open_, done_})
        footerRow->addWidget(button, 0, Qt::AlignVCenter);
    column->addWidget(footer);

    connect(delete_, &QAbstractButton::clicked, this, [this] { askToDelete(chosenRows()); });
    connect(open_, &QAbstractButton::clicked, this, [this] { open(chosenRows()); });
    connect(done_, &QAbstractButton::clicked, this, &CrawlHistory::close);
    connect(table_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { open(selection()); });
    // A right click inside the selection acts on all of it, one outside on the clicked row alone:
    // with A and B selected, B gives A and B, while C gives just C. On empty space the set is
    // empty, so Open is disabled and askToDelete returns without asking.
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex clicked = table_->indexAt(at);
        std::set<std::string> ids;
        if (clicked.isValid()) {
            ids = selection();
            const std::string id = clicked.data(Qt::UserRole).toString().toStdString();
            if (ids.count(id) == 0) ids = {id};
        }
        QMenu* menu = rowMenu(ids);
        // The sheet is the menu's parent, so without this each right click would leave another
        // menu alive until the sheet goes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // A scroll area reports this position in viewport coordinates, hence the mapping from the
        // viewport and not from the table.
        menu->popup(table_->viewport()->mapToGlobal(at));
    });
    connect(&model_, &CrawlModel::changed, this, &CrawlHistory::changed);

    rows_->setSessions(model_.sessions());
    rows_->setUnrebuilt(model_.unrebuilt());
    // Both signals are needed: moving the focus with nothing selected changes chosenRows without
    // touching the selection.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CrawlHistory::refreshButtons);
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, &CrawlHistory::refreshButtons);
    refreshRows();
    refreshSummary();

    // The page counts are read once per presentation; until they come every row shows 0.
    const bool asked = counts_.request(
        "counts", [](CrawlStore& store) { return store.htmlPageCounts(); },
        [this](Outcome<std::map<std::string, std::int64_t>> outcome) {
            // A failed read becomes an empty map. The database size is asked for afterwards in
            // either case.
            rows_->setCounts(outcome.ok() ? std::move(outcome.value()) : std::map<std::string, std::int64_t>());
            model_.refreshDatabaseSize();
        });
    // When the request is not taken, the callback that would ask for the size is not relied on,
    // and it is asked for here.
    if (!asked) model_.refreshDatabaseSize();
}

void CrawlHistory::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (window() != this) window()->setFixedSize(sheetSize);
}

// selectedRows lists a row only when all its columns are selected, which the view's row selection
// and the full ranges in select() both provide.
std::set<std::string> CrawlHistory::selection() const
{
    std::set<std::string> ids;
    for (const QModelIndex& row : table_->selectionModel()->selectedRows())
        ids.insert(row.data(Qt::UserRole).toString().toStdString());
    return ids;
}

// Gives the ids that the footer's Open and Delete act on. The focused row counts only while
// nothing is selected: with A selected and the focus on B, the answer is A.
std::set<std::string> CrawlHistory::chosenRows() const
{
    auto ids = selection();
    // A row reached with the keyboard has the focus without being selected.
    if (const QModelIndex focused = table_->currentIndex(); ids.empty() && focused.isValid())
        ids.insert(rows_->index(focused.row(), 0).data(Qt::UserRole).toString().toStdString());
    return ids;
}

// Replaces the whole selection; ids without a row are passed over, and an empty set clears it. The
// buttons are refreshed directly because selecting the same rows again may send no signal.
void CrawlHistory::select(const std::set<std::string>& ids)
{
    QItemSelection chosen;
    for (int row = 0; row < rows_->rowCount(); ++row) {
        const QModelIndex first = rows_->index(row, 0);
        if (ids.count(first.data(Qt::UserRole).toString().toStdString()) > 0)
            chosen.select(first, rows_->index(row, SavedCrawlsTable::columns - 1));
    }
    table_->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
    refreshButtons();
}

// Nothing happens, and the sheet stays, when the lookup finds no session. Given several, the first
// one in the list it returns is opened.
void CrawlHistory::open(const std::set<std::string>& ids)
{
    const auto chosen = SavedCrawls::chosen(model_.sessions(), ids);
    if (chosen.empty()) return;
    const CrawlSession first = chosen.front();
    close();
    model_.open(first);
}

// Opens the dialog and returns at once; the deletion happens in the finished handler, once the
// user has accepted.
void CrawlHistory::askToDelete(const std::set<std::string>& ids)
{
    pending_ = SavedCrawls::chosen(model_.sessions(), ids);
    if (pending_.empty() || confirmation_) return;
    confirmation_ = new ConfirmationDialog(DeleteConfirmation::crawlsTitle(pending_, userDates(), QLocale()),
                                           QString::fromStdString(SavedCrawls::confirmationMessage()),
                                           DeleteConfirmation::crawlsButton(pending_.size(), QLocale()), this);
    connect(confirmation_, &QDialog::finished, this, [this](int result) {
        // Uses deleteLater because the dialog is still sending the signal that runs this handler.
        confirmation_->deleteLater();
        confirmation_ = nullptr;
        // Taking the list out leaves pending_ empty whether the answer is yes or no.
        const auto pending = std::exchange(pending_, {});
        if (result != QDialog::Accepted) return;
        model_.deleteSessions(pending);
        // Selected crawls that were not deleted stay selected: with A and B selected, deleting C
        // from its menu leaves both.
        auto kept = selection();
        for (const auto& session : pending)
            kept.erase(session.id);
        select(kept);
    });
    confirmation_->open();
}

// The actions hold their own copy of the ids, so they act on the rows the menu was opened for even
// if the selection has changed since.
QMenu* CrawlHistory::rowMenu(const std::set<std::string>& ids)
{
    auto* menu = new QMenu(this);
    QAction* openAction = menu->addAction(QStringLiteral("Open"));
    openAction->setEnabled(ids.size() == 1);
    connect(openAction, &QAction::triggered, this, [this, ids] { open(ids); });
    QAction* deleteAction =
        menu->addAction(QString::fromStdString(SavedCrawls::menuDeleteLabel(ids.size(), userNumbers())));
    connect(deleteAction, &QAction::triggered, this, [this, ids] { askToDelete(ids); });
    return menu;
}

QString CrawlHistory::summaryText() const
{
    return summary_->text();
}

bool CrawlHistory::showsEmptyText() const
{
    return area_->currentWidget() == emptyText_;
}

void CrawlHistory::changed(ModelField field)
{
    switch (field) {
    case ModelField::sessions: {
        // The selection keeps only the crawls still listed.
        const auto kept = selection();
        // The ids are read before this call because select() has to find their rows again in the
        // new list.
        rows_->setSessions(model_.sessions());
        select(kept);
        refreshRows();
        refreshSummary();
        break;
    }
    case ModelField::databaseSize:
        refreshSummary();
        break;
    case ModelField::figureRebuild:
        rows_->setUnrebuilt(model_.unrebuilt());
        break;
    // The open crawl's id is part of the test that enables Delete, so the buttons are checked
    // again.
    case ModelField::session:
        refreshButtons();
        break;
    default:
        break;
    }
}

void CrawlHistory::refreshSummary()
{
    summary_->setText(QString::fromStdString(
        SavedCrawls::summaryLine(model_.sessions().size(), model_.databaseSize(), userNumbers())));
}

void CrawlHistory::refreshRows()
{
    area_->setCurrentWidget(model_.sessions().empty() ? emptyText_ : static_cast<QWidget*>(table_));
    refreshButtons();
}

// Delete needs at least one crawl and a set that SavedCrawls::blocked does not reject; Open needs
// exactly one. Both go by chosenRows, so a row that only has the focus enables them too.
void CrawlHistory::refreshButtons()
{
    const auto ids = chosenRows();
    const auto openID = model_.session() ? std::optional<std::string>(model_.session()->id) : std::nullopt;
    delete_->setTitle(QString::fromStdString(SavedCrawls::footerDeleteLabel(ids.size(), userNumbers())));
    delete_->setEnabled(!ids.empty() && !SavedCrawls::blocked(ids, model_.active(), openID));
    open_->setEnabled(ids.size() == 1);
}

// Hides QWidget::close. It only clears the model's flag and leaves taking the sheet away to
// whatever watches that flag.
void CrawlHistory::close()
{
    model_.setShowingHistory(false);
}

} // namespace talvix
