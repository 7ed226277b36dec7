/*
 * Shows one crawled page as a header, a section rail, a scrolling stack of sections and a side
 * column. Loading is a chain of numbered steps: `ask` requests a read from the store, its answer
 * is stored in the view, the parts that depend on it are redrawn, and the next step starts. Step 3
 * fetches the page record and, if there is one, `buildPage` creates the widgets that the later
 * steps refill. A failed step ends the chain. The current section is held in `follow_`, which both
 * scrolling and jumps update and the rail mirrors.
 */
#include "TalvixApp/Screens/Inspector/InspectorView.h"

#include <QApplication>
#include <QClipboard>
#include <QEasingCurve>
#include <QMimeData>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QStackedLayout>
#include <QVariantAnimation>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/PreviewImages.h"
#include "TalvixApp/Model/Route.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/BrowserLaunch.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/EmptyStatePanel.h"
#include "TalvixApp/Screens/Common/RoundedPanel.h"
#include "TalvixApp/Screens/Common/RouteView.h"
#include "TalvixApp/Screens/Common/ScreenTitle.h"
#include "TalvixApp/Screens/Common/Spinner.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Inspector/InspectorBodies.h"
#include "TalvixApp/Screens/Inspector/InspectorHeader.h"
#include "TalvixApp/Screens/Inspector/InspectorParts.h"
#include "TalvixApp/Screens/Inspector/LinkGraphView.h"
#include "TalvixApp/Screens/Inspector/SectionRail.h"
#include "TalvixApp/Screens/Previews/PreviewsSection.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/DetailToggle.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/IconButton.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/ScreenBar.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Surface.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Screens/Map/MapScene.h"

namespace talvix {

namespace {

// Below this width of the screen (the smallest windows) the side column gives up some room.
constexpr int narrowWindow = 1000;
constexpr int narrowSide = 280;
constexpr int wideSide = 300;

// The section card's scroll content: tells the inspector when its layout moves the sections.
class SectionStack : public QWidget {
public:
    SectionStack(std::function<void()> moved, QWidget* parent) : QWidget(parent), moved_(std::move(moved)) {}

protected:
    // Sections can move while the scroll bar's value stays the same, for instance when a body
    // above them is refilled or their texts wrap to a new width. Layout requests and resizes are
    // therefore reported as well, after the base class has handled the event.
    bool event(QEvent* event) override
    {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) moved_();
        return handled;
    }

private:
    std::function<void()> moved_;
};

} // namespace

InspectorView::InspectorView(CrawlModel& model, std::string url, QWidget* parent)
    : InspectorView(model, std::move(url), nullptr, parent)
{
}

// Sets up the bar, the loading and missing states and the scroll animation, then starts the chain
// of steps. The page's own widgets do not exist yet, so methods that can run before step 3 answers
// have to check for them.
InspectorView::InspectorView(CrawlModel& model, std::string url, StepProbe probe, QWidget* parent)
    : QWidget(parent), model_(model), url_(std::move(url)), probe_(std::move(probe)), load_(model, this, "inspector"),
      follow_({})
{
    // A developer can open every inspector on one section.
    if (const std::optional<std::string>& opening = model_.tourDirectives().inspectorSection) follow_.jump(*opening);
    auto* root = Boxes::column(this, 0);
    auto* leading = new QWidget;
    auto* crumbs = Boxes::row(leading, 6);
    const QString origin = qtText(originName());
    auto* back = new IconButton(Icon::Name::back, 17, Studio::ink2, QSize(26, 26), QStringLiteral("Back to ") + origin,
                                leading);
    back->setObjectName(QStringLiteral("back"));
    back->setAccessibleName(QStringLiteral("Back to ") + origin);
    connect(back, &QAbstractButton::clicked, this, &InspectorView::goBack);
    // Escape leaves the inspector too, as Alt+Left does everywhere in the window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &InspectorView::goBack);
    crumbs->addWidget(back);
    // The screen it came from names where Back leads: it stays whole, and the page's address
    // gives way.
    auto* from = InspectorParts::text(origin, 13, Studio::ink3, leading);
    keepWhole(*from);
    crumbs->addWidget(from);
    crumbs->addWidget(InspectorParts::text(QStringLiteral("\u203A"), 13, Studio::ink3, leading));
    auto* path = InspectorParts::address(qtText(Studio::path(url_)), 12.5, Studio::ink, leading);
    path->setWeight(QFont::DemiBold);
    // `address` ignores its size hint so that it can shrink. In the breadcrumb the path should
    // take its natural width right after the arrow, so the policy is put back to preferred and the
    // width capped at 520 instead.
    path->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    path->setMaximumWidth(520);
    crumbs->addWidget(path);
    auto* trailing = new QWidget;
    auto* actions = Boxes::row(trailing, 8);
    actions->addWidget(new DetailToggle(model_, trailing));
    // `action` is generic because the callers pass both member functions and a lambda. The title
    // doubles as the object name, so changing a title also changes the name the button is found
    // by.
    const auto button = [&](const QString& title, Icon::Name icon, const QString& tip, auto action) {
        auto* made = new StudioButton(title, StudioButton::Kind::normal, false, trailing);
        made->setIcon(icon, 15);
        made->setObjectName(title);
        if (!tip.isEmpty()) made->setToolTip(tip);
        connect(made, &QAbstractButton::clicked, this, action);
        actions->addWidget(made);
    };
    button(QStringLiteral("Links"), Icon::Name::link, QStringLiteral("All inbound and outbound links for this page"),
           &InspectorView::showLinks);
    button(QStringLiteral("Copy URL"), Icon::Name::copy, {}, &InspectorView::copyAddress);
    button(QStringLiteral("Open in Browser"), Icon::Name::external, {}, [this] { openInBrowser(); });
    root->addWidget(new ScreenBar(leading, trailing, this));

    auto* body = new QWidget(this);
    states_ = new QStackedLayout(body);
    root->addWidget(body, 1);
    loading_ = Spinner::centred(body);
    // The first widget added to a `QStackedLayout` becomes the current one, so the spinner shows
    // until `showState` picks another.
    states_->addWidget(loading_);
    missing_ = new EmptyStatePanel(Icon::Name::page, QStringLiteral("Page not in this crawl"), qtText(url_), body);
    states_->addWidget(missing_);

    scrollAnimation_ = new QVariantAnimation(this);
    scrollAnimation_->setDuration(300);
    scrollAnimation_->setEasingCurve(QEasingCurve::InOutQuad);
    // The animation is made before the scroll area, which `buildPage` creates, hence the check.
    // Setting the bar also fires its `valueChanged`, so `followScroll` runs during an animated
    // jump too.
    connect(scrollAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (scroll_) scroll_->verticalScrollBar()->setValue(value.toInt());
    });

    connect(&model_, &CrawlModel::changed, this, &InspectorView::changed);
    // Steps 1 and 2: the store and the open crawl, read once.
    if (model_.store() && model_.session()) {
        // The id is kept for the whole chain, so the steps all read the same crawl even if the
        // model's open crawl changes in between.
        session_ = model_.session()->id;
        step(3);
    }
}

InspectorView::~InspectorView() = default;

void InspectorView::left()
{
    load_.forget();
}

// The state is derived from two fields rather than stored: a page record means `page`, an answer
// from step 3 without a record means `missing`, and before that answer it is `loading`.
InspectorView::State InspectorView::state() const
{
    if (page_) return State::page;
    return missingPage_ ? State::missing : State::loading;
}

const std::string& InspectorView::current() const
{
    return follow_.current();
}

// Redraws only what depends on the changed field. The detail level decides how the performance
// body is drawn and whether the side column has its crawl record.
void InspectorView::changed(ModelField field)
{
    if (!page_) return;
    if (field == ModelField::detail) {
        refresh({"perf"});
        refreshSide();
    }
    // The links body looks up the status of addresses in the map's graph, so a new map revision
    // can change what it shows.
    if (field == ModelField::mapRevision) refresh({"links"});
}

// Runs `job` against the store and `apply` on the view with the result, then moves the chain on.
// The job may run on another thread, so it must capture copies and not touch the view; `apply` is
// the place to change fields and widgets.
template <typename Job, typename Apply> void InspectorView::ask(int number, Job job, Apply apply)
{
    // Answers travel behind a pointer: one small value to hand from thread to thread.
    using Result = std::invoke_result_t<Job&, CrawlStore&>;
    // The request key is the address, a "#" and the step number, so each step of a page has a key
    // of its own.
    load_.request(
        url_ + "#" + std::to_string(number),
        [job = std::move(job), probe = probe_, number](CrawlStore& store) {
            if (probe) probe(number);
            return std::make_shared<Result>(job(store));
        },
        [this, number, apply = std::move(apply)](Outcome<std::shared_ptr<Result>>&& outcome) mutable {
            if (!outcome.ok()) {
                failed(outcome.error());
                return;
            }
            loadedStep_ = number;
            // The answer has to be stored before the next step starts, because a later step may
            // build on it: step 11 copies the issues that step 4 left in `loaded_`.
            apply(std::move(*outcome.value()));
            // Step 11 is the last. The chain also goes on when step 3 found no page; the refresh
            // methods then return early because there is no page or diagram to redraw.
            if (number < 11) step(number + 1);
        });
}

void InspectorView::failed(const std::string& message)
{
    // Fields loaded so far stay; loading ends here.
    model_.setError(message);
}

void InspectorView::step(int number)
{
    // Local copies for the jobs to capture by value, which keeps them independent of the view's
    // fields.
    const std::string id = session_;
    const std::string url = url_;
    switch (number) {
    case 3:
        ask(3, [id, url](CrawlStore& store) { return store.page(id, url); },
            [this](std::optional<PageRecord> record) {
                page_ = std::move(record);
                missingPage_ = !page_;
                // The page has to be built before `showState`, which makes `content_` the current
                // widget as soon as a page record is set.
                if (page_) buildPage();
                showState();
            });
        break;
    case 4:
        ask(4,
            [id, url](CrawlStore& store) {
                return CrawlFigures::pageFindings(store.issues(id, url, std::nullopt, 0));
            },
            [this](std::vector<SEOIssue> issues) {
                loaded_.issues = std::move(issues);
                refreshHeaderAndRail();
                refresh({"issues"});
            });
        break;
    case 5:
        ask(5,
            [id, url](CrawlStore& store) {
                auto links = store.links(id, url, true);
                // Incoming entries of other kinds are dropped here, on the store's side of the
                // request. The outgoing links of step 6 are kept whatever their kind.
                std::erase_if(links, [](const PageLink& link) { return link.kind != "link"; });
                return links;
            },
            [this](std::vector<PageLink> links) {
                loaded_.incoming = std::move(links);
                refreshHeaderAndRail();
                refresh({"links"});
            });
        break;
    case 6:
        ask(6, [id, url](CrawlStore& store) { return store.links(id, url, false); },
            [this](std::vector<PageLink> links) {
                loaded_.outgoing = std::move(links);
                refreshHeaderAndRail();
                refresh({"links"});
            });
        break;
    case 7:
    case 8:
    case 9: {
        // Three steps share one query and differ in these two values and in the field they fill: 7
        // reads incoming "link" rows, 8 outgoing "link" rows and 9 outgoing "hreflang" rows.
        const bool incoming = number == 7;
        const std::string kind = number == 9 ? "hreflang" : "link";
        ask(number, [id, url, incoming, kind](CrawlStore& store) { return store.linkRows(id, url, incoming, kind, 50'000); },
            [this, number](std::vector<LinkRow> rows) {
                (number == 7 ? loaded_.inRows : number == 8 ? loaded_.outRows : loaded_.hreflangRows) = std::move(rows);
                // The outgoing rows come second: with them the rail can count the page's links.
                if (number == 8) loaded_.linkRowsLoaded = true;
                // The hreflang rows feed only the international section, so the header, the rail
                // and the diagram are left alone.
                if (number == 9) {
                    refresh({"intl"});
                } else {
                    refreshHeaderAndRail();
                    // The diagram is drawn again as each side's links arrive.
                    refreshDiagram();
                }
            });
        break;
    }
    case 10:
        ask(10, [id, url](CrawlStore& store) { return store.pageMetric(id, url); },
            [this](std::optional<CrawlStore::PageMetric> metric) {
                loaded_.metric = metric;
                refreshHeaderAndRail();
                refresh({"perf"});
            });
        break;
    case 11: {
        // Copied here, before the job is handed over, so that the job does not read `loaded_`
        // while the view may be changing it.
        const auto issues = loaded_.issues;
        ask(11,
            [id, url, issues](CrawlStore& store) {
                std::pair<InspectorEvidence::Sharing, InspectorEvidence::LinkDetails> maps;
                // The rule for an issue's type picks the evidence to fetch: `shared` looks up
                // other pages with the same issue, `links` the link instances behind it. A type
                // with any other rule gets no entry in either map.
                for (const auto& issue : issues) {
                    const auto rule = InspectorEvidence::rule(issue.type);
                    if (rule == InspectorEvidence::Rule::shared)
                        maps.first[issue.type] = store.pagesSharing(id, url, issue.type, 10);
                    else if (rule == InspectorEvidence::Rule::links)
                        maps.second[issue.type] = store.linkInstances(id, issue.type, url, 10, 0);
                }
                return maps;
            },
            [this](std::pair<InspectorEvidence::Sharing, InspectorEvidence::LinkDetails> maps) {
                sharing_ = std::move(maps.first);
                linkDetails_ = std::move(maps.second);
                refresh({"issues"});
            });
        break;
    }
    default: break;
    }
}

void InspectorView::showState()
{
    switch (state()) {
    case State::loading: states_->setCurrentWidget(loading_); break;
    case State::missing: states_->setCurrentWidget(missing_); break;
    case State::page: states_->setCurrentWidget(content_); break;
    }
}

std::vector<std::string> InspectorView::order() const
{
    std::vector<std::string> ids;
    if (page_)
        for (const auto& entry : InspectorSections::entries(*page_, loaded_, groupingLocale()))
            ids.push_back(entry.id);
    return ids;
}

// Creates the page's widgets once, after step 3 has set `page_`. At this point `loaded_` is still
// empty, so the bodies are first drawn from the page record alone and filled out as later steps
// answer. The order matters at the end: `refresh` needs the frames, and `refreshSide` needs
// `side_` with its layout.
void InspectorView::buildPage()
{
    content_ = new Surface();
    auto* page = Boxes::column(content_, 14, {16, 0, 16, 16});
    header_ = new InspectorHeader([this](const std::string& label) { open(label); }, content_);
    page->addWidget(header_);
    auto* columns = new QWidget(content_);
    auto* row = Boxes::row(columns, 14);
    rail_ = new SectionRail(columns);
    connect(rail_, &SectionRail::chosen, this, [this](const QString& id) { jump(id.toStdString()); });
    row->addWidget(rail_, 0, Qt::AlignTop);

    auto* card = new RoundedPanel(columns, 16);
    auto* cardInset = Boxes::column(card, 0, {1, 1, 1, 1});
    scroll_ = new QScrollArea(card);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* stack = new SectionStack([this] { followScroll(); }, scroll_);
    stack->setAutoFillBackground(false);
    // The sections are as wide as the card shows: their texts wrap or shorten to that width rather
    // than running on past the card's edge, where they would be cut.
    stack->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    sections_ = Boxes::column(stack, 0);
    // Frames are made only here, one for each entry. Later updates change their subtitles and
    // bodies but add no frames, and `section` gives null for an id without one.
    for (const auto& entry : InspectorSections::entries(*page_, loaded_, groupingLocale())) {
        auto* frame = new InspectorSection(entry, stack);
        frames_[entry.id] = frame;
        sections_->addWidget(frame);
    }
    // Takes up the spare height when the sections are shorter than the card, so they stay together
    // at the top.
    sections_->addStretch(1);
    scroll_->setWidget(stack);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { followScroll(); });
    cardInset->addWidget(scroll_);
    row->addWidget(card, 1);

    // The side column scrolls on its own: in a short window the link diagram, its legend and the
    // crawl record are taller than the room beside the sections.
    sideScroll_ = new QScrollArea(columns);
    sideScroll_->setFrameShape(QFrame::NoFrame);
    sideScroll_->setWidgetResizable(true);
    sideScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sideScroll_->viewport()->setAutoFillBackground(false);
    // The view may not be resized again once the page has arrived, so the width is set here as
    // well as in `resizeEvent`.
    fitSideColumn();
    side_ = new QWidget(sideScroll_);
    side_->setAutoFillBackground(false);
    Boxes::column(side_, 14);
    sideScroll_->setWidget(side_);
    row->addWidget(sideScroll_);
    page->addWidget(columns, 1);
    states_->addWidget(content_);

    // The order comes from the same entries as the frames, so scrolling steps through the sections
    // as they stand on screen.
    follow_.setOrder(order());
    refreshHeaderAndRail();
    // Naming a section that this page does not have is harmless: `refresh` skips ids without a
    // frame.
    refresh({"issues", "meta", "headings", "index", "links", "images", "perf", "data", "social", "intl", "security",
             "custom", "render"});
    refreshSide();
    if (const TourDirectives& tour = model_.tourDirectives(); tour.tourOn) {
        // The tour captures one section: it is scrolled to once the page has laid out.
        const std::optional<std::string>& wanted = tour.capturedSection ? tour.capturedSection : tour.inspectorSection;
        // Passing `this` as the context cancels the call if the view is destroyed within the 900
        // milliseconds; the id is copied because the lambda outlives this block.
        if (wanted) QTimer::singleShot(900, this, [this, id = *wanted] { jump(id); });
    }
}

void InspectorView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitSideColumn();
}

void InspectorView::fitSideColumn()
{
    // The limit itself counts as wide: a view 999 wide gets a side column of 280, one 1000 wide
    // gets 300. Before `buildPage` there is no side column to size.
    if (sideScroll_) sideScroll_->setFixedWidth(width() < narrowWindow ? narrowSide : wideSide);
}

InspectorSection* InspectorView::section(const std::string& id) const
{
    const auto found = frames_.find(id);
    return found == frames_.end() ? nullptr : found->second;
}

// Brings the header, the rail and the section subtitles in line with what has been loaded so far.
// The entries are computed afresh, but the frames and their bodies stay, so a step whose answer
// changes a body must also call `refresh` for it.
void InspectorView::refreshHeaderAndRail()
{
    if (!page_ || !header_) return;
    header_->show(*page_, loaded_);
    const auto entries = InspectorSections::entries(*page_, loaded_, groupingLocale());
    rail_->setEntries(entries);
    for (const auto& entry : entries)
        if (auto* frame = section(entry.id)) frame->setSubtitle(qtText(entry.subtitle));
}

// Rebuilds the bodies of the named sections from the current fields. Everything in a body is
// thrown away, so a choice that should survive, such as `showNotices_`, has to live in the view.
void InspectorView::refresh(const std::vector<std::string>& ids)
{
    if (!page_) return;
    const PageRecord& page = *page_;
    InspectorActions actions;
    actions.openPage = [this](const std::string& address) { model_.setRoute(Route::inspector(address)); };
    actions.showLinks = [this] { showLinks(); };
    actions.checkSpeed = [this](const std::string& address) { model_.checkSpeed(address); };
    actions.toggleNotices = [this] {
        showNotices_ = !showNotices_;
        refresh({"issues"});
    };
    for (const auto& id : ids) {
        auto* frame = section(id);
        if (!frame) continue;
        frame->clear();
        auto& body = *frame->body();
        if (id == "issues")
            InspectorBodies::issues(body, {loaded_.issues, showNotices_, &page, sharing_, linkDetails_}, actions);
        else if (id == "meta")
            InspectorBodies::metadata(body, page);
        else if (id == "headings")
            InspectorBodies::headings(body, page);
        else if (id == "index")
            InspectorBodies::indexability(body, page);
        else if (id == "links") {
            const auto& graph = model_.scene().graph();
            InspectorBodies::links(body, page, InspectorSections::linkRefs(loaded_.incoming, url_),
                                   InspectorSections::linkRefs(loaded_.outgoing, url_),
                                   [&graph](const std::string& address) {
                                       // An address without a node in the graph gets status 0. The
                                       // lookup holds `graph` by reference, not as a copy.
                                       const auto node = graph.node(address);
                                       return node ? graph.nodes()[static_cast<std::size_t>(*node)].status : 0;
                                   },
                                   actions);
        } else if (id == "images")
            InspectorBodies::images(body, page);
        else if (id == "perf")
            InspectorBodies::performance(body, {page, loaded_.metric, model_.active(), model_.detail() == Detail::advanced},
                                         actions);
        else if (id == "data")
            InspectorBodies::structured(body, page);
        else if (id == "social") {
            // The search and social previews come first in this section.
            auto* previews = new PreviewsSection(page, PreviewImages::shared(), frame);
            previews->setObjectName(QStringLiteral("previews"));
            body.addWidget(previews);
            InspectorBodies::social(body, page);
        } else if (id == "intl")
            InspectorBodies::international(body, page, loaded_.hreflangRows);
        else if (id == "security")
            InspectorBodies::security(body, page);
        else if (id == "custom")
            InspectorBodies::customResults(body, page);
        else if (id == "render")
            InspectorBodies::rendering(body, page);
    }
}

// Builds a diagram from the link rows that have arrived so far, which may be none. It becomes a
// child of `side_`, but placing it in the layout is left to the caller.
LinkGraphView* InspectorView::makeDiagram()
{
    auto* diagram = new LinkGraphView(
        loaded_.inRows, loaded_.outRows, url_,
        [this](const std::string& address) { model_.setRoute(Route::inspector(address)); }, [this] { showLinks(); },
        side_);
    diagram->setObjectName(QStringLiteral("linkDiagram"));
    return diagram;
}

void InspectorView::refreshDiagram()
{
    if (!diagram_) return;
    auto* fresh = makeDiagram();
    // `replaceWidget` puts the new diagram in the old one's place at the head of the column and
    // returns the old layout item, which the caller must delete. The old widget itself is not
    // deleted by this, so it is hidden and released separately.
    delete side_->layout()->replaceWidget(diagram_, fresh);
    diagram_->hide();
    diagram_->deleteLater();
    diagram_ = fresh;
}

// Rebuilds the whole side column, at first display and when the detail level changes. The layout
// cast relies on `buildPage` having given `side_` its column.
void InspectorView::refreshSide()
{
    if (!side_ || !page_) return;
    auto* column = static_cast<QVBoxLayout*>(side_->layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The link diagram heads the column.
    diagram_ = makeDiagram();
    column->addWidget(diagram_);
    auto* route = new Card(side_, 14, 16);
    route->setObjectName(QStringLiteral("routeCard"));
    route->content()->setSpacing(10);
    route->content()->addWidget(new RouteView(model_, url_, route));
    auto* facts = new QWidget(route);
    auto* factColumn = Boxes::column(facts, 0);
    for (const auto& [key, value] : InspectorSections::routeFacts(*page_))
        factColumn->addWidget(new KVView(KV{qtText(key), qtText(value), true, Studio::ink}, facts));
    route->content()->addWidget(facts);
    column->addWidget(route);
    if (model_.detail() == Detail::advanced) {
        auto* record = new Card(side_, 14, 16);
        record->setObjectName(QStringLiteral("crawlRecord"));
        record->setTitle(QStringLiteral("Crawl record"));
        auto* rows = new QWidget(record);
        auto* rowColumn = Boxes::column(rows, 0);
        for (const auto& [key, value] : InspectorSections::crawlRecord(*page_))
            rowColumn->addWidget(new KVView(KV{qtText(key), qtText(value), true, Studio::ink}, rows));
        record->content()->addWidget(rows);
        column->addWidget(record);
    }
    // The loop at the top takes out this stretch too, as an item without a widget, so each rebuild
    // adds it again to keep the cards at the top.
    column->addStretch(1);
}

// Gives the top of each section relative to the visible area, so a section scrolled past is
// negative: one at 500 in the stack with the bar at 620 gives -120. The map is sorted by id, not
// by position; the screen order is what `setOrder` supplied.
std::map<std::string, double> InspectorView::sectionTops() const
{
    std::map<std::string, double> tops;
    if (!scroll_) return tops;
    for (const auto& [id, frame] : frames_)
        tops[id] = frame->mapTo(scroll_->viewport(), QPoint(0, 0)).y();
    return tops;
}

// Runs on each scroll change and each layout change of the stack, so the rail is updated only when
// `follow` returns true.
void InspectorView::followScroll()
{
    if (!rail_) return;
    if (follow_.follow(sectionTops())) rail_->setCurrent(follow_.current(), true);
}

// Makes a section current and scrolls to it. `follow_` and the rail are set first, so they take
// the id even when there is no frame or scroll area to move yet.
void InspectorView::jump(const std::string& id)
{
    follow_.jump(id);
    if (rail_) rail_->setCurrent(id, true);
    auto* frame = section(id);
    if (!frame || !scroll_) return;
    auto* bar = scroll_->verticalScrollBar();
    // The frame is a direct child of the stack, so its `y` is the bar value that brings it to the
    // top. Sections near the end cannot get that far: with a frame at 2400 and a maximum of 2000
    // the target is 2000.
    const int target = std::clamp(frame->y(), bar->minimum(), bar->maximum());
    // Stopping first lets a second jump during the animation start from where the bar is now,
    // rather than from the old start or end.
    scrollAnimation_->stop();
    scrollAnimation_->setStartValue(bar->value());
    scrollAnimation_->setEndValue(target);
    scrollAnimation_->start();
}

// Follows a key number clicked in the header. A label without a target does nothing, and "links"
// opens the links page instead of scrolling to the section of that name.
void InspectorView::open(const std::string& label)
{
    const auto target = InspectorSections::keyNumberTarget(label);
    if (!target) return;
    if (*target == "links")
        showLinks();
    else
        jump(*target);
}

// Names the screen that Back leads to, falling back to the pages list as `goBack` does. Coming
// from another page's inspector, it gives that page's path, since the screen name alone would not
// tell the two apart. The constructor reads it once, so the label keeps the route that was
// previous at that moment.
std::string InspectorView::originName() const
{
    const std::optional<Route> previous = model_.previousRoute();
    if (!previous) return screenName(Route::Screen::pages);
    if (previous->screen() == Route::Screen::inspector) return Studio::path(previous->address());
    return screenName(previous->screen());
}

void InspectorView::goBack()
{
    // Opened with no way back (the tour, say), the inspector leads to the pages list.
    if (!model_.goBack()) model_.setRoute(Route(Route::Screen::pages));
}

void InspectorView::showLinks()
{
    model_.setLinksPage(url_);
}

void InspectorView::copyAddress()
{
    auto* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(qtText(url_));
}

bool InspectorView::openInBrowser()
{
    // The qualifier is needed: inside the class the plain name finds this method, which hides the
    // free function of the same name.
    return talvix::openInBrowser(url_);
}

} // namespace talvix
