// Stored crawls and projects: opening a crawl, deleting crawls and projects, project details,
// the issue selection, the level of detail, page-speed checks and the database's size.
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/SpeedCheck.h"

#include "TalvixApp/Model/DatabaseSize.h"
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"

#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <QPointer>

#include <algorithm>
#include <future>
#include <iterator>

namespace talvix {

namespace {

bool isActive(CrawlState state)
{
    return state == CrawlState::running || state == CrawlState::paused;
}

bool hasIssue(const std::vector<IssueGroup>& groups, const std::string& type)
{
    return std::any_of(groups.begin(), groups.end(), [&](const IssueGroup& group) { return group.type == type; });
}

} // namespace

// ---- Opening ----

void CrawlModel::open(const CrawlSession& opened)
{
    openShowing(opened, std::nullopt);
}

// Opens a stored crawl and shows `screen` once it is loaded, or, without one, the screen its
// state calls for.
void CrawlModel::openShowing(const CrawlSession& opened, std::optional<Route> screen)
{
    if (!store_) return;
    if (active() && session_->id == opened.id) {
        setRoute(Route::Screen::live);
        return;
    }
    setProblem(std::nullopt);
    assign(opening_, std::optional<std::string>(opened.seed), ModelField::opening);
    resetLive();
    assignAlways(session_, std::optional<CrawlSession>(opened), ModelField::session);

    struct Loaded {
        // The crawl as the store holds it, read for the crawl the engine runs.
        std::optional<CrawlSession> session;
        std::function<void()> installMap;
        std::optional<std::vector<MetricSample>> samples;
        std::optional<CrawlSummary> summary;
        std::optional<std::vector<IssueGroup>> groups;
        std::optional<CrawlReport> report;
        std::optional<FetchLog> fetches;
        // Read as interrupted only because the start-up repair could not mark it.
        bool unmarked = false;
        std::optional<std::string> error;
    };
    const CrawlToken asked = token();
    // The crawl the engine runs goes on finding pages while its tree is read: its events wait
    // in the stream until the tree is in, and then reach it. The row handed in (the sidebar's,
    // the history's) may date from before a resume, a pause or a live change of its settings,
    // so that crawl is shown as the engine last saved it.
    const bool inEngine = runningID_ == opened.id;
    if (inEngine) holdIntake();
    auto store = store_;
    SiteMapScene* scene = scene_.get();
    inBackground(
        [store, scene, opened, inEngine, style = mapStyle_] {
            Loaded loaded;
            if (inEngine) {
                try {
                    loaded.session = store->session(opened.id);
                } catch (...) {
                    loaded.error = userText(std::current_exception());
                    return loaded;
                }
            }
            const CrawlState state = loaded.session ? loaded.session->state : opened.state;
            // The tree's rows are read first; it is built while the other reads take the store.
            std::future<std::function<void()>> tree;
            try {
                tree = scene->prepareStored(*store, opened.id, opened.seed, style);
            } catch (...) {
                loaded.error = userText(std::current_exception());
                return loaded;
            }
            // Shown as if read in order, the tree first; what was read before a failure is still
            // shown.
            try {
                loaded.unmarked = store->unmarkedByRepair(opened.id);
                loaded.samples = store->samples(opened.id);
                loaded.summary = store->summary(opened.id);
                loaded.groups = store->issueGroups(opened.id);
                if (!isActive(state)) loaded.report = CrawlReports(*store).report(opened.id);
                // A crawl that can run on shows its request log; a completed one never again.
                if (state != CrawlState::completed) loaded.fetches = store->fetchLog(opened.id, requestLogLength);
            } catch (...) {
                loaded.error = userText(std::current_exception());
            }
            try {
                loaded.installMap = tree.get();
            } catch (...) {
                Loaded failed;
                failed.session = std::move(loaded.session);
                failed.error = userText(std::current_exception());
                return failed;
            }
            return loaded;
        },
        [this, asked, opened, screen, inEngine](Outcome<Loaded> outcome) {
            // A newer open or start has replaced this crawl: nothing of it is shown.
            if (current(asked)) {
                auto& loaded = outcome.value();
                // A selection belongs to the crawl it was made in: it carries over only to a crawl
                // with that issue, where it would otherwise highlight nothing and say so.
                if (selectedIssue_ && !(loaded.groups && hasIssue(*loaded.groups, *selectedIssue_)))
                    selectIssue(std::nullopt);
                if (loaded.session)
                    assignAlways(session_, std::optional<CrawlSession>(*loaded.session), ModelField::session);
                const CrawlState state = session_ ? session_->state : opened.state;
                if (loaded.installMap) {
                    // The tree keeps the layout made for it only in the style it was made for.
                    scene_->style = mapStyle_;
                    loaded.installMap();
                    scene_->live = state == CrawlState::running;
                    treeReplaced();
                }
                if (loaded.samples) {
                    assign(latest_,
                           loaded.samples->empty() ? std::nullopt : std::optional<MetricSample>(loaded.samples->back()),
                           ModelField::latest);
                    assign(samples_, std::move(*loaded.samples), ModelField::samples);
                }
                if (loaded.summary) assignAlways(summary_, std::move(*loaded.summary), ModelField::summary);
                if (loaded.groups) assignAlways(groups_, std::move(*loaded.groups), ModelField::groups);
                if (loaded.fetches) showFetchLog(std::move(*loaded.fetches));
                if (loaded.error) {
                    setError(*loaded.error);
                } else {
                    assignAlways(report_, std::move(loaded.report), ModelField::report);
                    // A stopped crawl opens on its overview, whose banner offers to resume it; one that
                    // was interrupted or failed on the live screen, whose hand-off card does. A crawl
                    // the start-up repair could not mark was never put back in order: the card's
                    // "back in the queue" would not hold, so it opens on what it found.
                    const bool showsLive = isActive(state) ||
                                           (state == CrawlState::interrupted && !loaded.unmarked) ||
                                           state == CrawlState::failed;
                    setRoute(screen ? *screen : Route(showsLive ? Route::Screen::live : Route::Screen::overview));
                    bumpMapRevision();
                }
            }
            if (opening_ == opened.seed) assign(opening_, std::optional<std::string>(), ModelField::opening);
            if (inEngine) releaseIntake();
        });
}

void CrawlModel::showFetchLog(FetchLog log)
{
    // The store keeps when each fetch ended on the wall clock; the log shows the crawl's own
    // clock, which pauses leave out. Counted back from the newest sample, the newest lines, which
    // are seconds apart, read as the crawl ran them.
    const double now = latest_ ? latest_->t : 0;
    const double newest = log.newest.empty() ? 0 : log.newest.front().ended;
    std::vector<RequestLine> lines;
    lines.reserve(log.newest.size());
    loggedThrough_ = log.through;
    // Lines held for a count are in the log read now, counted with it.
    std::erase_if(pendingRequests_, [&](const RequestLine& line) { return line.saved != 0 && line.saved <= log.through; });
    for (auto& line : log.newest) {
        lines.push_back(RequestLine{UUID::random(), std::max(0.0, now - (newest - line.ended)), std::move(line.page)});
    }
    assignAlways(requests_, std::move(lines), ModelField::requests);
    showFetchCounts(log);
}

void CrawlModel::showFetchCounts(const FetchLog& log)
{
    assign(codeCounts_, log.statusCounts, ModelField::codeCounts);
    assign(filesFetched_, log.files, ModelField::filesFetched);
    // The HTML figures change together and are announced once, after the last of them, and only
    // when one of them changed: each announcement redraws the Issues screen's detail.
    const CrawlFigures::URLCounts urls{log.urlsChecked, log.urlsFound};
    const bool differs = htmlFetched_ != log.html || htmlStatusCounts_ != log.htmlStatusCounts ||
                         liveHTMLPages_ != log.htmlPages || urlCounts_ != urls;
    htmlStatusCounts_ = log.htmlStatusCounts;
    liveHTMLPages_ = log.htmlPages;
    urlCounts_ = urls;
    htmlFetched_ = log.html;
    if (differs) emit changed(ModelField::htmlFetched);
    countedThrough_ = std::max(countedThrough_, log.through);
    releaseCountedRequests();
}

bool CrawlModel::loadIndexablePages(const std::string& sessionID, std::int64_t limit, QObject* receiver,
                                    std::function<void(Outcome<std::vector<IndexablePage>>)> done)
{
    if (!store_) return false;
    auto store = store_;
    inBackground([store, sessionID, limit] { return CrawlReports(*store).indexablePages(sessionID, limit); },
                 [receiver = QPointer<QObject>(receiver), done = std::move(done)](auto outcome) {
                     if (receiver) done(std::move(outcome));
                 });
    return true;
}

// ---- Deleting ----

bool CrawlModel::inProgress(const CrawlSession& candidate) const
{
    if (active() && session_->id == candidate.id) return true;
    return runningID_ == candidate.id;
}

void CrawlModel::clearOpenCrawl()
{
    assignAlways(session_, std::optional<CrawlSession>(), ModelField::session);
    setRoute(Route::Screen::newCrawl);
    resetLive();
    scene_->startAfresh("");
    treeReplaced();
}

void CrawlModel::reloadSessions()
{
    if (!store_) return;
    auto store = store_;
    inBackground([store] { return store->sessions(); },
                 [this](Outcome<std::vector<CrawlSession>> outcome) {
                     if (outcome.ok()) assignAlways(sessions_, std::move(outcome.value()), ModelField::sessions);
                 });
}

void CrawlModel::deleteSession(const CrawlSession& doomed)
{
    deleteOne(doomed);
}

// Deletes one crawl. A crawl in progress is stopped first: deleting its rows under a running
// crawl would leave the engine writing into a crawl that no longer exists.
void CrawlModel::deleteOne(const CrawlSession& doomed)
{
    if (!store_) return;
    struct Deleted {
        std::optional<std::vector<CrawlSession>> sessions;
        std::optional<std::string> error;
    };
    const bool stopsFirst = inProgress(doomed);
    // The storage figure is the file once the deletion is folded in from the log; a crawl still
    // writing keeps its log, which the end of that crawl folds in.
    const bool foldNow = stopsFirst || !crawlInProgress();
    deleting_.insert(doomed.id);
    auto store = store_;
    auto engine = engine_;
    inBackground(
        [store, engine, id = doomed.id, stopsFirst, foldNow] {
            if (stopsFirst && engine) engine->stop();
            store->deleteSession(id);
            if (foldNow) store->checkpoint();
            Deleted deleted;
            try {
                deleted.sessions = store->sessions();
            } catch (...) {
                deleted.error = userText(std::current_exception());
            }
            return deleted;
        },
        [this, id = doomed.id](Outcome<Deleted> outcome) {
            deleting_.erase(id);
            if (!outcome.ok()) {
                setError(outcome.error());
                return;
            }
            if (session_ && session_->id == id) clearOpenCrawl();
            auto& deleted = outcome.value();
            if (deleted.error) {
                setError(*deleted.error);
                return;
            }
            assignAlways(sessions_, std::move(*deleted.sessions), ModelField::sessions);
            refreshDatabaseSize();
        });
}

void CrawlModel::deleteSessions(const std::vector<CrawlSession>& doomed)
{
    if (!store_) return;
    std::vector<std::string> ids;
    for (const auto& candidate : doomed) {
        if (!inProgress(candidate)) ids.push_back(candidate.id);
    }
    struct Deleted {
        std::vector<std::string> committed;
        std::optional<std::vector<CrawlSession>> sessions;
        std::optional<std::string> error;
    };
    for (const auto& id : ids)
        deleting_.insert(id);
    // Compacting a large file holds the store for long; a crawl in progress would stall meanwhile.
    const bool compactNow = !crawlInProgress();
    auto store = store_;
    inBackground(
        [store, ids, compactNow] {
            Deleted deleted;
            try {
                for (const auto& id : ids) {
                    store->deleteSession(id);
                    deleted.committed.push_back(id);
                }
                // Compacting writes the whole file again through the log: folding it in is what
                // leaves the file its new size.
                if (compactNow) {
                    store->compact();
                    store->checkpoint();
                }
            } catch (...) {
                deleted.error = userText(std::current_exception());
            }
            // Read back whatever failed, so the list never offers a crawl that is gone.
            try {
                deleted.sessions = store->sessions();
            } catch (...) {
                if (!deleted.error) deleted.error = userText(std::current_exception());
            }
            return deleted;
        },
        [this, ids, compactNow](Outcome<Deleted> outcome) {
            for (const auto& id : ids)
                deleting_.erase(id);
            auto& deleted = outcome.value();
            if (!compactNow && !deleted.committed.empty()) compactionOwed_ = true;
            leaveDeleted(deleted.committed, std::move(deleted.sessions));
            if (deleted.error) setError(*deleted.error);
        });
}

// After deletions: the open crawl closes only when its own delete committed; the list is the one
// read back, or, when it could not be read, the list without the crawls whose delete committed.
void CrawlModel::leaveDeleted(const std::vector<std::string>& committed,
                              std::optional<std::vector<CrawlSession>> stored)
{
    for (const auto& id : committed) {
        if (session_ && session_->id == id) clearOpenCrawl();
    }
    if (stored) {
        assignAlways(sessions_, std::move(*stored), ModelField::sessions);
    } else if (!committed.empty()) {
        auto remaining = sessions_;
        std::erase_if(remaining, [&](const CrawlSession& session) {
            return std::find(committed.begin(), committed.end(), session.id) != committed.end();
        });
        assignAlways(sessions_, std::move(remaining), ModelField::sessions);
    }
    refreshDatabaseSize();
}

void CrawlModel::deleteAll()
{
    if (!store_) return;
    for (const auto& candidate : std::vector<CrawlSession>(sessions_)) {
        if (!inProgress(candidate)) deleteOne(candidate);
    }
}

void CrawlModel::deleteProject(const std::string& key)
{
    if (!store_) return;
    if (session_ && ProjectInfo::key(session_->seed) == key) clearOpenCrawl();
    struct Deleted {
        bool removed = false;
        std::vector<std::string> committed;
        std::optional<std::vector<CrawlSession>> sessions;
        std::optional<std::string> error;
    };
    // The project's crawl in progress is stopped before its rows go.
    const bool stopsFirst = runningID_ && runningSeed_ && ProjectInfo::key(*runningSeed_) == key;
    const bool compactNow = stopsFirst || !crawlInProgress();
    auto store = store_;
    auto engine = engine_;
    inBackground(
        [store, engine, key, stopsFirst, compactNow] {
            Deleted deleted;
            try {
                if (stopsFirst && engine) engine->stop();
                // Crawl by crawl, so that a failure still says which of them are gone.
                for (const auto& session : store->sessions()) {
                    if (ProjectInfo::key(session.seed) != key) continue;
                    store->deleteSession(session.id);
                    deleted.committed.push_back(session.id);
                }
                store->deleteProject(key);
                deleted.removed = true;
                if (compactNow) {
                    store->compact();
                    store->checkpoint();
                }
            } catch (...) {
                deleted.error = userText(std::current_exception());
            }
            try {
                deleted.sessions = store->sessions();
            } catch (...) {
                if (!deleted.error) deleted.error = userText(std::current_exception());
            }
            return deleted;
        },
        [this, key, compactNow](Outcome<Deleted> outcome) {
            auto& deleted = outcome.value();
            if (deleted.removed && projects_.erase(key) > 0) emit changed(ModelField::projects);
            if (!compactNow && (deleted.removed || !deleted.committed.empty())) compactionOwed_ = true;
            leaveDeleted(deleted.committed, std::move(deleted.sessions));
            if (deleted.error) setError(*deleted.error);
        });
}

// ---- Projects ----

void CrawlModel::saveProject(const ProjectInfo& info)
{
    auto projects = projects_;
    projects.insert_or_assign(info.host, info);
    assign(projects_, std::move(projects), ModelField::projects);
    if (!store_) return;
    auto store = store_;
    inBackground([store, info] { store->saveProject(info); },
                 [this](Outcome<Done> outcome) {
                     if (!outcome.ok()) setError(outcome.error());
                 });
}

// ---- Issue selection ----

void CrawlModel::selectIssue(std::optional<std::string> type)
{
    issueDimmed_ = false;
    assign(selectedIssue_, type, ModelField::selectedIssue);
    if (!type || !store_ || !session_) {
        lit_ = {};
        // A read still under way for a selection made just before is dropped when it comes back.
        assign(issuePagesLoading_, false, ModelField::issuePagesLoading);
        assignAlways(selectedIssuePages_, std::vector<SEOIssue>(), ModelField::selectedIssuePages);
        scene_->highlight.reset();
        scene_->highlightColor.reset();
        scene_->invalidate();
        bumpMapRevision();
        return;
    }
    // Rows of the same type stay visible while they are read again.
    if (selectedIssuePages_.empty() || selectedIssuePages_.front().type != *type) {
        assignAlways(selectedIssuePages_, std::vector<SEOIssue>(), ModelField::selectedIssuePages);
    }
    assign(issuePagesLoading_, true, ModelField::issuePagesLoading);
    const CrawlToken asked = token();
    auto store = store_;
    inBackground(
        [store, id = session_->id, type] {
            // One read, so that the rows listed are among the pages lit.
            return store->serialized([&] { return readIssuePages(*store, id, *type); });
        },
        [this, asked, type](Outcome<IssuePages> outcome) {
            // A newer selection applies its own rows.
            if (selectedIssue_ != type) return;
            // Another crawl was opened meanwhile: read its rows instead.
            if (!current(asked)) {
                selectIssue(type);
                return;
            }
            // A failed read shows no rows; it is not reported.
            showIssuePages(outcome.ok() ? std::move(outcome.value()) : IssuePages());
        });
}

void CrawlModel::dimSelectedIssue()
{
    if (!selectedIssue_ || issueDimmed_) return;
    issueDimmed_ = true;
    // The pages stay taken, dark: a refresh then reads only the pages the issue comes to, as while
    // they are lit, instead of every page with it on each beat.
    scene_->highlight.reset();
    scene_->highlightColor.reset();
    scene_->invalidate();
    bumpMapRevision();
    emit changed(ModelField::selectedIssue);
}

CrawlModel::IssuePages CrawlModel::readIssuePages(CrawlStore& store, const std::string& session, const std::string& type)
{
    IssuePages read;
    read.rows = store.issues(session, std::nullopt, type, 0);
    auto lit = store.findingURLs(session, type);
    read.highlight.urls = std::move(lit.urls);
    read.highlight.through = lit.through;
    return read;
}

CrawlModel::IssueHighlight CrawlModel::readHighlightChange(CrawlStore& store, const std::string& session,
                                                           const std::string& type, const LitPages::Taken& lit,
                                                           std::int64_t pages)
{
    IssueHighlight read;
    // A running crawl's findings come with its page saves: the pages saved since the last read
    // are a few hundred a second, where reading every page with the issue again held the crawl's
    // saves for a tenth of a second each second at 100,000 pages. They hold the whole change only
    // when they add up to the count; a finding written otherwise (the closing rules, a page that
    // lost it) reads every page again.
    if (auto added = store.findingsSince(session, type, lit.through);
        added && lit.pages + static_cast<std::int64_t>(added->rows.size()) == pages) {
        for (const auto& row : added->rows)
            read.urls.push_back(row.url);
        read.addedRows = std::move(added->rows);
        read.added = true;
        read.through = added->through;
        return read;
    }
    auto every = store.findingURLs(session, type);
    read.urls = std::move(every.urls);
    read.through = every.through;
    return read;
}

void CrawlModel::showIssuePages(IssuePages read)
{
    showHighlight(std::move(read.highlight));
    showIssueRows(std::move(read.rows));
    assign(issuePagesLoading_, false, ModelField::issuePagesLoading);
}

void CrawlModel::showHighlight(IssueHighlight read)
{
    auto nodes =
        lit_.take(read.urls, read.added, read.through, [this](const std::string& url) { return scene_->node(url); });
    // Put out by the screen that lit it: the pages are taken, the map stays dark.
    if (issueDimmed_) return;
    if (read.added)
        addToHighlight(nodes);
    else
        scene_->highlight = std::move(nodes);
    scene_->invalidate();
    bumpMapRevision();
}

void CrawlModel::lightWaitingPages()
{
    if (!selectedIssue_ || lit_.waiting().empty()) return;
    const auto nodes = lit_.placeWaiting([this](const std::string& url) { return scene_->node(url); });
    if (nodes.empty() || issueDimmed_) return;
    addToHighlight(nodes);
    scene_->invalidate();
}

void CrawlModel::addToHighlight(const std::vector<int>& nodes)
{
    if (!scene_->highlight) {
        scene_->highlight = nodes;
        return;
    }
    std::vector<int> merged;
    merged.reserve(scene_->highlight->size() + nodes.size());
    std::set_union(scene_->highlight->begin(), scene_->highlight->end(), nodes.begin(), nodes.end(),
                   std::back_inserter(merged));
    scene_->highlight = std::move(merged);
}

void CrawlModel::showIssueRows(std::vector<SEOIssue> rows)
{
    if (!issueDimmed_) {
        scene_->highlightColor = MapTone::of(rows.empty() ? Severity::warning : rows.front().severity);
        scene_->invalidate();
    }
    assignAlways(selectedIssuePages_, std::move(rows), ModelField::selectedIssuePages);
}

// A new tree takes no highlight from the old one: the selected issue's pages are read again
// for the crawl now open.
void CrawlModel::treeReplaced()
{
    if (!selectedIssue_) return;
    // Read again, and lit again only where it was lit.
    const bool dimmed = issueDimmed_;
    selectIssue(selectedIssue_);
    issueDimmed_ = dimmed;
}

// ---- Detail, speed, database size ----

void CrawlModel::setDetail(Detail level)
{
    assign(detail_, level, ModelField::detail);
    defaults_->set(PreferenceKeys::detailLevel, QString::fromStdString(toString(level)));
}

void CrawlModel::checkSpeed(const std::string& address)
{
    if (!store_ || !session_) return;
    speed_->start(address, ProjectInfo::key(session_->seed), *store_);
    setRoute(Route::Screen::speed);
}

void CrawlModel::refreshDatabaseSize()
{
    if (!databaseURL_) return;
    assign(databaseSize_, databaseSizeText(*databaseURL_), ModelField::databaseSize);
}

} // namespace talvix
