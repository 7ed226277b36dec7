/*
 * Asks for the open crawl's outbound report and lays it out as cards, a domains table and a detail
 * pane. applyReport stores the report, chooses the first domain if none is selected, rebuilds the
 * content and then asks for that domain's links. After that selection_ ties the parts together: a
 * new table row goes through select, which redraws the pane and asks for links, and their arrival
 * redraws it again. The content widgets are made anew for each report, while the two row models
 * live as long as the view.
 */
#include "TalvixApp/Screens/Outbound/OutboundView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QSet>
#include <QStackedLayout>
#include <QTableView>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/Route.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/BrowserLaunch.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Donut.h"
#include "TalvixApp/Screens/Common/EmptyStatePanel.h"
#include "TalvixApp/Screens/Common/Hairline.h"
#include "TalvixApp/Screens/Common/RoundedPanel.h"
#include "TalvixApp/Screens/Common/SavePlace.h"
#include "TalvixApp/Screens/Common/ScreenTitle.h"
#include "TalvixApp/Screens/Common/SearchField.h"
#include "TalvixApp/Screens/Common/Spinner.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Screens/Inspector/InspectorParts.h"
#include "TalvixApp/Screens/Inspector/PlainButtons.h"
#include "TalvixApp/Screens/Outbound/DomainRows.h"
#include "TalvixApp/Screens/Outbound/OutboundLinkRows.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/Drill.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/IconButton.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Meter.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/ScreenBar.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Surface.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Screens/Outbound/OutboundFigures.h"

namespace talvix {

namespace {

constexpr int inset = 16;
constexpr int gap = 14;

// The domains table's cells, with the followed share drawn as a meter.
class DomainDelegate : public PaintedCellDelegate {
public:
    DomainDelegate(const PaintedRows& rows, QObject* parent) : PaintedCellDelegate(rows, parent) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class paints the cell first, and the bar goes on top. DomainRows leaves this
        // column's text empty, so the two don't collide.
        PaintedCellDelegate::paint(painter, option, index);
        if (index.column() != DomainRows::followed) return;
        const Meter meter{index.data(Qt::UserRole).toDouble(), Studio::ruby, Studio::track, 0};
        // Centres a bar 5 high in the row, inset on both sides: the column's 70 pixels leave 70 -
        // 2 * 16 = 38 for the meter.
        const QRectF bar(option.rect.left() + inset, option.rect.center().y() - 2.5, option.rect.width() - 2 * inset, 5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        meter.paint(*painter, bar, Theme::appearanceOf(qobject_cast<const QWidget*>(option.widget)));
        painter->restore();
    }
};

} // namespace

OutboundView::OutboundView(CrawlModel& model, QWidget* parent)
    : QWidget(parent), model_(model), load_(model, this, "outbound"), links_(model, this, "outboundLinks")
{
    auto* root = Boxes::column(this, 0);
    auto* leading = screenTitle(QStringLiteral("Outbound links"), &count_);
    auto* trailing = new QWidget;
    auto* tools = Boxes::row(trailing, 10);
    search_ = new SearchField(QStringLiteral("Filter domains"), 200, trailing);
    connect(search_, &SearchField::textChanged, this, &OutboundView::setSearch);
    tools->addWidget(search_);
    auto* exporter = new StudioButton(QStringLiteral("Export"), StudioButton::Kind::normal, false, trailing);
    exporter->setIcon(Icon::Name::export_, 15);
    auto* menu = new QMenu(exporter);
    menu->addAction(QStringLiteral("Domains (CSV)\u2026"), this, [this] { exportFile(true); });
    menu->addAction(QStringLiteral("Every outbound link (CSV)\u2026"), this, [this] { exportFile(false); });
    // Opens the menu just below the button's lower left corner. popup returns at once, without
    // waiting for a choice.
    connect(exporter, &QAbstractButton::clicked, this,
            [exporter, menu] { menu->popup(exporter->mapToGlobal(QPoint(0, exporter->height()))); });
    tools->addWidget(exporter);
    root->addWidget(new ScreenBar(leading, trailing, this));

    auto* body = new QWidget(this);
    // A stacked layout shows the first widget added to it, so the spinner is what appears until
    // applyReport switches.
    states_ = new QStackedLayout(body);
    root->addWidget(body, 1);
    loading_ = Spinner::centred(body);
    states_->addWidget(loading_);
    empty_ = new EmptyStatePanel(Icon::Name::outbound, QStringLiteral("No outbound links"),
                                 QStringLiteral("No page in this crawl links to another domain."), body);
    states_->addWidget(empty_);
    // Children of the view, not of the content, so the filter, the sort and the links survive a
    // rebuild of the widgets.
    domainRows_ = new DomainRows(this);
    linkRows_ = new OutboundLinkRows(this);

    connect(&model_, &CrawlModel::changed, this, &OutboundView::changed);
    // A crawl may be open already, in which case no change signal would announce it.
    load();
}

// Worked out from the report on each call, so there is no separate flag to keep in step. Before
// the first report arrives the state is loading.
OutboundView::State OutboundView::state() const
{
    if (!report_) return State::loading;
    return report_->totalLinks == 0 ? State::empty : State::content;
}

const std::vector<OutboundReport::Link>& OutboundView::links() const
{
    return linkRows_->links();
}

QString OutboundView::countLine() const
{
    return count_->text();
}

void OutboundView::changed(ModelField field)
{
    if (field == ModelField::session) load();
}

void OutboundView::load()
{
    if (!model_.session()) return;
    const std::string id = model_.session()->id;
    // The session can be announced as changed while the crawl stays the same; an id already asked
    // for isn't read again.
    if (load_.asked(id)) return;
    load_.request(
        id, [id](CrawlStore& store) { return std::make_shared<OutboundReport>(CrawlReports(store).outbound(id, 5000)); },
        [this](Outcome<std::shared_ptr<OutboundReport>>&& outcome) {
            if (!outcome.ok()) {
                model_.setError(outcome.error());
                return;
            }
            applyReport(std::move(*outcome.value()));
        });
}

void OutboundView::applyReport(OutboundReport report)
{
    report_ = std::move(report);
    count_->setText(qtText(OutboundFigures::countLine(*report_, groupingLocale())));
    // Has to come before buildContent, which selects this domain's row. An earlier choice is kept,
    // and if the new report doesn't list it the pane shows "Select a domain".
    if (!selection_ && !report_->domains.empty()) selection_ = report_->domains.front().host;
    // Creates or clears content_, so it must run before the switch below hands that pointer to the
    // stack.
    buildContent();
    switch (state()) {
    case State::loading: states_->setCurrentWidget(loading_); break;
    case State::empty: states_->setCurrentWidget(empty_); break;
    case State::content: states_->setCurrentWidget(content_); break;
    }
    // Needed although buildContent has just selected the row: the row's signal reaches select with
    // the host already in selection_, and select returns without asking for links.
    loadLinks();
}

void OutboundView::select(const std::optional<std::string>& host)
{
    // Also stops echoes. Sorting, filtering and rebuilding select the same domain's row again,
    // which leads back here through the table's signal.
    if (host == selection_) return;
    selection_ = host;
    // Puts the new domain's heading up at once; the pane is drawn again when the links arrive.
    refreshDetail();
    loadLinks();
}

void OutboundView::loadLinks()
{
    if (!model_.session() || !selection_) {
        linkRows_->setLinks({});
        refreshDetail();
        return;
    }
    // Copies of the id and host go into the reading function, so it doesn't depend on what is open
    // or selected by the time it runs.
    const std::string id = model_.session()->id;
    const std::string host = *selection_;
    const bool asked = links_.request(
        host,
        [id, host](CrawlStore& store) {
            // The limit of 500 is repeated in refreshDetail, which uses it to decide on the note
            // below the list. The two must change together.
            return std::make_shared<std::vector<OutboundReport::Link>>(CrawlReports(store).outboundLinks(id, host, 500));
        },
        [this](Outcome<std::shared_ptr<std::vector<OutboundReport::Link>>>&& outcome) {
            // A failed read empties the list without a message.
            linkRows_->setLinks(outcome.ok() ? std::move(*outcome.value()) : std::vector<OutboundReport::Link>());
            // Runs after setLinks, because the note under the list depends on the new row count.
            refreshDetail();
        });
    // When the request isn't taken up, the list is emptied, so the former domain's links don't
    // stand under the new heading.
    if (!asked) linkRows_->setLinks({});
}

void OutboundView::setSearch(const QString& text)
{
    // Serves both typing and calls from code. The comparison ends the round trip: when setText
    // leads back here through textChanged, the texts are already equal.
    if (search_->text() != text) search_->setText(text);
    domainRows_->setSearch(text.toStdString());
    // Filtering can move the selected domain to another row, so its row is looked up again by
    // host. If the filter hides it, selection_ and the detail pane stay as they are.
    if (table_ && selection_) {
        const int row = domainRows_->rowOf(*selection_);
        if (row >= 0) table_->selectRow(row);
    }
}

// Replaces all the content widgets for the current report and leaves content_ null when there is
// nothing to list. applyReport puts the result on screen; nothing here switches the stack.
void OutboundView::buildContent()
{
    if (content_) {
        // Empties the shared model before the old table goes, so neither holds on to rows of the
        // former report.
        domainRows_->setReport(nullptr);
        states_->removeWidget(content_);
        content_->deleteLater();
        // deleteLater leaves the widgets alive for a while, so the pointers are cleared at once.
        // setSearch and refreshDetail test table_ and detail_ before they use them.
        content_ = nullptr;
        table_ = nullptr;
        detail_ = nullptr;
        linkList_ = nullptr;
    }
    if (state() != State::content) return;
    const OutboundReport& report = *report_;
    const auto locale = groupingLocale();
    auto* scroll = new CardScroll(nullptr, 32, 12);
    content_ = scroll;
    // The cards line up with the title; the scroll's bleed is room for their shadows only.
    scroll->content()->setContentsMargins(0, 0, 0, 0);
    auto* column = Boxes::column(scroll->content(), gap, {inset, 0, inset, inset});

    auto* figures = new Card(scroll->content(), 16, 16);
    auto* tiles = new QWidget(figures);
    auto* tileRow = Boxes::row(tiles, Stat::tileGap);
    for (const auto& tile : OutboundFigures::tiles(report, locale)) {
        Stat stat;
        stat.label = qtText(tile.label);
        stat.value = qtText(tile.value);
        stat.note = qtText(tile.note);
        stat.size = 24;
        stat.color = tile.tone ? toneColor(*tile.tone) : Studio::ink;
        tileRow->addWidget(new StatView(stat, tiles), 1);
    }
    figures->content()->addWidget(tiles);
    column->addWidget(figures);

    auto* cards = new QWidget(scroll->content());
    auto* cardRow = Boxes::row(cards, gap);
    // OutboundFigures gives each slice a tone, not a colour; the conversion to what the donut
    // draws happens here, for both donuts.
    const auto slices = [](const std::vector<OutboundFigures::Slice>& from) {
        std::vector<Donut::Slice> made;
        for (const auto& slice : from)
            made.push_back({qtText(slice.label), slice.count, toneColor(slice.tone), {}});
        return made;
    };
    auto* attributes = new Card(cards, 14, 16);
    attributes->setTitle(QStringLiteral("Link attributes"), QStringLiteral("rel on each link"));
    attributes->content()->addWidget(
        new Donut(slices(OutboundFigures::attributeSlices(report)), QStringLiteral("links"), false, 92, true, attributes));
    attributes->content()->addStretch(1);
    cardRow->addWidget(attributes, 1);
    auto* kinds = new Card(cards, 14, 16);
    kinds->setTitle(QStringLiteral("Kinds of destination"), QStringLiteral("from well-known domains"));
    kinds->content()->addWidget(
        new Donut(slices(OutboundFigures::categorySlices(report)), QStringLiteral("links"), false, 92, true, kinds));
    kinds->content()->addStretch(1);
    cardRow->addWidget(kinds, 1);
    auto* top = new Card(cards, 14, 16);
    top->setTitle(QStringLiteral("Pages linking out most"), QStringLiteral("links \u00B7 domains"));
    for (const auto& page : OutboundFigures::topPages(report, groupingLocale())) {
        auto* line = new QWidget(top);
        line->setFixedHeight(25);
        auto* pieces = Boxes::row(line, 8, {0, 0, 0, 1});
        pieces->addWidget(InspectorParts::address(qtText(page.path), 11.5, Studio::ink, line), 1);
        pieces->addWidget(InspectorParts::text(qtText(page.figures), 11, Studio::ink2, line, true));
        auto* drill = Drill::attach(line, 3);
        // Copies the address into the handler, since page exists just for this turn of the loop.
        connect(drill, &Drill::clicked, this, [this, url = page.url] { model_.setRoute(Route::inspector(url)); });
        top->content()->addWidget(line);
        top->content()->addWidget(new Hairline(Qt::Horizontal, 1, top));
    }
    top->content()->setSpacing(0);
    top->content()->addStretch(1);
    cardRow->addWidget(top, 1);
    column->addWidget(cards);

    auto* tableRow = new QWidget(scroll->content());
    // The page itself scrolls, so the table and the link list need a set height to scroll within.
    tableRow->setFixedHeight(520);
    auto* tablePieces = Boxes::row(tableRow, gap);
    auto* tablePanel = new RoundedPanel(tableRow, 16);
    auto* tableInset = Boxes::column(tablePanel, 0, {4, 4, 4, 4});
    table_ = new QTableView(tablePanel);
    // The rows keep this pointer, so it is taken from the member and not from a local copy. The
    // model still has its earlier filter and sort, and the new report appears under both.
    domainRows_->setReport(&*report_);
    table_->setModel(domainRows_);
    setUpPaintedTable(*table_, *domainRows_, 36);
    // Set after setUpPaintedTable so that this delegate is the one in force, whatever that call
    // installs.
    table_->setItemDelegate(new DomainDelegate(*domainRows_, table_));
    // Turns off the view's own sorting, which would call the model's sort(); the header handler
    // below calls sortBy instead.
    table_->setSortingEnabled(false);
    auto* header = table_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSectionResizeMode(DomainRows::domain, QHeaderView::Stretch);
    // These five take 52 + 52 + 48 + 70 + 52 = 274 pixels, and the stretching domain column gets
    // the rest.
    const std::pair<int, int> widths[] = {{DomainRows::links, 52}, {DomainRows::pages, 52}, {DomainRows::urls, 48},
                                          {DomainRows::followed, 70}, {DomainRows::broken, 52}};
    for (const auto& [section, width] : widths) {
        header->setSectionResizeMode(section, QHeaderView::Fixed);
        header->resizeSection(section, width);
    }
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        // The cast holds because sections and the Column enum share one order. The keys are read
        // after the sort, so that the arrow shows the new direction.
        domainRows_->sortBy(static_cast<DomainRows::Column>(section));
        const auto& lead = domainRows_->sortKeys().front();
        table_->horizontalHeader()->setSortIndicatorShown(true);
        table_->horizontalHeader()->setSortIndicator(section, lead.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        if (selection_)
            if (const int row = domainRows_->rowOf(*selection_); row >= 0) table_->selectRow(row);
    });
    // Must follow setModel, which gives the table a new selection model. When no row is current,
    // at() gives null and the selection is left alone, so an emptied table doesn't clear the pane.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (const auto* domain = domainRows_->at(current.row())) select(domain->host);
    });
    tableInset->addWidget(table_);
    tablePieces->addWidget(tablePanel, 1);

    auto* detailPanel = new RoundedPanel(tableRow, 16);
    detailPanel->setFixedWidth(380);
    detail_ = detailPanel;
    detailColumn_ = Boxes::column(detailPanel, 10, {16, 16, 16, 16});
    linkList_ = new QListView(detailPanel);
    linkList_->setModel(linkRows_);
    linkList_->setItemDelegate(new OutboundLinkDelegate(*linkRows_, linkList_));
    linkList_->setFrameShape(QFrame::NoFrame);
    // Lets the list measure one row for all, which suits the delegate's constant size hint.
    linkList_->setUniformItemSizes(true);
    linkList_->viewport()->setAutoFillBackground(false);
    linkList_->setAutoFillBackground(false);
    linkList_->setSelectionMode(QAbstractItemView::NoSelection);
    linkList_->setMouseTracking(true);
    connect(linkList_, &QListView::clicked, this, [this](const QModelIndex& index) {
        // Opens the page that carries the link, not the link's target.
        if (const auto* link = linkRows_->at(index.row())) model_.setRoute(Route::inspector(link->source));
    });
    tablePieces->addWidget(detailPanel);
    column->addWidget(tableRow);

    if (const auto advice = OutboundFigures::advice(report, locale)) {
        auto* card = new Card(scroll->content(), 12, 16);
        auto* line = new QWidget(card);
        auto* pieces = Boxes::row(line, 10);
        auto* lock = new IconView(Icon::Name::lock, 16, line);
        lock->setColor(Studio::warning);
        pieces->addWidget(lock);
        auto* words = InspectorParts::text(qtText(*advice), 12.5, Studio::ink2, line);
        words->setWrapping(true);
        pieces->addWidget(words, 1);
        card->content()->addWidget(line);
        column->addWidget(card);
    }
    column->addStretch(1);
    states_->addWidget(content_);
    // Marks the row of the domain already in selection_, if the filter admits it. The connection
    // above is in place, but select sees the same host and does nothing.
    if (selection_)
        if (const int row = domainRows_->rowOf(*selection_); row >= 0) table_->selectRow(row);
    refreshDetail();
}

// Clears the pane and builds it again from selection_, keeping linkList_ as the one lasting
// widget. It can be called before any content exists, and then returns at once.
void OutboundView::refreshDetail()
{
    if (!detail_ || !report_) return;
    // takeAt hands over the layout item, which has to be deleted here; deleting it doesn't delete
    // its widget. Those are hidden straight away because deleteLater waits for the event loop.
    while (QLayoutItem* item = detailColumn_->takeAt(0)) {
        if (QWidget* widget = item->widget(); widget && widget != linkList_) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The pane's former widgets stay its children until their deletion comes round: only the
    // ones made below are shown.
    const auto former = detail_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Holds the link list as well as the outgoing widgets, as it is a direct child too; it gets
    // its own show() further down.
    const QSet<QWidget*> retired(former.begin(), former.end());
    linkList_->hide();
    const auto* domain = OutboundFigures::find(*report_, selection_);
    auto* panel = static_cast<RoundedPanel*>(detail_);
    panel->setBorder(domain ? std::optional(Studio::line) : std::nullopt);
    if (!domain) {
        // The stretches above and below keep the line in the middle of the pane.
        detailColumn_->addStretch(1);
        auto* none = InspectorParts::text(QStringLiteral("Select a domain"), 12.5, Studio::ink3, detail_);
        detailColumn_->addWidget(none, 0, Qt::AlignHCenter);
        detailColumn_->addStretch(1);
        none->show();
        return;
    }
    auto* head = new QWidget(detail_);
    auto* headRow = Boxes::row(head, 8);
    auto* names = new QWidget(head);
    auto* nameColumn = Boxes::column(names, 2);
    auto* host = InspectorParts::address(qtText(domain->host), 15, Studio::ink, names);
    host->setWeight(QFont::DemiBold);
    nameColumn->addWidget(host);
    nameColumn->addWidget(InspectorParts::text(qtText(domain->category), 11.5, Studio::ink3, names));
    headRow->addWidget(names, 1);
    auto* openButton = new StudioButton({}, StudioButton::Kind::normal, true, head);
    openButton->setIcon(Icon::Name::external, 15);
    openButton->setObjectName(QStringLiteral("openDomain"));
    openButton->setToolTip(QStringLiteral("Open ") + qtText(domain->host));
    // The domain has a host but no scheme, so https is put in front. The host is copied because
    // the button can outlast the report it came from.
    connect(openButton, &QAbstractButton::clicked, this, [host = domain->host] { openInBrowser("https://" + host); });
    headRow->addWidget(openButton, 0, Qt::AlignVCenter);
    detailColumn_->addWidget(head);
    auto* tagLine = new QWidget(detail_);
    tagLine->setObjectName(QStringLiteral("domainTags"));
    auto* tags = Boxes::row(tagLine, 6);
    for (const auto& tag : OutboundFigures::tags(*domain, groupingLocale()))
        tags->addWidget(new TagView(
            Tag{qtText(tag.text), std::nullopt, tag.tint ? std::optional(toneColor(*tag.tint)) : std::nullopt},
            tagLine));
    tags->addStretch(1);
    detailColumn_->addWidget(tagLine);
    if (!domain->topAnchor.empty())
        detailColumn_->addWidget(new KVView(
            KV{QStringLiteral("Most used anchor"),
               QStringLiteral("\u201C") + qtText(domain->topAnchor) + QStringLiteral("\u201D"), true, Studio::ink},
            detail_));
    detailColumn_->addWidget(new Hairline(Qt::Horizontal, 1, detail_));
    detailColumn_->addWidget(linkList_, 1);
    linkList_->show();
    // A full 500 rows means that the read may have stopped at its limit; with 499 the list is
    // complete and no note appears.
    if (linkRows_->rowCount() >= 500)
        detailColumn_->addWidget(InspectorParts::text(QStringLiteral("Showing the first 500. Export for the full list."), 11,
                                                      Studio::ink3, detail_));
    // Shows what this pass made and nothing that was there before, or the retired widgets would
    // come back until they are deleted. In a pane not yet visible this is left out, as showing the
    // pane shows its children too.
    for (auto* child : detail_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child != linkList_ && !retired.contains(child) && detail_->isVisible()) child->show();
}

void OutboundView::exportFile(bool domainsOnly)
{
    if (!model_.store() || !model_.session()) return;
    // The crawl that was open when the item was chosen, whatever opens while the panel is up.
    const std::string id = model_.session()->id;
    const auto chosen =
        chooseSavePlace(model_, this, qtText(OutboundFigures::fileName(siteFileStem(model_.site()), domainsOnly)),
                        QStringLiteral("CSV (*.csv)"));
    // No path came back from the panel, so nothing is exported.
    if (!chosen) return;
    CrawlStore* store = model_.store();
    const std::string path = chosen->toStdString();
    // The work gets its own copies of the id, the choice and the path, and doesn't touch the view,
    // so it doesn't depend on this function's locals.
    model_.runExport(OutboundFigures::exportTitle(domainsOnly), path, [store, id, domainsOnly, path](const ExportProgress&) {
        CrawlReports(*store).exportOutbound(id, domainsOnly, path);
    });
}

} // namespace talvix
