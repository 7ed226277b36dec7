// Event intake and the pump: every engine event is handled at once for what must be seen at
// once (the map, the closing stage, state changes); the rest waits in buffers that the pump moves
// into the observed state five times a second.
#include "TalvixApp/Model/CrawlModel.h"

#include "TalvixApp/Model/CrawlHosts.h"

#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Screens/Issues/IssueWindow.h"
#include "TalvixCore/Screens/Overview/IssueListFigures.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Web/Pacing/CrawlEstimate.h"

#include <QMetaObject>

#include <algorithm>
#include <mutex>

namespace talvix {

namespace {

constexpr double pumpPause = 0.2;
constexpr std::size_t notesKept = 12;
constexpr double refreshInterval = 1.0;

template <typename T> void keepFirst(std::vector<T>& list, std::size_t count)
{
    if (list.size() > count) list.resize(count);
}

bool hasEnded(CrawlState state)
{
    return state != CrawlState::running && state != CrawlState::paused;
}

} // namespace

// ---- Subscription ----

void CrawlModel::subscribe()
{
    events_.emplace(engine_->events());
    doorbell_ = std::make_shared<Doorbell>();
    doorbell_->model = this;
    // Rung on the engine's threads when events arrive in an empty stream; the GUI thread takes
    // them all in one go.
    events_->setNotifier([doorbell = doorbell_] {
        std::lock_guard lock(doorbell->mutex);
        if (doorbell->model) {
            QMetaObject::invokeMethod(
                doorbell->model, [model = doorbell->model] { model->takeEvents(); }, Qt::QueuedConnection);
        }
    });
    takeEvents();
}

void CrawlModel::takeEvents()
{
    if (!events_ || intakeHolds_ > 0) return;
    for (const auto& event : events_->drain())
        receive(event);
}

void CrawlModel::holdIntake()
{
    ++intakeHolds_;
}

void CrawlModel::releaseIntake()
{
    if (--intakeHolds_ == 0) takeEvents();
}

// ---- receive ----

bool CrawlModel::forOpenCrawl() const
{
    return !runningID_ || (session_ && session_->id == *runningID_);
}

void CrawlModel::receive(const CrawlEvent& event)
{
    if (forOpenCrawl()) {
        receiveForOpenCrawl(event);
    } else {
        receiveForOtherCrawl(event);
    }
}

// The engine runs a crawl while the user looks at another stored one. Its events carry no crawl
// id, so they must not reach the open crawl's map or figures; only keeping awake and the list of
// stored crawls follow it.
void CrawlModel::receiveForOtherCrawl(const CrawlEvent& event)
{
    const auto* change = event.as<CrawlEvent::StateChanged>();
    if (!change) return;
    stayAwake(change->state == CrawlState::running);
    if (hasEnded(change->state)) {
        runningID_.reset();
        reloadSessions();
        compactIfOwed();
        releaseAfterCrawl();
    }
}

void CrawlModel::receiveForOpenCrawl(const CrawlEvent& event)
{
    scene_->apply(event, clock_->now());
    std::visit(
        [this](const auto& payload) {
            using Case = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Case, CrawlEvent::Discovered>) {
                dirty_ = true;
            } else if constexpr (std::is_same_v<Case, CrawlEvent::FetchStarted>) {
                assign(preparing_, std::optional<std::string>(), ModelField::preparing);
                dirty_ = true;
            } else if constexpr (std::is_same_v<Case, CrawlEvent::FetchFinished>) {
                // Already in the log the crawl was opened with: saved before the log was read.
                if (payload.saved != 0 && payload.saved <= loggedThrough_) return;
                // Its line shows with the read of the store that counts it, so that the status
                // counts beside the list always hold the lines listed.
                pendingRequests_.push_back(
                    RequestLine{UUID::random(), latest_ ? latest_->t : 0, payload.page, payload.saved});
                dirty_ = true;
            } else if constexpr (std::is_same_v<Case, CrawlEvent::Sample>) {
                pendingSamples_.push_back(payload.sample);
                dirty_ = true;
            } else if constexpr (std::is_same_v<Case, CrawlEvent::Finishing>) {
                if (!session_ || session_->id != payload.sessionID) return;
                setFinishing(payload.phase);
                scene_->live = false;
                dirty_ = true;
            } else if constexpr (std::is_same_v<Case, CrawlEvent::StateChanged>) {
                stateChanged(payload);
                dirty_ = true;
            } else if constexpr (std::is_same_v<Case, CrawlEvent::Preparing>) {
                assign(preparing_, std::optional<std::string>(payload.text), ModelField::preparing);
                dirty_ = true;
            }
        },
        event.value);
}

void CrawlModel::stateChanged(const CrawlEvent::StateChanged& change)
{
    const CrawlState state = change.state;
    if (state != CrawlState::running) assign(preparing_, std::optional<std::string>(), ModelField::preparing);
    if (hasEnded(state)) {
        runningID_.reset();
        // The run's last sample came before its end: the closing figures read it, not the one
        // before it.
        takeSamples();
        compactIfOwed();
    }

    if (state == CrawlState::completed && session_) {
        // The closing stage ends, and the session becomes completed, once the final figures are in.
        setFinishing(CrawlFinishingPhase::preparingReport());
        scene_->live = false;
        const std::string id = session_->id;
        QMetaObject::invokeMethod(
            this, [this, id] { finished(id, CrawlState::completed); }, Qt::QueuedConnection);
        return;
    }
    setFinishing(std::nullopt);
    if (session_) {
        auto updated = *session_;
        updated.state = state;
        // The engine says why a crawl failed even when the store could not keep it.
        if (change.failure) updated.failure = change.failure;
        assignAlways(session_, std::optional<CrawlSession>(std::move(updated)), ModelField::session);
    }
    scene_->live = state == CrawlState::running;
    stayAwake(state == CrawlState::running);
    if ((state == CrawlState::stopped || state == CrawlState::failed) && session_) {
        const std::string id = session_->id;
        QMetaObject::invokeMethod(
            this, [this, id, state] { finished(id, state); }, Qt::QueuedConnection);
    }
}

// ---- The pump ----

void CrawlModel::schedulePump()
{
    clock_->after(pumpPause, this, [this] { pump(); });
}

void CrawlModel::releaseCountedRequests()
{
    // Lines arrive in the order the fetches were saved, so the counted ones are a leading run.
    const auto counted = std::find_if(pendingRequests_.begin(), pendingRequests_.end(), [this](const RequestLine& line) {
        return line.saved > countedThrough_;
    });
    if (counted == pendingRequests_.begin()) return;
    std::vector<RequestLine> lines(std::make_move_iterator(std::make_reverse_iterator(counted)),
                                   std::make_move_iterator(pendingRequests_.rend()));
    lines.insert(lines.end(), requests_.begin(), requests_.end());
    keepFirst(lines, requestLogLength);
    pendingRequests_.erase(pendingRequests_.begin(), counted);
    assignAlways(requests_, std::move(lines), ModelField::requests);
}

void CrawlModel::pump()
{
    if (!dirty_ && !refreshOwed_) {
        schedulePump();
        return;
    }
    dirty_ = false;

    releaseCountedRequests();

    takeSamples();

    // The events may have brought the dots of pages the selected issue is on.
    lightWaitingPages();
    bumpMapRevision();

    // A change since the last read is read at the next beat due, even when no event follows it
    // (the last pages before a pause).
    refreshOwed_ = store_ && session_;
    if (refreshOwed_ && clock_->now() - lastSummaryAt_ > refreshInterval) {
        lastSummaryAt_ = clock_->now();
        refreshOwed_ = false;
        refreshFromStore();
        return; // the next cycle is armed once the refresh is in
    }
    schedulePump();
}

// Moves the samples that came in since the last beat into the observed state, with the time
// left and the narrator's notes on them.
void CrawlModel::takeSamples()
{
    if (pendingSamples_.empty()) return;
    std::optional<MetricSample> previous =
        samples_.empty() ? std::nullopt : std::optional<MetricSample>(samples_.back());
    // Appended in place: the list grows by a sample a second for as long as the crawl runs.
    samples_.insert(samples_.end(), pendingSamples_.begin(), pendingSamples_.end());
    emit changed(ModelField::samples);
    assign(latest_, std::optional<MetricSample>(samples_.back()), ModelField::latest);
    assign(remaining_, CrawlEstimate::remaining(samples_), ModelField::remaining);
    if (session_) {
        // The site as the notes name it, with its port: two local sites share a host.
        const std::string named = site();
        auto notes = notes_;
        for (const auto& sample : pendingSamples_) {
            auto heard = voice_->hear(sample, previous, session_->settings, named, remaining_);
            if (!heard.empty()) {
                std::vector<SpiderNote> newest(heard.rbegin(), heard.rend());
                newest.insert(newest.end(), notes.begin(), notes.end());
                keepFirst(newest, notesKept);
                notes = std::move(newest);
            }
            previous = sample;
        }
        assign(notes_, std::move(notes), ModelField::notes);
    }
    pendingSamples_.clear();
}

// Reads the open crawl's figures. The answer belongs to the crawl that was open when it was
// asked for: when another crawl has been opened or started meanwhile, it is dropped.
void CrawlModel::refreshFromStore()
{
    struct Figures {
        std::optional<CrawlSummary> summary;
        std::optional<std::vector<IssueGroup>> groups;
        std::optional<FetchLog> fetches;
        std::optional<CrawlSession> stored;
        // The selected issue's pages, read when it is on other pages than those lit, and its rows
        // when they are not all among the pages added.
        std::optional<IssueHighlight> highlight;
        std::optional<std::vector<SEOIssue>> rows;
    };
    const CrawlToken asked = token();
    const std::string id = session_->id;
    const bool wantsFinding = !finishing_ && session_->state == CrawlState::running;
    // A selection still being read is left to that read.
    const auto selected = issuePagesLoading_ ? std::nullopt : selectedIssue_;
    auto store = store_;
    inBackground(
        [store, id, wantsFinding, selected, lit = lit_.taken()] {
            Figures figures;
            // One turn of the store, so that the figures shown together are of one moment of the
            // crawl. Each read stands on its own: one failing leaves the others.
            store->serialized([&] {
                try {
                    figures.summary = store->summary(id);
                } catch (const std::exception&) {
                }
                try {
                    figures.groups = store->issueGroups(id);
                    if (selected) {
                        const auto pages = IssueListFigures::pagesOf(*selected, *figures.groups);
                        if (pages != lit.pages)
                            figures.highlight = readHighlightChange(*store, id, *selected, lit, pages);
                        if (figures.highlight && !figures.highlight->added)
                            figures.rows = store->issues(id, std::nullopt, *selected, 0);
                    }
                } catch (const std::exception&) {
                }
                try {
                    figures.fetches = store->fetchLog(id, 0);
                } catch (const std::exception&) {
                }
                if (wantsFinding) {
                    try {
                        figures.stored = store->session(id);
                    } catch (const std::exception&) {
                    }
                }
            });
            return figures;
        },
        [this, asked, wantsFinding, selected, lit = lit_.taken()](Outcome<Figures> outcome) {
            schedulePump();
            if (!outcome.ok() || !current(asked)) return;
            auto& figures = outcome.value();
            if (figures.fetches) showFetchCounts(*figures.fetches);
            if (figures.summary) assignAlways(summary_, std::move(*figures.summary), ModelField::summary);
            // Read for the highlight as it stood when asked: another read of the selection since
            // has its own pages.
            if (selected && selectedIssue_ == selected && !issuePagesLoading_ && lit_.taken() == lit &&
                figures.highlight) {
                if (figures.highlight->added) {
                    auto rows = selectedIssuePages_;
                    mergeIntoWindow(rows, std::move(figures.highlight->addedRows),
                                    static_cast<std::size_t>(CrawlStore::issuesPerWindow));
                    figures.rows = std::move(rows);
                }
                showHighlight(std::move(*figures.highlight));
                if (figures.rows) showIssueRows(std::move(*figures.rows));
            }
            if (figures.groups) assignAlways(groups_, std::move(*figures.groups), ModelField::groups);
            // Asked only for a running crawl that is not closing; it may have changed since.
            if (!wantsFinding || finishing_ || !session_ || session_->state != CrawlState::running) return;
            CrawlSession seen = *session_;
            if (figures.stored) {
                seen.robotsStatus = figures.stored->robotsStatus;
                seen.sitemapCount = figures.stored->sitemapCount;
            }
            if (auto finding = voice_->notice(elapsed(), summary_, codeCounts_, groups_, latest_, seen,
                                              site())) {
                auto notes = notes_;
                notes.insert(notes.begin(), std::move(*finding));
                keepFirst(notes, notesKept);
                assign(notes_, std::move(notes), ModelField::notes);
            }
        });
}

} // namespace talvix
