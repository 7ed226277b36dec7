/*
 * Runs the strategy screen in both its routes. Model changes arrive in `changed`, which starts
 * background reads through `loadStrategy` and `loadOther`; their results land in `loaded_` and
 * `figures_`, and `refresh` then shows waiting, problem or content. User actions mostly go the
 * other way: they write the model, and the screen follows when the model reports the change.
 * `showTab` builds the visible tab from `figures_`, a cache of per-tab figures that must be
 * dropped whenever the filters, the candidates or the loaded crawls behind them change.
 */
#include "TalvixApp/Screens/Strategy/StrategyView.h"

#include <QDesktopServices>
#include <QMenu>
#include <QScrollBar>
#include <QStackedLayout>
#include <QUrl>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/EmptyStatePanel.h"
#include "TalvixApp/Screens/Common/ScreenTitle.h"
#include "TalvixApp/Screens/Common/Spinner.h"
#include "TalvixApp/Screens/Common/SavePlace.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/UserFormats.h"
#include "TalvixApp/Screens/Strategy/FunnelTabView.h"
#include "TalvixApp/Screens/Strategy/OverviewTabView.h"
#include "TalvixApp/Screens/Strategy/ProfileTabViews.h"
#include "TalvixApp/Screens/Strategy/PublishingTabView.h"
#include "TalvixApp/Screens/Strategy/StrategyChooser.h"
#include "TalvixApp/Screens/Strategy/TopicExplorer.h"
#include "TalvixApp/Screens/Strategy/TopicsTabView.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/FadeOver.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/ScreenBar.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Surface.h"
#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Support/PendingFile.h"
#include "TalvixCore/Screens/Strategy/FunnelTab.h"
#include "TalvixCore/Screens/Strategy/OverviewTab.h"
#include "TalvixCore/Screens/Strategy/PageTypesTab.h"
#include "TalvixCore/Screens/Strategy/PrioritiesTab.h"
#include "TalvixCore/Screens/Strategy/PublishingTab.h"
#include "TalvixCore/Screens/Strategy/StrategyCandidates.h"
#include "TalvixCore/Screens/Strategy/StrategyCsv.h"
#include "TalvixCore/Screens/Strategy/StrategyTabs.h"
#include "TalvixCore/Screens/Strategy/TechnicalTab.h"
#include "TalvixCore/Screens/Strategy/TopicsTab.h"

namespace talvix {

namespace {

// Shared by the tab row and the column of cards, so that their left and right edges line up.
constexpr int inset = 16;
// Given to the scroll area and used again as the column's top margin; the two have to stay equal.
constexpr int fadeRoom = 12;

// What one read of a crawl gave: its strategy or why it failed, and its profile when that read.
struct CrawlRead {
    // Null when `failure` is set. A missing profile alone does not count as a failure.
    std::shared_ptr<const ContentStrategy> strategy;
    std::optional<std::string> failure;
    std::shared_ptr<const SiteProfile> profile;
    std::shared_ptr<const ContentGaps> gaps;
    // Every tab's figures for the state the read completes, worked out beside the read.
    StrategyTabFigures figures;
};

// Empty when no crawl is open or when it has no earlier one; the strategy is then read without a
// comparison over time.
std::optional<std::string> previousID(const CrawlModel& model)
{
    if (!model.session()) return std::nullopt;
    const auto found = strategycandidates::previous(*model.session(), model.sessions());
    if (!found) return std::nullopt;
    return found->id;
}

// Returns a copy, so the result stays valid if the model's list changes afterwards.
std::optional<CrawlSession> sessionWithID(const std::vector<CrawlSession>& sessions, const std::string& id)
{
    for (const auto& session : sessions)
        if (session.id == id) return session;
    return std::nullopt;
}

} // namespace

StrategyView::StrategyView(CrawlModel& model, bool competitors, QWidget* parent)
    : StrategyView(model, competitors, StrategyReads::fromReports(), parent)
{
}

// The order matters. The widgets must exist before the signal is connected, because `changed`
// touches them. The loads come before `refresh`, so the first state shown already takes them into
// account. Number and date formats are taken once here and used for the life of the view.
StrategyView::StrategyView(CrawlModel& model, bool competitors, StrategyReads reads, QWidget* parent)
    : QWidget(parent), model_(model), competitors_(competitors), reads_(std::move(reads)),
      style_{userNumbers(), userDates()}, strategyLoad_(model, this, "strategy"), otherLoad_(model, this, "strategyOther")
{
    build();
    connect(&model_, &CrawlModel::changed, this, &StrategyView::changed);
    loadStrategy();
    loadOther();
    refresh();
}

QString StrategyView::titleText() const
{
    return competitors_ ? QStringLiteral("Competitor analysis") : QStringLiteral("Content strategy");
}

QString StrategyView::subtitleText() const
{
    // `isVisibleTo` asks whether the label would show if this view did, so the answer is right
    // even while the view itself is not on screen.
    return subtitle_->isVisibleTo(this) ? subtitle_->text() : QString();
}

QString StrategyView::statusLine() const
{
    return status_ && status_->isVisibleTo(this) ? statusText_->text() : QString();
}

// The panel stays in the stack after a later read succeeds, so its existence is not enough: it has
// to be the current page.
QString StrategyView::problemText() const
{
    return problem_ && states_->currentWidget() == problem_ ? problem_->description() : QString();
}

void StrategyView::build()
{
    auto* root = Boxes::column(this, 0);
    auto* leading = screenTitle(titleText(), &subtitle_, 20, 12.5, &title_);

    trailing_ = new QWidget;
    auto* controls = Boxes::row(trailing_, 10);
    compare_ = new StudioButton(QStringLiteral("Compare with\u2026"), StudioButton::Kind::normal, false, trailing_);
    compare_->setIcon(Icon::Name::eye, 13);
    compare_->setToolTip(QStringLiteral("Lay another website\u2019s latest crawl over every tab"));
    // The menu is made anew at each press, so it lists the crawls saved at that moment, and it
    // deletes itself when closed.
    connect(compare_, &QAbstractButton::clicked, this, [this] {
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        populateCompareMenu(*menu);
        menu->popup(compare_->mapToGlobal(QPoint(0, compare_->height())));
    });
    controls->addWidget(compare_);
    export_ = new StudioButton(QStringLiteral("Export CSV"), StudioButton::Kind::normal, false, trailing_);
    export_->setIcon(Icon::Name::export_, 13);
    connect(export_, &QAbstractButton::clicked, this, &StrategyView::exportCSV);
    controls->addWidget(export_);
    root->addWidget(new ScreenBar(leading, trailing_, this));

    auto* body = new QWidget(this);
    states_ = new QStackedLayout(body);
    root->addWidget(body, 1);

    loading_ = strategyparts::waiting(body);
    states_->addWidget(loading_);

    content_ = new QWidget(body);
    auto* column = Boxes::column(content_, 0);
    auto* tabRow = new QWidget(content_);
    auto* tabLine = Boxes::row(tabRow, 12, {inset, 0, inset, 12});
    // The ids and titles are passed with their lengths, so they need not end in a null character.
    std::vector<Segmented::Option> options;
    for (const auto& tab : strategytabs::all)
        options.push_back({QString::fromUtf8(tab.id.data(), static_cast<int>(tab.id.size())),
                           QString::fromUtf8(tab.title.data(), static_cast<int>(tab.title.size())), std::nullopt});
    tabs_ = new Segmented(std::move(options), {}, false, tabRow);
    // A click only writes the model. The tab itself is swapped when the model reports the change
    // to `changed`, the same path a tab opened from elsewhere takes.
    connect(tabs_, &Segmented::selectionChanged, this,
            [this](const QVariant& value) { model_.setStrategyTab(value.toString().toStdString()); });
    tabLine->addWidget(tabs_, 0, Qt::AlignVCenter);
    tabLine->addStretch(1);
    // Starts empty; `refreshBar` fills it while a second site is loaded.
    legends_ = new QWidget(tabRow);
    Boxes::row(legends_, 14);
    tabLine->addWidget(legends_, 0, Qt::AlignVCenter);
    column->addWidget(tabRow);
    scroll_ = new CardScroll(content_, 32, fadeRoom);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The column lines up with the tab row; the cards' shadows keep the column's own margins.
    scroll_->content()->setContentsMargins(0, 0, 0, 0);
    // Other methods rely on the order in this column: the chooser goes in at index 0, and the
    // shown tab goes in just before the stretch, which must stay the last item.
    column_ = Boxes::column(scroll_->content(), 14, {inset, fadeRoom, inset, inset});
    status_ = new QWidget(scroll_->content());
    auto* statusRow = Boxes::row(status_, 8);
    statusRow->addWidget(new Spinner(12, status_), 0, Qt::AlignVCenter);
    statusText_ = new StyledText(12, Studio::ink3, status_);
    statusRow->addWidget(statusText_, 1, Qt::AlignVCenter);
    column_->addWidget(status_);
    column_->addStretch(1);
    column->addWidget(scroll_, 1);
    states_->addWidget(content_);
}

void StrategyView::changed(ModelField field)
{
    switch (field) {
    case ModelField::session:
        // The strategy goes first: for a new crawl it drops the old data, and `loadOther` then
        // finds none and clears the comparison made against it.
        loadStrategy();
        loadOther();
        refresh();
        break;
    case ModelField::sessions:
        // The candidates follow the saved crawls; nothing is read again.
        figures_.overview.reset();
        refreshBar();
        refreshTop();
        // Of the tabs, only the overview is built from the candidate list, so the others can stay
        // as they are. Passing true keeps the scroll position.
        if (shownTab_ == "overview") showTab(true);
        break;
    case ModelField::strategyOther:
        loadOther();
        refresh();
        break;
    case ModelField::strategyTab:
        // Tabs are compared after `effective`, so an id that resolves to the tab already shown
        // does not rebuild it.
        if (strategytabs::effective(model_.strategyTab()) != shownTab_) showTab(false);
        tabs_->setSelection(QString::fromStdString(shownTab_), true);
        break;
    default:
        break;
    }
}

// Reads each crawl once: the session id is the key, and a key already asked for returns early. The
// background part works only on copies captured here, because the model, filters and widgets
// belong to the GUI thread.
void StrategyView::loadStrategy()
{
    const std::string key = model_.session() ? model_.session()->id : std::string();
    if (!model_.store() || !model_.session()) return;
    if (strategyLoad_.asked(key)) return;
    // Dropping the data before the request makes `refresh` show the waiting page instead of the
    // previous crawl's figures.
    loaded_.data.reset();
    loaded_.profile.reset();
    figures_ = {};
    failure_.reset();
    const auto previous = previousID(model_);
    strategyLoad_.request(
        key,
        [reads = reads_, key, previous, filters = filters_, style = style_,
         candidates = strategycandidates::others(model_.session(), model_.sessions())](CrawlStore& store) {
            CrawlRead read;
            // The error is kept as text in the result and not thrown on, so the profile is still
            // read.
            try {
                read.strategy = reads.strategy(store, key, previous);
            } catch (...) {
                read.failure = userText(std::current_exception());
            }
            // A profile that cannot be read is left null without a message; the strategy is
            // delivered all the same.
            try {
                read.profile = std::make_shared<const SiteProfile>(reads.profile(store, key));
            } catch (...) {
            }
            // Only this crawl is filled in, so these are the figures of a single site. `loadOther`
            // works out a new set once a second one is read.
            StrategyLoaded loaded;
            loaded.data = read.strategy;
            loaded.profile = read.profile;
            read.figures = StrategyTabFigures::all(loaded, filters, candidates, style);
            return read;
        },
        [this, filters = filters_, candidates = strategycandidates::others(model_.session(), model_.sessions())](
            Outcome<CrawlRead> outcome) {
            // Failure can come in two ways: as text inside a result that arrived, or as the error
            // of a read that gave no result. Both end up in `failure_`.
            if (outcome.ok()) {
                loaded_.data = outcome.value().strategy;
                loaded_.profile = outcome.value().profile;
                failure_ = outcome.value().failure;
                takeFigures(std::move(outcome.value().figures), filters, candidates);
            } else {
                failure_ = outcome.error();
            }
            // Only now can a chosen comparison start, since it needs the data just stored. Calling
            // it before `refresh` lets the status line show that read at once.
            loadOther();
            refresh();
        });
}

// `asked` and `candidates` are the values the read started with. If the user changed a filter
// meanwhile, the figures that depend on filters are dropped and the rest are kept; if the saved
// crawls changed, only the overview is dropped.
void StrategyView::takeFigures(StrategyTabFigures figures, const StrategyFilters& asked,
                               const std::vector<CrawlSession>& candidates)
{
    figures_ = std::move(figures);
    // What changed while the read ran is worked out again when its tab shows.
    if (asked != filters_) figures_.forgetFiltered();
    if (candidates != strategycandidates::others(model_.session(), model_.sessions())) figures_.overview.reset();
}

// Joins the open crawl, the chosen one and whether data is loaded, with a control character
// between them so that neighbouring parts cannot run together. For session "a", choice "b" and
// loaded data the parts are "a", "b" and "data"; a missing part is empty.
std::string StrategyView::otherKey() const
{
    return (model_.session() ? model_.session()->id : std::string()) + "\x01" + model_.strategyOther().value_or("") +
           "\x01" + (loaded_.data ? "data" : "");
}

void StrategyView::clearComparison()
{
    otherLoad_.forget();
    // Cached figures are dropped only if a second site went into them, which has to be checked
    // before the resets below. Without the check, the single-site figures that a read has just
    // delivered would be thrown away and worked out again.
    if (loaded_.gaps || loaded_.other || loaded_.otherProfile) figures_ = {};
    loaded_.gaps.reset();
    loaded_.other.reset();
    loaded_.otherProfile.reset();
    loadingOther_ = false;
    otherFailure_.reset();
}

// A choice alone is not enough: the id must also be a candidate for the open crawl among the saved
// ones. Callers treat any other choice as no comparison.
bool StrategyView::choiceCompares() const
{
    const auto& chosen = model_.strategyOther();
    return chosen && strategycandidates::isCandidate(*chosen, model_.session(), model_.sessions());
}

// Starts the second site's read, or clears the comparison when there is no data or no valid
// choice. An earlier comparison stays in `loaded_` while the new one is read, so the tabs keep
// showing it with the status line above.
void StrategyView::loadOther()
{
    const auto& chosen = model_.strategyOther();
    if (!loaded_.data || !model_.store() || !choiceCompares()) {
        clearComparison();
        return;
    }
    const std::string key = otherKey();
    // Several model changes lead here; the same pair of crawls is not read again for each.
    if (otherLoad_.asked(key)) return;
    const std::string id = *chosen;
    const auto session = sessionWithID(model_.sessions(), id);
    // The name is settled now for use in a failure message, because the crawl may have left the
    // saved list by the time the read ends. Without a matching session the id stands in.
    const std::string host = session ? strategycandidates::displayHost(*session) : id;
    loadingOther_ = true;
    otherFailure_.reset();
    otherLoad_.request(
        key,
        [reads = reads_, id, data = loaded_.data, profile = loaded_.profile, filters = filters_, style = style_,
         candidates = strategycandidates::others(model_.session(), model_.sessions())](CrawlStore& store) {
            CrawlRead read;
            try {
                // The second site is read without an earlier crawl of its own.
                read.strategy = reads.strategy(store, id, std::nullopt);
            } catch (...) {
                read.failure = userText(std::current_exception());
                // The gaps need both strategies, so nothing more can be worked out.
                return read;
            }
            // The comparison works on the two loaded values, with the store's lock released.
            read.gaps = std::make_shared<const ContentGaps>(ContentGaps::compare(*data, *read.strategy));
            try {
                read.profile = std::make_shared<const SiteProfile>(reads.profile(store, id));
            } catch (...) {
            }
            // Holds both sites, so the figures made from it replace the single-site ones for every
            // tab.
            StrategyLoaded loaded{data, profile, read.strategy, read.profile, read.gaps};
            read.figures = StrategyTabFigures::all(loaded, filters, candidates, style);
            return read;
        },
        [this, host, filters = filters_, candidates = strategycandidates::others(model_.session(), model_.sessions())](
            Outcome<CrawlRead> outcome) {
            // Cleared on success and failure alike, before `refresh`, or the status line would go
            // on saying that the crawl is being read.
            loadingOther_ = false;
            const std::optional<std::string> failure =
                outcome.ok() ? outcome.value().failure : std::optional<std::string>(outcome.error());
            if (failure) {
                // The comparison shown before stays.
                otherFailure_ = "Couldn\u2019t read the crawl of " + host + ": " + *failure;
            } else {
                loaded_.other = outcome.value().strategy;
                loaded_.gaps = outcome.value().gaps;
                loaded_.otherProfile = outcome.value().profile;
                takeFigures(std::move(outcome.value().figures), filters, candidates);
            }
            refresh();
        });
}

// Picks one of three pages: the content once data is there, the problem panel when the read
// failed, and otherwise the spinner. The bar is refreshed in each case, since its controls are
// hidden without data.
void StrategyView::refresh()
{
    refreshBar();
    if (!loaded_.data) {
        if (failure_) {
            // The old panel is replaced and not reused, because the message is given to the panel
            // when it is made.
            if (problem_) {
                states_->removeWidget(problem_);
                problem_->hide();
                problem_->deleteLater();
            }
            problem_ = new EmptyStatePanel(Icon::Name::alert, QStringLiteral("Couldn\u2019t read this crawl"),
                                           QString::fromStdString(*failure_), this);
            states_->addWidget(problem_);
            states_->setCurrentWidget(problem_);
        } else {
            states_->setCurrentWidget(loading_);
        }
        return;
    }
    states_->setCurrentWidget(content_);
    refreshTop();
    // An empty `shownTab_` means no tab has been built yet, so the first one starts at the top;
    // later refreshes of the same tab keep their scroll position.
    showTab(!shownTab_.empty());
}

void StrategyView::refreshBar()
{
    // Without data there is no site name to show and nothing to compare or export, so the subtitle
    // and buttons are hidden and the rest is skipped.
    const bool ready = loaded_.data != nullptr;
    trailing_->setVisible(ready);
    subtitle_->setVisible(ready);
    if (!ready) return;
    const ContentStrategy& data = *loaded_.data;
    // Two sites are named whole: where both do not fit, the second is left to the compare button.
    subtitle_->setDropsParts(true, loaded_.other ? QStringLiteral(" and ") : QStringLiteral(" \u00B7 "));
    if (loaded_.other)
        subtitle_->setText(QString::fromStdString(data.site + " and " + loaded_.other->site));
    else
        subtitle_->setText(QString::fromStdString(
            data.site + " \u00B7 " +
            strategyformat::counted(static_cast<std::int64_t>(data.pages.size()), "page", style_.numbers)));
    compare_->setTitle(loaded_.other ? QString::fromStdString("Compared with " + loaded_.other->site)
                                     : QStringLiteral("Compare with\u2026"));
    compare_->setKind(loaded_.other ? StudioButton::Kind::primary : StudioButton::Kind::normal);
    // The legends name both sites while a second one is loaded.
    auto* layout = legends_->layout();
    // A layout item does not own its widget, so both are deleted. Taking index 0 until nothing is
    // left avoids skipping items as the rest move up.
    while (auto* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (loaded_.other)
        layout->addWidget(strategyparts::legends({{"You \u00B7 " + data.site, StrategyTone::accent},
                                                  {loaded_.other->site, StrategyTone::rival}},
                                                 legends_));
}

// Decides what stands above the tab: the chooser, the status line or neither. The chooser is
// rebuilt each time, so it follows the current candidates and goes away once a valid choice is
// made.
void StrategyView::refreshTop()
{
    if (chooser_) {
        column_->removeWidget(chooser_);
        chooser_->hide();
        chooser_->deleteLater();
        chooser_ = nullptr;
    }
    if (!loaded_.data) return;
    if (competitors_ && !choiceCompares()) {
        chooser_ = makeChooser();
        column_->insertWidget(0, chooser_);
        // The status line tells of a chosen crawl, so it has no place beside the chooser.
        status_->hide();
        return;
    }
    if (loadingOther_) {
        statusText_->setText(QStringLiteral("Reading the other crawl\u2026"));
        // Reading and failure share one row; the spinner is shown only for the former. `loadOther`
        // clears the old failure when it starts a read, so the two messages do not compete.
        status_->findChild<Spinner*>()->show();
        status_->show();
    } else if (otherFailure_) {
        statusText_->setText(QString::fromStdString(*otherFailure_));
        status_->findChild<Spinner*>()->hide();
        status_->show();
    } else {
        status_->hide();
    }
}

// Needs `loaded_.data`, which `refreshTop` checks before calling. Choosing a site writes the
// model, and the resulting change both starts the read and removes the chooser.
QWidget* StrategyView::makeChooser()
{
    return new StrategyChooser(loaded_.data->site, strategycandidates::others(model_.session(), model_.sessions()),
                               [this](const std::string& id) { model_.setStrategyOther(id); },
                               [this] { model_.crawlCompetitor(); }, scroll_->content());
}

void StrategyView::populateCompareMenu(QMenu& menu)
{
    const auto candidates = strategycandidates::others(model_.session(), model_.sessions());
    // A disabled line explains the empty list; the entry for crawling a competitor is still
    // offered below it.
    if (candidates.empty()) menu.addAction(QStringLiteral("No other website crawled yet"))->setEnabled(false);
    for (const auto& candidate : candidates) {
        auto* action = menu.addAction(QString::fromStdString(strategycandidates::menuTitle(candidate, style_.dates)));
        action->setData(QString::fromStdString(candidate.id));
        connect(action, &QAction::triggered, this, [this, id = candidate.id] { model_.setStrategyOther(id); });
    }
    menu.addSeparator();
    connect(menu.addAction(QStringLiteral("Crawl a competitor\u2026")), &QAction::triggered, this,
            [this] { model_.crawlCompetitor(); });
    // Clearing the choice is offered only while it counts as a comparison. The change then reaches
    // `loadOther`, which drops the second site.
    if (choiceCompares())
        connect(menu.addAction(QStringLiteral("Stop comparing")), &QAction::triggered, this,
                [this] { model_.setStrategyOther(std::nullopt); });
}

// The callbacks capture this view, so they must not be called after it is gone; the tabs that
// receive them are its descendants. The inner lambdas can capture their arguments by reference
// because `easing` runs them before it returns.
StrategyActions StrategyView::actions()
{
    StrategyActions made;
    made.setFilters = [this](StrategyFilters filters) { setFilters(std::move(filters)); };
    made.choose = [this](StrategyFilters filters) { easing(Motion::small, [&] { setFilters(std::move(filters)); }); };
    made.search = [this](std::string text) { search(text); };
    made.openTab = [this](std::string tab) {
        easing(Motion::standard, [&] { model_.setStrategyTab(std::move(tab)); });
    };
    made.openTabWith = [this](StrategyFilters filters, std::string tab) {
        openTabWith(std::move(filters), std::move(tab));
    };
    made.openTopic = [this](StrategyFilters filters) {
        easing(Motion::standard, [&] { openTabWith(std::move(filters), "topics"); });
    };
    made.openPage = [this](std::string url) { model_.setRoute(Route::inspector(std::move(url))); };
    made.openLink = [this](std::string url) { openLink(url); };
    made.compareWith = [this](std::string id) { model_.setStrategyOther(std::move(id)); };
    made.crawlCompetitor = [this] { model_.crawlCompetitor(); };
    return made;
}

// The filters are stored before the tab is switched, because the model's change leads to
// `showTab`, which reads them. If the tab is already on screen, `changed` would see no difference
// and draw nothing, so it is shown again directly.
void StrategyView::openTabWith(StrategyFilters filters, std::string tab)
{
    if (filters != filters_) figures_.forgetFiltered();
    filters_ = std::move(filters);
    if (strategytabs::effective(tab) == shownTab_)
        showTab(true);
    else
        model_.setStrategyTab(std::move(tab));
}

// `showTab` takes the spring out of `easing_` when it swaps the tab, so one click fades one swap.
// The reset at the end covers a change that showed no tab, whose spring would otherwise animate
// some later, unrelated refresh.
void StrategyView::easing(Spring spring, const std::function<void()>& change)
{
    // Only a tab shown while `change` runs eases in; a change that shows nothing leaves no spring.
    easing_ = spring;
    change();
    easing_.reset();
}

void StrategyView::setFilters(StrategyFilters filters)
{
    // Equal filters end here, so a repeated click neither drops cached figures nor rebuilds the
    // tab.
    if (filters == filters_) return;
    figures_.forgetFiltered();
    filters_ = std::move(filters);
    showTab(true);
}

// Does not go through `showTab`, which would replace the tab's widgets at every keystroke. Only
// the cached topic figures are dropped, so the tab uses the new text when it is next built, and
// the explorer on screen is handed its new results directly.
void StrategyView::search(const std::string& text)
{
    filters_.search = text;
    figures_.topics.reset();
    // Null when another tab is shown or none has been built; the text is then only stored.
    auto* topics = dynamic_cast<TopicsTabView*>(tabView_);
    if (!topics || !topics->explorer() || !loaded_.data) return;
    topics->explorer()->showResults(topicstab::explorer(*loaded_.data, filters_, style_));
}

void StrategyView::openLink(const std::string& address)
{
    // Only web addresses ever reach the browser.
    const auto link = strategyfigures::exampleLink(address);
    if (!link) return;
    // A set `linkOpener_` receives the address in place of the desktop's browser.
    if (linkOpener_)
        linkOpener_(*link);
    else
        QDesktopServices::openUrl(QUrl(QString::fromStdString(*link)));
}

// Builds the current tab's widget and swaps it for the shown one. `settled` says that the caller
// is redrawing and not navigating; the scroll position is kept only if that holds and the tab is
// also unchanged.
void StrategyView::showTab(bool settled)
{
    if (!loaded_.data) return;
    const std::string tab = strategytabs::effective(model_.strategyTab());
    // Compared before `shownTab_` is overwritten on the next line.
    const bool same = tab == shownTab_ && settled;
    shownTab_ = tab;
    tabs_->setSelection(QString::fromStdString(tab));
    // Read while the old tab is still in place, since removing it can change the scroll range.
    const int offset = scroll_->verticalScrollBar()->value();
    QWidget* parent = scroll_->content();
    QWidget* made = nullptr;
    const auto& data = loaded_.data;
    // Works out a tab's figures only if the cache holds none, and stores them there. The reference
    // points into `figures_`, so it is good only until that entry is reset; here it is handed
    // straight to a constructor.
    const auto figure = [](auto& cached, auto compute) -> const auto& {
        if (!cached) cached = compute();
        return *cached;
    };
    auto& figures = figures_;
    // A tab whose figures are missing (after a change of the filters) works them out now.
    if (tab == "topics") {
        made = new TopicsTabView(data, figure(figures.topics, [&] { return topicstab::build(loaded_, filters_, style_); }),
                                 filters_, style_, actions(), parent);
    } else if (tab == "funnel") {
        made = new FunnelTabView(data, figure(figures.funnel, [&] { return funneltab::build(loaded_, filters_, style_); }),
                                 filters_, style_, actions(), same, parent);
    } else if (tab == "publishing") {
        made = new PublishingTabView(
            figure(figures.publishing, [&] { return publishingtab::build(loaded_, filters_, style_); }), filters_, style_,
            actions(), same, parent);
    } else if (tab == "types") {
        made = new PageTypesTabView(figure(figures.types, [&] { return pagetypestab::build(loaded_, style_); }),
                                    actions(), parent);
    } else if (tab == "priorities") {
        made = new PrioritiesTabView(figure(figures.priorities, [&] { return prioritiestab::build(loaded_, style_); }),
                                     actions(), parent);
    } else if (tab == "technical") {
        made = new TechnicalTabView(figure(figures.technical, [&] { return technicaltab::build(loaded_, style_); }),
                                    parent);
    } else {
        // Takes every id not matched above. It alone receives the candidates, which is why a
        // change of the saved crawls resets only its figures.
        made = new OverviewTabView(figure(figures.overview,
                                          [&] {
                                              return overviewtab::build(
                                                  loaded_,
                                                  strategycandidates::others(model_.session(), model_.sessions()),
                                                  style_);
                                          }),
                                   style_, actions(), parent);
    }
    // Captures locals by reference, so it has to run before `showTab` returns, whether directly or
    // through the fade.
    const auto swap = [&] {
        if (tabView_) {
            column_->removeWidget(tabView_);
            tabView_->hide();
            tabView_->deleteLater();
        }
        tabView_ = made;
        // Just before the closing stretch. With only the status row and the stretch in the column
        // the count is 2 and the tab goes to index 1; with the chooser on top the count is 3 and
        // it goes to index 2.
        column_->insertWidget(column_->count() - 1, tabView_);
        tabView_->show();
        if (same) {
            // The same tab shown again keeps its place on the screen.
            scroll_->content()->adjustSize();
            // A scroll bar clamps its value to its range, so the content is resized first; set
            // earlier, a deep position could be cut to the range of a shorter layout.
            scroll_->verticalScrollBar()->setValue(offset);
        } else {
            scroll_->verticalScrollBar()->setValue(0);
        }
    };
    // A click that chose something (a chip, a row, a stage) or opened a tab: the new look fades in
    // over the old along the click's spring; anything else shows at once.
    if (const auto spring = std::exchange(easing_, std::nullopt))
        fadeChange(*scroll_->viewport(), *spring, swap);
    else
        swap();
}

// Ends without a word in two cases: there is no export plan for the current tab and data, or no
// path was chosen.
void StrategyView::exportCSV()
{
    const auto plan = strategycsv::plan(loaded_, model_.strategyTab());
    if (!plan) return;
    const QString suggested = QString::fromStdString(plan->name);
    // A set `saveChooser_` answers in place of the save dialog. Either may return nothing or an
    // empty path.
    const auto chosen =
        saveChooser_ ? saveChooser_(suggested) : chooseSavePlace(model_, this, suggested, QStringLiteral("CSV (*.csv)"));
    if (!chosen || chosen->isEmpty()) return;
    // The file is made in the background from the state at the press; a later change of the
    // screen does not change it.
    model_.runExport(
        "Exporting content strategy", chosen->toStdString(),
        [loaded = loaded_, kind = plan->kind, path = chosen->toStdString()](const ExportProgress&) {
            // The whole text is made before the file object exists, and the commit comes last, so
            // an error on the way leaves the export uncommitted.
            const std::string text = strategycsv::file(kind, loaded);
            PendingFile file(path);
            file.write(text);
            file.commit();
        });
}

} // namespace talvix
