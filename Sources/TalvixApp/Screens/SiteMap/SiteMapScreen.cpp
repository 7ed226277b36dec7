/*
 * Shows the crawl's map or its authority flow, with a side column for the selected page and the
 * sections. The scene belongs to the model and is shared with other views, so a search, an
 * isolated section or a pinned page is written into it and taken out again by left(). Those
 * actions don't redraw the panels themselves: they bump the map revision, the model's change
 * signal comes back to changed(), and refresh() brings the texts, the selected page and the
 * section list up to date. Pages and sections are held as indices into the current tree, so
 * refresh() first checks whether that tree was replaced.
 */
#include "TalvixApp/Screens/SiteMap/SiteMapScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>

#include "TalvixApp/Map/MapCard.h"
#include "TalvixApp/Map/MapPicture.h"
#include "TalvixApp/Map/MapQt.h"
#include "TalvixApp/Map/SiteMapCanvas.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/AuthorityFlow/AuthorityFlowView.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/FilterChip.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/RouteView.h"
#include "TalvixApp/Screens/Common/ScreenTitle.h"
#include "TalvixApp/Screens/Common/SearchField.h"
#include "TalvixApp/Screens/Common/SavePlace.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Insights/ScreenParts.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/CardTitle.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/DetailToggle.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/ScreenBar.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Surface.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Screens/Overview/IssueListFigures.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Support/PendingFile.h"

namespace talvix {
namespace {

constexpr int columnWidth = 300;
// The most sections asked for; a site with more gets no rows for the rest.
constexpr std::size_t listedSections = 40;

// Writes a count with the default locale's separators, such as 12,345 in US English.
QString grouped(std::int64_t value)
{
    return QLocale().toString(static_cast<qlonglong>(value));
}

// Empties a layout and deletes its widgets at once. The item of a nested layout is that layout
// itself, so it is emptied before it is deleted; spacers have no widget, and deleting null does
// nothing.
void clear(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        if (item->layout()) clear(item->layout());
        delete item;
    }
}

// A status that needs no colour gives nullopt, and its tag is then built without a tint.
std::optional<DynamicColor> tintOf(MapSections::StatusTag::Tint tint)
{
    switch (tint) {
    case MapSections::StatusTag::Tint::warning: return Studio::warning;
    case MapSections::StatusTag::Tint::critical: return Studio::critical;
    case MapSections::StatusTag::Tint::serverError: return Studio::serverError;
    case MapSections::StatusTag::Tint::none: break;
    }
    return std::nullopt;
}

// What a sections row takes beside its label and count columns: its dot and insets, the gaps
// between its columns, the card's insets and the list's scroll bar.
constexpr double rowLabelLeft = 8 + 8 + 8;
constexpr double columnGap = 8;
// Comes to 24 + 24 + 32 + 12 + 16 = 108. The three gaps are those that SectionRowButton leaves
// before the pages, between the two counts and after the issues, so a change to the row's layout
// must be made here too.
constexpr double aroundLabels = rowLabelLeft + 3 * columnGap + 2 * 16 + 12 + 16;
constexpr double leastColumn = columnWidth;
constexpr double mostColumn = 360;

// Painting and measuring share these four fonts. If a row painted with another font than
// refreshSections measures with, its figures could outgrow their columns.
QFont labelFont(const QWidget* widget) { return Studio::monoFont(12, QFont::Normal, widget); }
QFont pagesFont(const QWidget* widget) { return Studio::monoFont(12, QFont::Medium, widget); }
QFont issuesFont(const QWidget* widget) { return Studio::monoFont(11, QFont::Normal, widget); }
QFont headerFont(const QWidget* widget) { return Studio::font(11, QFont::Normal, widget); }

// One row of the sections list: its colour, label (whole where the column allows, else cut in
// the middle with the whole label under the pointer), pages and issues; the isolated row on the
// accent's soft tint.
class SectionRowButton : public QAbstractButton {
public:
    // The checked state stands for the isolation: it picks the background and is set from the
    // screen's `section_`, here and in refreshSections.
    SectionRowButton(MapSections::Row row, bool isolated, MapSections::ListWidths widths, QWidget* parent)
        : QAbstractButton(parent), row_(std::move(row)), widths_(widths)
    {
        setFixedHeight(28);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        // The row paints its label itself and sets no button text, so a screen reader needs the
        // name given here.
        setAccessibleName(QString::fromStdString(row_.label));
        setCheckable(true);
        setChecked(isolated);
    }
    const MapSections::Row& row() const { return row_; }

    // The label as the row shows it at its width.
    QString shownLabel() const
    {
        return TextFitting::elided(QString::fromStdString(row_.label), Qt::ElideMiddle, QFontMetricsF(labelFont(this)),
                                   labelWidth());
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractButton::resizeEvent(event);
        const QString label = QString::fromStdString(row_.label);
        // Whether the label is cut depends on the width, so this is settled at each resize; a
        // label shown whole gets no tooltip.
        setToolTip(shownLabel() == label ? QString() : plainToolTip(label));
    }

    void paintEvent(QPaintEvent*) override
    {
        const Appearance appearance = Theme::appearanceOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isChecked()) painter.fillPath(Studio::continuousRect(QRectF(rect()), 8), Studio::red.soft.resolve(appearance));
        const MapColors colors(appearance == Appearance::dark);
        // Slots 0 to 5 have a colour of their own; from 6 on the rows share `other`.
        const MapColor color = row_.slot < 6 ? colors.sections[static_cast<std::size_t>(row_.slot)] : colors.other;
        painter.setPen(Qt::NoPen);
        painter.setBrush(mapqt::color(color));
        // The dot is 8 wide and centred: in a row 28 high its top is at 10.
        painter.drawEllipse(QRectF(8, height() / 2.0 - 4, 8, 8));
        painter.setFont(labelFont(this));
        painter.setPen(Studio::ink.resolve(appearance));
        painter.drawText(QRectF(rowLabelLeft, 0, labelWidth(), height()), Qt::AlignLeft | Qt::AlignVCenter, shownLabel());
        painter.setFont(pagesFont(this));
        painter.drawText(QRectF(pagesLeft(), 0, widths_.pages, height()), Qt::AlignRight | Qt::AlignVCenter,
                         grouped(row_.pages));
        painter.setFont(issuesFont(this));
        painter.setPen(Studio::ink3.resolve(appearance));
        painter.drawText(QRectF(issuesLeft(), 0, widths_.issues, height()), Qt::AlignRight | Qt::AlignVCenter,
                         grouped(row_.issues));
    }

    // The click toggles the isolation through the screen, which sets the check itself.
    void nextCheckState() override {}

private:
    // The columns are placed from the right edge, and the label gets what is left. At a width of
    // 300 with 50 for pages and 46 for issues, the issues start at 246, the pages at 188, and the
    // label has 188 - 8 - 24 = 156.
    double issuesLeft() const { return width() - columnGap - widths_.issues; }
    double pagesLeft() const { return issuesLeft() - columnGap - widths_.pages; }
    // A row too narrow for its counts gives the label no width instead of a negative one.
    double labelWidth() const { return std::max(0.0, pagesLeft() - columnGap - rowLabelLeft); }

    MapSections::Row row_;
    MapSections::ListWidths widths_;
};

// The list's column titles, over the columns of its rows.
class SectionsHeader : public QWidget {
public:
    explicit SectionsHeader(QWidget* parent) : QWidget(parent) { setFixedHeight(18); }
    void setWidths(MapSections::ListWidths widths)
    {
        widths_ = widths;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(headerFont(this));
        painter.setPen(Studio::ink3.resolve(Theme::appearanceOf(this)));
        // Inset by 8 at both sides, so its right edge is where the rows' issues column ends. At a
        // width of 300 and 46 for issues the title's column starts at 292 - 46 = 246, as in the
        // rows. The 4 taken from the height leave air above the first row.
        const QRectF line(8, 0, width() - 16, height() - 4);
        const double issuesLeft = line.right() - widths_.issues, pagesLeft = issuesLeft - columnGap - widths_.pages;
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Path"));
        painter.drawText(QRectF(pagesLeft, line.top(), widths_.pages, line.height()), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Pages"));
        painter.drawText(QRectF(issuesLeft, line.top(), widths_.issues, line.height()), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Issues"));
    }

private:
    // Holds until refreshSections has measured the real figures and calls setWidths.
    MapSections::ListWidths widths_{50, 46, columnWidth};
};

} // namespace

// Builds both bodies, map and flow, and switches between them later by visibility. The signal
// connection, the first refresh and the tour's choice of mode come last, as they use widgets made
// above them.
SiteMapScreen::SiteMapScreen(CrawlModel& model, QWidget* parent)
    : QWidget(parent), model_(model), outlinksLoad_(model, this, "mapOutlinks")
{
    auto* root = Boxes::column(this, 0);

    // The title hands back its count label through `pages_`, which refresh() fills.
    auto* leading = screenTitle(QStringLiteral("Site map"), &pages_, 19, 12);
    auto* trailing = new QWidget;
    auto* controls = Boxes::row(trailing, 10);
    // The ids "map" and "flow" are the values setMode compares with, so they must match there.
    modes_ = new Segmented({{QStringLiteral("map"), QStringLiteral("Map"), Icon::Name::siteMap},
                            {QStringLiteral("flow"), QStringLiteral("Authority flow"), Icon::Name::flow}},
                           mode_, false, trailing);
    connect(modes_, &Segmented::selectionChanged, this, [this](const QVariant& value) { setMode(value.toString()); });
    controls->addWidget(modes_);
    controls->addWidget(new DetailToggle(model_, trailing));
    export_ = new StudioButton(QStringLiteral("Export image\u2026"), StudioButton::Kind::normal, false, trailing);
    export_->setIcon(Icon::Name::export_, 15);
    connect(export_, &QAbstractButton::clicked, this, &SiteMapScreen::exportImage);
    controls->addWidget(export_);
    root->addWidget(new ScreenBar(leading, trailing, this));

    auto* body = new Surface(this);
    auto* bodyLayout = Boxes::column(body, 0);
    root->addWidget(body, 1);

    mapBody_ = new QWidget(body);
    auto* row = Boxes::row(mapBody_, 14, {16, 0, 16, 16});
    card_ = new MapCard(model_, mapBody_);
    card_->canvas().setViewpoint("site map");
    // The issue another screen lit here shows as a chip beside the search, which puts it out.
    auto* header = new QWidget;
    auto* headerRow = Boxes::row(header, 8);
    issueChip_ = new FilterChip({}, header);
    issueChip_->setOn(true);
    issueChip_->setToolTip(QStringLiteral("Remove this highlight"));
    issueChip_->hide();
    // The chip isn't hidden here: the model drops the issue, and the refresh that follows hides
    // it.
    connect(issueChip_, &QAbstractButton::clicked, this, [this] { model_.selectIssue(std::nullopt); });
    headerRow->addWidget(issueChip_, 0, Qt::AlignVCenter);
    search_ = new SearchField(QStringLiteral("Find pages\u2026"), 200);
    connect(search_, &SearchField::textChanged, this, &SiteMapScreen::setQuery);
    headerRow->addWidget(search_, 0, Qt::AlignVCenter);
    card_->setExtraHeader(header);
    card_->onSelect([this](int node) { pin(node); });
    // Return takes a search down to its one page, as a click on its dot would.
    connect(&search_->edit(), &QLineEdit::returnPressed, this, [this] {
        const auto& highlight = model_.scene().highlight;
        // With several matches or none, Return leaves the selection as it is. The test for a query
        // matters because a single lit page may also come from an issue or a section.
        if (!query_.isEmpty() && highlight && highlight->size() == 1) pin(highlight->front());
    });
    row->addWidget(card_, 1);
    auto* column = new QWidget(mapBody_);
    column->setFixedWidth(columnWidth);
    // Kept so that refreshSections can widen the column for long labels.
    sideColumn_ = column;
    auto* columnLayout = Boxes::column(column, 14);
    selected_ = new Card(column, 16, 16);
    columnLayout->addWidget(selected_);
    sections_ = new Card(column, 16, 16);
    sections_->setTitle(QStringLiteral("Sections"), QStringLiteral("click to isolate"));
    sections_->content()->setSpacing(0);
    // Sits outside the scroll area, so the titles stay in place while the rows move.
    sectionsHeader_ = new SectionsHeader(sections_);
    sections_->content()->addWidget(sectionsHeader_);
    auto* scroll = new QScrollArea(sections_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    sectionList_ = Boxes::column(list, 1);
    // Pushes the rows to the top. It also counts as an item, so a list without rows has a count of
    // 1, which refreshSections relies on.
    sectionList_->addStretch(1);
    scroll->setWidget(list);
    list->setAutoFillBackground(false); // the scroll area turns it on; the card shows through
    sections_->content()->addWidget(scroll, 1);
    columnLayout->addWidget(sections_, 1);
    row->addWidget(column);
    bodyLayout->addWidget(mapBody_, 1);

    // The authority flow of the open crawl, scrolled, inset 16 points at the sides and bottom.
    flowBody_ = new QWidget(body);
    auto* flow = Boxes::column(flowBody_, 0);
    auto* flowScroll = screenparts::scrolled(flowBody_, new AuthorityFlowView(model_, false, std::nullopt));
    flow->addWidget(flowScroll, 1);
    // The map shows first; setMode swaps the two bodies.
    flowBody_->hide();
    bodyLayout->addWidget(flowBody_, 1);

    connect(&model_, &CrawlModel::changed, this, &SiteMapScreen::changed);
    // Noted before the first refresh, which would otherwise take the present tree for a replaced
    // one.
    tree_ = model_.scene().treeNumber();
    refresh();
    // Must follow the building of both bodies, since setMode shows one and hides the other.
    if (const TourDirectives& tour = model_.tourDirectives(); tour.tourOn && tour.siteMapFlow)
        setMode(QStringLiteral("flow"));
}

SiteMapScreen::~SiteMapScreen()
{
    left();
}

// Takes this screen's marks off the shared scene. It may be called before the destructor, which
// calls it again; the work is done once.
void SiteMapScreen::left()
{
    // exchange() returns the old value, so the first call passes and later ones stop here.
    if (std::exchange(left_, true)) return;
    auto& scene = model_.scene();
    scene.pinned.reset();
    // With neither a search nor a section, the highlight isn't this screen's own and stays as it
    // is.
    if (section_ || !query_.isEmpty()) {
        scene.highlight.reset();
        // The issue lit here before lights its pages again, on the screen the user goes to.
        if (model_.selectedIssueLit()) model_.selectIssue(model_.selectedIssue());
    }
    scene.invalidate();
}

QWidget& SiteMapScreen::selectedPanel() const
{
    return *selected_;
}

QWidget& SiteMapScreen::sectionsPanel() const
{
    return *sections_;
}

// `mapRevision` is also how this screen hears of its own changes: pin and applyHighlight bump it
// and leave the refresh to this method.
void SiteMapScreen::changed(ModelField field)
{
    switch (field) {
    case ModelField::mapRevision:
    case ModelField::report:
    case ModelField::session:
    case ModelField::selectedIssue:
    case ModelField::groups:
    case ModelField::mapColor: refresh(); break;
    default: break;
    }
}

QString SiteMapScreen::pagesLine() const
{
    // Every address the map holds, whatever it answered: its URLs, not the crawl's HTML pages.
    const auto urls = model_.scene().graph().count();
    // The singular is for exactly 1: "1 URL", but "0 URLs". The links are added once there is a
    // report.
    QString line = grouped(urls) + (urls == 1 ? QStringLiteral(" URL") : QStringLiteral(" URLs"));
    if (const auto& report = model_.report())
        line += QStringLiteral(" \u00B7 ") + grouped(report->internalLinks) +
                (report->internalLinks == 1 ? QStringLiteral(" internal link") : QStringLiteral(" internal links"));
    return line;
}

QString SiteMapScreen::subtitle() const
{
    const auto& highlight = model_.scene().highlight;
    // The issue chosen on the dashboard stays lit on this map; it is named as the dashboard
    // names it.
    std::optional<std::string> carried;
    // The issue is named just while its pages are the ones lit; under a search or an isolated
    // section `carried` stays empty.
    if (showsIssue())
        carried = IssueListFigures::mapSubtitle(model_.selectedIssue(), model_.groups(), groupingLocale());
    return QString::fromStdString(MapSections::subtitle(model_.scene().graph(), query_.toStdString(),
                                                        highlight ? highlight->size() : 0, section_, carried,
                                                        groupingLocale()));
}

bool SiteMapScreen::showsIssue() const
{
    // The map shows the issue's pages, not the search's or a section's.
    return model_.selectedIssueLit() && query_.isEmpty() && !section_;
}

QString SiteMapScreen::proposedFileName() const
{
    // A stem of "example" gives "example-site-map.png".
    return QString::fromStdString(siteFileStem(model_.site())) + QStringLiteral("-site-map.png");
}

// `tree_` takes the new number before applyHighlight, which bumps the map revision and so can lead
// back into refresh(). With the old number still in place, that refresh would call this method
// again, without end.
void SiteMapScreen::treeReplaced()
{
    // Indices into the old tree mean other pages now: the selection and the isolation go, and a
    // search is run again over the new tree.
    tree_ = model_.scene().treeNumber();
    pinned_.reset();
    section_.reset();
    if (!query_.isEmpty()) applyHighlight();
}

void SiteMapScreen::refresh()
{
    // Comes before anything that uses `section_` or `pinned_`, since their indices belong to the
    // tree they were taken from.
    if (model_.scene().treeNumber() != tree_) treeReplaced();
    const auto& graph = model_.scene().graph();
    // A tree with fewer sections than the isolated index no longer has that section.
    if (section_ && (*section_ < 0 || *section_ >= static_cast<int>(graph.sections().size()))) {
        section_.reset();
        // While a search is on, the highlight is the search's and must outlast the lost section.
        if (query_.isEmpty()) {
            model_.scene().highlight.reset();
            model_.scene().highlightColor.reset();
            model_.scene().invalidate();
        }
    }
    pages_->setText(pagesLine());
    card_->setLive(model_.active());
    card_->setSubtitle(subtitle());
    issueChip_->setVisible(showsIssue());
    if (showsIssue()) issueChip_->setLabel(QString::fromStdString(*model_.selectedIssue()), Icon::Name::cancel);
    refreshSelected();
    refreshSections();
}

void SiteMapScreen::setQuery(const QString& query)
{
    // setText below may report the text back through textChanged. As `query_` already holds it by
    // then, the second call ends here instead of going round again.
    if (query == query_) return;
    query_ = query;
    search_->setText(query);
    applyHighlight();
}

// Isolates a section, or ends the isolation if it is the one isolated: with 2 isolated, a click on
// 2 clears it and a click on 3 moves to 3.
void SiteMapScreen::toggleSection(int section)
{
    section_ = section_ == section ? std::nullopt : std::optional<int>(section);
    // Cleared before the field, so that the field's own signal finds nothing new in setQuery and
    // the highlight is worked out once.
    query_.clear();
    search_->setText({});
    applyHighlight();
}

// Turns the search and the isolation into the scene's highlight, the search first. Typing leaves
// `section_` set, so emptying the field brings the isolated section back.
void SiteMapScreen::applyHighlight()
{
    auto& scene = model_.scene();
    const auto& graph = scene.graph();
    if (!query_.isEmpty()) {
        scene.highlight = MapSections::matching(graph, query_.toStdString());
        scene.highlightColor = MapTone::accentTone();
    } else if (!section_ || *section_ < 0 || *section_ >= static_cast<int>(graph.sections().size())) {
        // Also reached with an index outside the tree, which is dropped so that it can't be used
        // further on.
        section_.reset();
        scene.highlight.reset();
        scene.highlightColor.reset();
        // With the search and the section gone, the issue lit here before is lit again, as its
        // caption says.
        if (model_.selectedIssueLit()) model_.selectIssue(model_.selectedIssue());
    } else {
        scene.highlight = MapSections::members(graph, *section_);
        // Holds one slot for each section, looked up by the section's index; the 6 matches the
        // number of section colours the rows draw with.
        const auto colourSlots = graph.paletteSlots(6);
        scene.highlightColor = MapTone::sectionSlot(colourSlots[static_cast<std::size_t>(*section_)]);
    }
    scene.invalidate();
    // Brings the caption, the chip and the rows up to date through changed(); this method touches
    // none of them.
    model_.bumpMapRevision();
}

void SiteMapScreen::pin(int node)
{
    // Kept twice: `pinned_` drives the panel on the right and the scene's copy is what the map
    // reads.
    pinned_ = node;
    model_.scene().pinned = node;
    model_.bumpMapRevision();
}

void SiteMapScreen::setMode(const QString& mode)
{
    // Also ends the round trip if setSelection reports the change back, as `mode_` is set before
    // it is called.
    if (mode == mode_) return;
    mode_ = mode;
    modes_->setSelection(mode);
    const bool flow = mode_ == QStringLiteral("flow");
    mapBody_->setVisible(!flow);
    flowBody_->setVisible(flow);
}

// Rebuilds the panel for the pinned page, or shows the hint when there is none. It runs at every
// refresh, so it returns early while page and node are unchanged, and it starts the read of the
// outlink count when that is missing.
void SiteMapScreen::refreshSelected()
{
    const auto& graph = model_.scene().graph();
    std::optional<int> page;
    // An index outside the current graph counts as no selection.
    if (pinned_ && *pinned_ >= 0 && *pinned_ < graph.count()) page = pinned_;
    std::optional<SiteGraph::Node> node;
    if (page) node = graph.nodes()[static_cast<std::size_t>(*page)];
    // The page's outlinks (`CrawlFigures::linksAnotherPage`), as the page inspector shows them.
    // Read again once the page has answered: before that it links nowhere.
    const std::string key = node ? node->url + "|" + std::to_string(node->status) : std::string();
    std::optional<std::int64_t> outlinks;
    // A count is used just for the key it was read under. An answer that arrives after the user
    // has picked another page is therefore not shown for that page.
    if (node && outlinks_ && outlinks_->first == key) outlinks = outlinks_->second;
    // Refreshes keep coming while a read is under way; asked() keeps them from sending the same
    // request again.
    if (node && !outlinks && !outlinksLoad_.asked(key) && model_.session()) {
        // The read works on copies of the session's id and the address, so it needs nothing from
        // the screen while it runs.
        outlinksLoad_.request(
            key,
            [id = model_.session()->id, url = node->url](CrawlStore& store) {
                const auto record = store.page(id, url);
                return record ? record->outbound : std::int64_t(0);
            },
            [this, key](Outcome<std::int64_t> outcome) {
                // After a failed read the figure stays "…".
                if (!outcome.ok()) return;
                outlinks_ = std::pair(key, outcome.value());
                // Page and node are the same as before the read, so without this the early return
                // below would keep the old figure on show.
                shownNode_.reset();
                refreshSelected();
            });
    }
    // The count lets the first call through: page and node are both empty then, just like the
    // stored ones, but the hint hasn't been built yet.
    if (page == shownPage_ && node == shownNode_ && selected_->content()->count() > 0) return;
    shownPage_ = page;
    shownNode_ = node;
    clear(selected_->content());
    auto* content = selected_->content();
    if (!node) {
        selected_->setTitle({});
        content->setSpacing(6);
        content->addSpacing(24);
        auto* icon = new IconView(Icon::Name::siteMap, 26, selected_);
        icon->setColor(Studio::ink3);
        content->addWidget(icon, 0, Qt::AlignHCenter);
        auto* text = new StyledText(12.5, Studio::ink2, selected_);
        text->setWrapping(true);
        text->setAlignment(Qt::AlignHCenter);
        text->setText(QStringLiteral("Click any page on the map to see it here."));
        content->addWidget(text);
        content->addSpacing(24);
        return;
    }
    selected_->setTitle(QStringLiteral("Selected page"), QStringLiteral("depth ") + groupedCount(node->level));
    content->setSpacing(10);
    auto* address = new StyledText(13, Studio::ink, selected_);
    address->setMono(true);
    address->setWeight(QFont::Medium);
    address->setWrapping(true);
    address->setText(QString::fromStdString(Studio::path(node->url)));
    content->addWidget(address);
    QHBoxLayout* tags = nullptr;
    content->addWidget(Boxes::rowWidget(selected_, 6, &tags));
    const auto status = MapSections::statusTag(node->status);
    tags->addWidget(new TagView({QString::fromStdString(status.text), std::nullopt, tintOf(status.tint)}));
    tags->addWidget(new TagView({QStringLiteral("depth ") + groupedCount(node->level), std::nullopt, std::nullopt}));
    tags->addStretch(1);
    content->addWidget(new RouteView(model_, node->url, selected_));
    auto* figures = new QWidget(selected_);
    auto* rows = Boxes::column(figures, 0);
    rows->addWidget(
        new KVView({QStringLiteral("Server response"),
                    QString::fromStdString(Studio::ms(node->responseTime, groupingLocale())), true, Studio::ink}));
    // The ellipsis stands until the count has been read, so an unread page isn't taken for one
    // with 0 links.
    rows->addWidget(new KVView({QStringLiteral("Links found on it"),
                                outlinks ? grouped(*outlinks) : QStringLiteral("\u2026"), true, Studio::ink}));
    rows->addWidget(new KVView({QStringLiteral("Issues"), grouped(node->issues), true, Studio::ink}));
    content->addWidget(figures);
    auto* open = new StudioButton(QStringLiteral("Open in Page Inspector"), StudioButton::Kind::primary, false, selected_);
    open->setIcon(Icon::Name::inspect, 15);
    open->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The address is copied into the handler, because `node` ends with this call and the button
    // stays.
    connect(open, &QAbstractButton::clicked, this, [this, url = node->url] { model_.setRoute(Route::inspector(url)); });
    content->addWidget(open);
    // Qt shows widgets added to a visible layout on a later turn of the event loop; showing them
    // here fills the panel at once. In a hidden panel they appear with their parent.
    for (QWidget* child : selected_->findChildren<QWidget*>()) {
        if (selected_->isVisible()) child->show();
    }
}

// Rebuilds the list when its rows differ, else just moves the check mark. A click on a row comes
// back here by way of the refresh, and as it doesn't change the rows, the clicked button isn't
// deleted while it handles its click.
void SiteMapScreen::refreshSections()
{
    auto rows = MapSections::rows(model_.scene().graph(), listedSections);
    // A count above 1 means there are rows beside the stretch, so the list has been built.
    if (rows == rows_ && sectionList_->count() > 1) {
        // Only the isolation may have changed.
        for (int i = 0; i < sectionList_->count(); ++i) {
            // The stretch has no widget; the cast then gives null and the item is passed over.
            if (auto* button = dynamic_cast<SectionRowButton*>(sectionList_->itemAt(i)->widget()))
                button->setChecked(section_ == button->row().section);
        }
        return;
    }
    rows_ = std::move(rows);
    clear(sectionList_);
    // The counts take the room their figures need, and the column grows for its labels, so that a
    // section's path shows whole where the window allows.
    const QFontMetricsF label(labelFont(this)), pages(pagesFont(this)), issues(issuesFont(this)), header(headerFont(this));
    // Starts from the titles' widths, so a column of small figures still has room for "Pages" or
    // "Issues".
    double widestLabel = 0, widestPages = header.horizontalAdvance(QStringLiteral("Pages"));
    double widestIssues = header.horizontalAdvance(QStringLiteral("Issues"));
    for (const auto& row : rows_) {
        widestLabel = std::max(widestLabel, label.horizontalAdvance(QString::fromStdString(row.label)));
        widestPages = std::max(widestPages, pages.horizontalAdvance(grouped(row.pages)));
        widestIssues = std::max(widestIssues, issues.horizontalAdvance(grouped(row.issues)));
    }
    // Rounded up, since a fraction less would cut the text. A label of 99.4, pages of 50 and
    // issues of 46 ask for 100 + 50 + 46 + 108 = 304, which lies between the limits of 300 and
    // 360.
    const auto widths = MapSections::listWidths(std::ceil(widestLabel), std::ceil(widestPages), std::ceil(widestIssues),
                                                aroundLabels, leastColumn, mostColumn);
    // The cast holds because the constructor puts nothing but a SectionsHeader there. Header and
    // rows must get the same widths, or the titles no longer stand over their figures.
    static_cast<SectionsHeader*>(sectionsHeader_)->setWidths(widths);
    sideColumn_->setFixedWidth(static_cast<int>(widths.column));
    for (const auto& row : rows_) {
        auto* button = new SectionRowButton(row, section_ == row.section, widths, sectionList_->parentWidget());
        // The section's index is copied, as `row` refers to an element of `rows_`, which the next
        // rebuild replaces.
        connect(button, &QAbstractButton::clicked, this, [this, section = row.section] { toggleSection(section); });
        sectionList_->addWidget(button);
        if (sectionList_->parentWidget()->isVisible()) button->show();
    }
    // clear() took the stretch out with the rows, so it is put back last.
    sectionList_->addStretch(1);
}

QStringList SiteMapScreen::shownSectionLabels() const
{
    QStringList labels;
    for (int i = 0; i < sectionList_->count(); ++i)
        if (const auto* button = dynamic_cast<const SectionRowButton*>(sectionList_->itemAt(i)->widget()))
            labels << button->shownLabel();
    return labels;
}

void SiteMapScreen::exportImage()
{
    const bool dark = Theme::appearanceOf(this) == Appearance::dark;
    // The picture shows the map as this screen shows it, whatever another view looked at last.
    card_->canvas().look();
    // Drawn and encoded before the save dialog opens, so the file shows the map as it was at the
    // click, even if a crawl goes on while the user picks a place.
    const QImage picture = MapPicture::render(model_.scene(), dark, model_.mediaTime());
    const QByteArray png = MapPicture::png(picture);
    // Without an encoded picture the user isn't asked for a place.
    if (png.isEmpty()) return;
    // A `chooser_`, where one is set, answers in place of the dialog. No path or an empty one ends
    // the export with nothing written.
    const auto chosen = chooser_ ? chooser_(proposedFileName())
                                 : chooseSavePlace(model_, this, proposedFileName(), QStringLiteral("PNG image (*.png)"));
    if (!chosen || chosen->isEmpty()) return;
    // Written beside the destination and moved over it once complete: a failed write leaves an
    // older picture as it was.
    model_.runExport("Exporting site map", chosen->toStdString(), [png, path = chosen->toStdString()](const ExportProgress&) {
        PendingFile file(path);
        // The length is passed along because PNG data contains zero bytes, at which a plain C
        // string would end.
        file.write(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
        file.commit();
    });
}

} // namespace talvix
