/*
 * Builds the live crawl screen once and afterwards only adjusts it to the model. Each model change
 * asks for a refresh, which works out the layout for the crawl's state and detail, then sets the
 * header, the map and the widths, renews the rail's cards if the layout calls for others, and
 * fills them with data. Where the notes stand is settled last, since that depends on the heights
 * of the filled cards. The layout last applied is remembered, both to tell whether the rail must
 * be rebuilt and to place the notes again when the window is resized.
 */
#include "TalvixApp/Screens/LiveCrawl/LiveCrawlView.h"

#include <QShortcut>
#include <QVBoxLayout>

#include "TalvixApp/Map/MapCard.h"
#include "TalvixApp/Map/SiteMapCanvas.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/QueuedRefresh.h"
#include "TalvixApp/Screens/Common/SetupCard.h"
#include "TalvixApp/Screens/Common/UrlCapsule.h"
#include "TalvixApp/Screens/LiveCrawl/BasicNumbers.h"
#include "TalvixApp/Screens/LiveCrawl/FinishingCard.h"
#include "TalvixApp/Screens/LiveCrawl/FoundSoFar.h"
#include "TalvixApp/Screens/LiveCrawl/Handoff.h"
#include "TalvixApp/Screens/LiveCrawl/ProgressCard.h"
#include "TalvixApp/Screens/LiveCrawl/QueueCard.h"
#include "TalvixApp/Screens/LiveCrawl/RequestLog.h"
#include "TalvixApp/Screens/LiveCrawl/SpeedCard.h"
#include "TalvixApp/Screens/LiveCrawl/SpiderNotes.h"
#include "TalvixApp/Screens/LiveCrawl/TimingCard.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/DetailToggle.h"
#include "TalvixApp/Studio/ScreenBar.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Surface.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"

namespace talvix {
namespace {

// The rail's scroll area keeps this much room beside its cards for their shadows.
constexpr int railBleed = 12;
// The most samples passed on to a card that shows recent values.
constexpr std::size_t window = 90;

// Gives one field of the last 90 samples as doubles, in the order of the samples; `field` is a
// pointer to a member of MetricSample. Of 100 samples, those from index 10 on are taken; with 90
// or fewer, all of them.
template <typename Field> std::vector<double> recent(const std::vector<MetricSample>& samples, Field field)
{
    // Compared before subtracting, because the sizes are unsigned and a short list would wrap
    // around to a huge index.
    const std::size_t first = samples.size() > window ? samples.size() - window : 0;
    std::vector<double> values;
    for (std::size_t index = first; index < samples.size(); ++index)
        values.push_back(static_cast<double>(samples[index].*field));
    return values;
}

StudioButton* headerButton(const QString& title, Icon::Name icon, StudioButton::Kind kind, QWidget* parent)
{
    auto* button = new StudioButton(title, kind, false, parent);
    button->setIcon(icon, 15);
    return button;
}

} // namespace

// The widgets must be built before the first refresh, which uses them without null checks. That
// refresh also makes the first rail, so the screen is complete before any change arrives.
LiveCrawlView::LiveCrawlView(CrawlModel& model, QWidget* parent)
    : QWidget(parent), model_(model), refreshQueue_(this, [this] { refresh(); })
{
    build();
    connect(&model_, &CrawlModel::changed, this, &LiveCrawlView::changed);
    refresh();
}

LiveCrawlView::~LiveCrawlView() = default;

// Read from the model at every call, so between a change and its refresh it can already differ
// from `shownLayout_`, the layout on screen.
LiveLayout LiveCrawlView::layout() const
{
    const auto& session = model_.session();
    return {session ? std::optional(session->state) : std::nullopt, model_.finishing(), model_.detail(),
            !model_.notes().empty()};
}

// Makes the parts that stay for the life of the screen. The rail is left empty here; its cards
// come and go in rebuildRail.
void LiveCrawlView::build()
{
    auto* root = Boxes::column(this, 0);

    capsule_ = new UrlCapsule;
    auto* controls = new QWidget;
    auto* controlRow = Boxes::row(controls, 10);
    controlRow->addWidget(new DetailToggle(model_, controls));
    pause_ = headerButton(QStringLiteral("Pause"), Icon::Name::pause, StudioButton::Kind::normal, controls);
    stop_ = headerButton(QStringLiteral("Stop"), Icon::Name::stop, StudioButton::Kind::danger, controls);
    controlRow->addWidget(pause_);
    controlRow->addWidget(stop_);
    connect(pause_, &QAbstractButton::clicked, this, [this] { model_.togglePause(); });
    connect(stop_, &QAbstractButton::clicked, this, [this] { model_.stop(); });
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    // Space works while the focus is on this screen or on a widget inside it, not elsewhere in the
    // window.
    space->setContext(Qt::WidgetWithChildrenShortcut);
    connect(space, &QShortcut::activated, this, [this] {
        // The button is hidden whenever pausing is not offered, so its visibility also decides
        // whether the key does anything.
        if (pause_->isVisible()) model_.togglePause();
    });
    root->addWidget(new ScreenBar(capsule_, controls, this));

    auto* surface = new Surface(this);
    body_ = surface;
    // The right margin is only 16 - 12 = 4, because the right column itself keeps 12 free beside
    // its cards; together they leave 16.
    auto* body = Boxes::row(surface, 14, {16, 0, 16 - railBleed, 16});
    root->addWidget(surface, 1);

    auto* mapColumn = new QWidget(surface);
    auto* maps = Boxes::column(mapColumn, 12);
    map_ = new MapCard(model_, mapColumn);
    map_->canvas().setViewpoint("live crawl");
    maps->addWidget(map_, 1);
    log_ = new RequestLog(mapColumn);
    maps->addWidget(log_);
    body->addWidget(mapColumn, 1);

    rightColumn_ = new QWidget(surface);
    auto* right = Boxes::column(rightColumn_, 12);
    scroll_ = new CardScroll(rightColumn_, railBleed, 12);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rail_ = Boxes::column(scroll_->content(), 14, {0, LiveLayout::railPadding, 0, LiveLayout::railPadding});
    right->addWidget(scroll_, 1);
    notesHolder_ = new QWidget(rightColumn_);
    // The same room as beside the cards in the scroll area, so that the notes line up with them.
    auto* notesRow = Boxes::column(notesHolder_, 0, {railBleed, 0, railBleed, 0});
    notes_ = new SpiderNotes(
        [this] { model_.adjust([](CrawlSettings& settings) { settings.renderJavaScript = false; }); }, notesHolder_);
    notesRow->addWidget(notes_);
    right->addWidget(notesHolder_);
    body->addWidget(rightColumn_);
}

// The field does not matter: the layout and the cards draw on many parts of the model, so any
// change refreshes the whole screen.
void LiveCrawlView::changed(ModelField)
{
    refreshQueue_.request();
}

void LiveCrawlView::refresh()
{
    // Told first, as a refresh can also be called directly and not only by the queue.
    refreshQueue_.ran();
    const LiveLayout now = layout();

    const auto& session = model_.session();
    capsule_->setData({session ? std::optional(session->state) : std::nullopt, session ? session->seed : std::string(),
                       model_.site(), model_.finishing().has_value(), model_.elapsed()});
    const bool paused = session && session->state == CrawlState::paused;
    // A click toggles the pause in either state, so only the title and the icon have to follow it.
    pause_->setTitle(paused ? QStringLiteral("Resume") : QStringLiteral("Pause"));
    pause_->setIcon(paused ? Icon::Name::resume : Icon::Name::pause, 15);
    pause_->setVisible(now.showsPauseResume());
    stop_->setVisible(now.showsStop());

    map_->setSubtitle(now.finishing ? QStringLiteral("Pages fetched · final checks in progress")
                                    : QStringLiteral("Each dot is a page, drawn as its link is found."));
    map_->setLive(now.mapLive());
    log_->setVisible(now.showsRequestLog());
    // The cast holds because build() gave the surface a row as its layout.
    static_cast<QBoxLayout*>(body_->layout())->setSpacing(now.bodySpacing());
    // The column is wider than the cards by the shadow room on both sides: 316 + 24 = 340 in
    // advanced detail, 300 + 24 = 324 in basic.
    rightColumn_->setFixedWidth(now.railWidth() + 2 * railBleed);
    rail_->setSpacing(now.railSpacing());

    // Cards are kept as long as the same ones are wanted: going from running to paused only gives
    // them new data, while the start of the closing checks replaces them. The detail counts too,
    // since the progress and speed cards take it when they are made.
    if (now.rail() != shownCards_ || !shownLayout_ || shownLayout_->detail != now.detail) rebuildRail(now);
    shownLayout_ = now;
    refreshCards();
    notesHolder_->setVisible(now.showsNotes());
    // After the cards have their data, since new text can change their heights, and after
    // `shownLayout_` is set, which this reads.
    placeNotes();
}

void LiveCrawlView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeNotes();
}

// Measures the cards and the notes and lets the layout decide. The notes are measured at the
// rail's width wherever they stand, and their holder is left out of the cards, so moving them does
// not by itself change the answer and they do not jump back and forth.
void LiveCrawlView::placeNotes()
{
    if (!shownLayout_) return;
    const int width = shownLayout_->railWidth();
    // Wrapped text needs more height in a narrow rail, which a plain size hint does not tell.
    const auto heightOf = [width](QWidget* widget) {
        return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    };
    std::vector<int> cards;
    // The stretch at the end of the rail has no widget and is passed over as well.
    for (int index = 0; index < rail_->count(); ++index)
        if (QWidget* card = rail_->itemAt(index)->widget(); card && card != notesHolder_) cards.push_back(heightOf(card));
    // A column that has no height yet is judged by the height it asks for.
    const int column = rightColumn_->height() > 0 ? rightColumn_->height() : rightColumn_->sizeHint().height();
    const bool inRail = shownLayout_->notesInRail(column, cards, heightOf(notes_));
    if (inRail != notesInRail_) moveNotes(inRail);
}

// Moves the one notes holder between the two layouts, so the notes widget and what it shows
// survive the move.
void LiveCrawlView::moveNotes(bool intoRail)
{
    notesInRail_ = intoRail;
    auto* right = static_cast<QVBoxLayout*>(rightColumn_->layout());
    // A change of parent hides a widget, so its visibility is noted here and restored at the end.
    // Asked relative to this screen, it is right even while the window is not shown.
    const bool visible = notesHolder_->isVisibleTo(this);
    if (intoRail) {
        right->removeWidget(notesHolder_);
        // Inside the scroll the cards' shadows have their room already.
        notesHolder_->layout()->setContentsMargins(0, 0, 0, 0);
        // Index 2 comes after the progress and speed cards, index 1 after a single finishing or
        // hand-off card.
        rail_->insertWidget(static_cast<int>(shownLayout_ ? shownLayout_->firstGroupSize() : 0), notesHolder_);
    } else {
        rail_->removeWidget(notesHolder_);
        // Removing it from the layout does not change its parent, which is still the scroll's
        // content.
        notesHolder_->setParent(rightColumn_);
        notesHolder_->layout()->setContentsMargins(railBleed, 0, railBleed, 0);
        right->addWidget(notesHolder_);
    }
    notesHolder_->setVisible(visible);
}

// Deletes the cards of the rail and makes those of `layout`, without data; refreshCards has to
// follow to fill them.
void LiveCrawlView::rebuildRail(const LiveLayout& layout)
{
    // The notes are kept: they go back below the rail, and come in again if the new cards need it.
    if (notesInRail_) moveNotes(false);
    // Taking an item out does not delete it, so both the widget and its item are deleted here. The
    // stretch has a null widget, which delete ignores.
    while (QLayoutItem* item = rail_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The cards are gone, and refreshCards tells by these pointers which cards to fill, so none
    // may be left dangling.
    progress_ = nullptr;
    speed_ = nullptr;
    finishing_ = nullptr;
    handoff_ = nullptr;
    timing_ = nullptr;
    queue_ = nullptr;
    setup_ = nullptr;
    numbers_ = nullptr;
    found_ = nullptr;

    QWidget* owner = scroll_->content();
    const bool advanced = layout.advanced();
    for (const LiveLayout::Card card : layout.rail()) {
        QWidget* made = nullptr;
        switch (card) {
        case LiveLayout::Card::progress:
            made = progress_ = new ProgressCard(advanced, owner);
            break;
        case LiveLayout::Card::speed:
            made = speed_ = new SpeedCard(
                advanced, [this](const SpeedCard::Change& change) { model_.adjust(change); }, owner);
            break;
        case LiveLayout::Card::finishing:
            made = finishing_ = new FinishingCard(owner);
            break;
        case LiveLayout::Card::handoff:
            // The actions go by position: summary, crawl again, resume, results. The first and the
            // last both open the overview.
            made = handoff_ =
                new Handoff({[this] { model_.setRoute(Route::Screen::overview); }, [this] { model_.crawlAgain(); },
                             [this] { model_.resume(); }, [this] { model_.setRoute(Route::Screen::overview); }},
                            owner);
            break;
        case LiveLayout::Card::timing:
            made = timing_ = new TimingCard(owner);
            break;
        case LiveLayout::Card::queue:
            made = queue_ = new QueueCard(owner);
            break;
        case LiveLayout::Card::setup:
            made = setup_ = new SetupCard(owner);
            break;
        case LiveLayout::Card::basicNumbers:
            made = numbers_ = new BasicNumbers(owner);
            break;
        case LiveLayout::Card::foundSoFar:
            made = found_ = new FoundSoFar(owner);
            break;
        }
        rail_->addWidget(made);
        // The rail is on screen already: the new cards come now, not a turn of the loop later.
        if (owner->isVisible()) made->show();
    }
    // Takes the spare height, so that a short rail keeps its cards together at the top.
    rail_->addStretch(1);
    rail_->activate();
    shownCards_ = layout.rail();
}

// Fills the cards that stand in the rail, then the request log and the notes. Without a session
// the speed and setup cards show the model's own settings.
void LiveCrawlView::refreshCards()
{
    const auto& session = model_.session();
    const auto& latest = model_.latest();
    const auto& samples = model_.samples();
    const CrawlSettings& settings = session ? session->settings : model_.settings();

    if (progress_)
        progress_->setData(ProgressCard::figures(latest, model_.summary(), model_.remaining(), model_.active(),
                                                 model_.elapsed(), session, model_.urlCounts()));
    if (speed_)
        speed_->setData({settings, latest, recent(samples, &MetricSample::urlsPerSecond), model_.host(),
                         session && session->state == CrawlState::paused});
    // The phase is tested again because it is dereferenced, and the card may still stand from the
    // last layout.
    if (finishing_ && model_.finishing())
        finishing_->setPhase(*model_.finishing(), session && session->settings.checkExternalLinks);
    if (handoff_ && session)
        handoff_->setData(Handoff::figures(session->state, latest, model_.summary(), model_.htmlPages(),
                                           model_.elapsed(), model_.report().has_value(), session->failure,
                                           model_.urlCounts()));
    // Once the crawl has ended, its timings are the whole crawl's, as the dashboard shows them, not
    // those of its last ten seconds.
    const auto ended = model_.active() || model_.finishing() ? std::optional<CrawlReport>() : model_.report();
    if (timing_) timing_->setData(latest, samples, ended);
    // Without a sample the live queue is passed as none rather than as zero.
    if (queue_)
        queue_->setData(QueueCard::summarise(model_.scene().graph()),
                        latest ? std::optional(CrawlFigures::liveQueue(latest, model_.summary(), model_.urlCounts(),
                                                                       model_.active()))
                               : std::nullopt,
                        recent(samples, &MetricSample::queued));
    if (setup_)
        setup_->setData(session ? SetupCard::of(*session) : SetupCard::Data{model_.settings(), {}, 0, {}});
    if (numbers_)
        numbers_->setData(latest, model_.summary(), model_.filesFetched(), model_.urlCounts(), model_.active(), ended);
    if (found_) found_->setData(model_.groups());
    // The log is filled only while it is shown. refresh() sets its visibility first, so a log that
    // has just appeared gets its data in the same pass.
    if (log_->isVisibleTo(this)) log_->setData(model_.requests(), model_.codeCounts());

    SpiderNotes::Data said;
    // With no notes `newest` keeps its default, as front() must not be called on an empty list.
    if (!model_.notes().empty()) said.newest = model_.notes().front();
    said.host = model_.site();
    said.rendering = session && session->settings.renderJavaScript;
    notes_->setData(said);
}

// True also while the window itself is hidden, as only the visibility below this screen counts.
bool LiveCrawlView::showsNotes() const
{
    return notesHolder_->isVisibleTo(this);
}

// Undoes the sum in refresh(): the fixed width is also the minimum width, so 340 - 24 gives 316
// before any layout has run.
int LiveCrawlView::railWidth() const
{
    return rightColumn_->minimumWidth() - 2 * railBleed;
}

} // namespace talvix
