#pragma once

#include "TalvixApp/Model/ModelField.h"

// The meta-object compiler cannot read the C++20 library headers these pull in; it only needs
// the class and its signal.
#ifndef Q_MOC_RUN
#include "TalvixApp/Model/AddressLists.h"
#include "TalvixApp/Model/BackgroundWork.h"
#include "TalvixApp/Model/CrawlNarrator.h"
#include "TalvixApp/Model/CrawlRunner.h"
#include "TalvixApp/Model/DataLocations.h"
#include "TalvixApp/Model/DesktopServices.h"
#include "TalvixApp/Model/Detail.h"
#include "TalvixApp/Model/ExportProgress.h"
#include "TalvixCore/Insights/SiteGraph/MapStyle.h"
#include "TalvixCore/Screens/Map/LitPages.h"
#include "TalvixCore/Screens/Map/MapColorMode.h"
#include "TalvixApp/Model/ModelClock.h"
#include "TalvixApp/Model/PagesPreset.h"
#include "TalvixApp/Model/RedirectCheck.h"
#include "TalvixApp/Model/RequestLine.h"
#include "TalvixApp/Model/Route.h"
#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixApp/Model/SiteMapScene.h"
#include "TalvixApp/Model/SpeedLoader.h"
#include "TalvixApp/Model/SpiderNote.h"
#include "TalvixApp/Model/StartProblem.h"
#include "TalvixApp/Model/TourDirectives.h"

#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/Records/CrawlFinishingPhase.h"
#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Records/CrawlSummary.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"
#include "TalvixCore/Foundation/Records/MetricSample.h"
#include "TalvixCore/Foundation/Records/ProjectInfo.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"
#include "TalvixCore/Insights/SiteReports/IndexablePage.h"
#include "TalvixCore/Screens/Export/ExportFormat.h"
#include "TalvixCore/Store/CrawlStore/FetchLog.h"

#include <thread>
#endif

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace talvix {

class CrawlStore;
class DataFolderLock;
class Preferences;
class SpeedCheck;

// What the model is built with besides its data: its clock, the desktop, and the parts that the
// layers above provide (the engine, the web renderer, the animated map, the narrator, the
// page-speed lab). Anything left empty gets a quiet stand-in.
struct ModelServices {
    std::shared_ptr<ModelClock> clock;
    std::shared_ptr<DesktopServices> desktop;
    // Creates the engine over the opened store; the crawl engine itself when left empty.
    std::function<std::shared_ptr<CrawlRunner>(std::shared_ptr<CrawlStore>)> makeRunner;
    // Creates the JavaScript renderer handed to the engine.
    std::function<std::shared_ptr<PageRenderer>()> makeRenderer;
    std::unique_ptr<SiteMapScene> scene;
    std::function<std::unique_ptr<CrawlNarrator>()> makeNarrator;
    // Makes the loader of each page-speed load; every load fails without one.
    SpeedLoaderFactory speed;
    // The desktop asks for reduced motion: the map does not animate.
    bool reduceMotion = false;
};

// The one application model behind the user interface: it owns the store and the engine, the
// navigation state, the live telemetry of the running crawl, the stored crawls and projects and
// the saved settings. GUI thread only. Its operations never throw: they change the model at once
// and do their store and engine work on worker threads, applying the results when they come
// back; a failure becomes `error`. Results that belong to one crawl are dropped when the model
// has moved on to another crawl in the meantime.
//
// `changed(field)` follows every write that changes an observed field; `session`, `sessions`,
// `summary`, `groups`, `report`, `requests`, `selectedIssuePages` and `pendingDelete` notify on
// every write.
class CrawlModel final : public QObject {
    Q_OBJECT
public:
    // The application's model over the data the environment names.
    CrawlModel(const ModelEnvironment& environment, ModelServices services, QObject* parent = nullptr);
    // A model with the same start values but no database, store or engine, that starts nothing:
    // for laying out printed reports.
    static std::unique_ptr<CrawlModel> preview(const ModelEnvironment& environment);
    ~CrawlModel() override;

    // ---- Services ----
    CrawlStore* store() const { return store_.get(); }
    CrawlRunner* engine() const { return engine_.get(); }
    SiteMapScene& scene() { return *scene_; }
    const SiteMapScene& scene() const { return *scene_; }
    // The clock the map's events are stamped with, which its views draw frames by.
    double mediaTime() const { return clock_->now(); }
    // Runs `action` on `context`'s thread `seconds` from now on the model's clock (tests step it).
    void after(double seconds, QObject* context, std::function<void()> action)
    {
        clock_->after(seconds, context, std::move(action));
    }
    Preferences& defaults() { return *defaults_; }
    // The page-speed lab, made with the model and kept for its lifetime.
    SpeedCheck& speed() { return *speed_; }
    const SpeedCheck& speed() const { return *speed_; }
    DesktopServices& desktop() { return *desktop_; }
    // The redirect-map check, kept for the model's life.
    RedirectCheck& redirects() { return *redirects_; }
    const std::optional<std::string>& databaseURL() const { return databaseURL_; }
    int liveGeneration() const { return liveGeneration_; }
    // Store and engine calls still under way, the start-up task included.
    int pendingWork() const { return pendingWork_ + loads_->pending() + (startingUp_ ? 1 : 0); }
    // Until the start-up task ends (an older file's repair included) no stored crawl is listed.
    bool startingUp() const { return startingUp_; }
    // The one way screens read the store (see ScreenLoads.h).
    ScreenLoads& loads() { return *loads_; }

    // ---- Observed state ----
    const std::optional<std::string>& startupError() const { return startupError_; }
    const std::optional<std::string>& error() const { return error_; }
    const std::optional<std::string>& preparing() const { return preparing_; }
    const std::optional<std::string>& opening() const { return opening_; }
    // The start-up task's line while it brings a crawl database of the former layout to the
    // current one; none otherwise.
    const std::optional<std::string>& startupProgress() const { return startupProgress_; }
    // Saved crawls whose stored figures the start brings up to date after it, one at a time, while
    // the window is in use: how many are done of how many; none once they all are (or there were none).
    struct FigureRebuild {
        std::size_t done = 0;
        std::size_t total = 0;
        bool operator==(const FigureRebuild&) const = default;
    };
    const std::optional<FigureRebuild>& figureRebuild() const { return figureRebuild_; }
    // The saved crawls whose figures could not be brought up to date, by id, with why: listed as
    // such, they open all the same (their pages counted as they are read).
    const std::map<std::string, std::string>& unrebuilt() const { return unrebuilt_; }
    // Brings the figures of every crawl the store lists for it up to date, one crawl at a time in
    // the background (the start-up does so once it has listed the crawls); nothing while it runs.
    void bringFiguresUpToDate();
    const std::vector<CrawlSession>& sessions() const { return sessions_; }
    const std::optional<CrawlSession>& session() const { return session_; }
    const Route& route() const { return route_; }
    Detail detail() const { return detail_; }
    const std::string& urlInput() const { return urlInput_; }
    const CrawlSettings& settings() const { return settings_; }
    const std::optional<StartProblem>& problem() const { return problem_; }
    MapStyle mapStyle() const { return mapStyle_; }
    MapColorMode mapColor() const { return mapColor_; }
    std::int64_t mapRevision() const { return mapRevision_; }
    const std::optional<CrawlFinishingPhase>& finishing() const { return finishing_; }
    const std::optional<MetricSample>& latest() const { return latest_; }
    const std::vector<MetricSample>& samples() const { return samples_; }
    const std::optional<double>& remaining() const { return remaining_; }
    const std::vector<SpiderNote>& notes() const { return notes_; }
    const std::vector<RequestLine>& requests() const { return requests_; }
    // The open crawl's finished fetches as the store last counted them (`FetchLog`), read while
    // it runs together with its summary and issue groups: by status, the files, the HTML answers
    // (whatever their status) and those by status. `htmlFetched` is announced for the HTML ones.
    const std::map<int, std::int64_t>& codeCounts() const { return codeCounts_; }
    std::int64_t filesFetched() const { return filesFetched_; }
    std::int64_t htmlFetched() const { return htmlFetched_; }
    const std::map<int, std::int64_t>& htmlStatusCounts() const { return htmlStatusCounts_; }
    // The open crawl's URLs checked and found, as the same read counted them; none before one.
    const std::optional<CrawlFigures::URLCounts>& urlCounts() const { return urlCounts_; }
    const CrawlSummary& summary() const { return summary_; }
    const std::vector<IssueGroup>& groups() const { return groups_; }
    const std::optional<CrawlReport>& report() const { return report_; }
    const std::optional<std::string>& selectedIssue() const { return selectedIssue_; }
    const std::vector<SEOIssue>& selectedIssuePages() const { return selectedIssuePages_; }
    bool issuePagesLoading() const { return issuePagesLoading_; }
    const std::optional<std::string>& pagesIssueFilter() const { return pagesIssueFilter_; }
    const std::optional<PagesPreset>& pagesPreset() const { return pagesPreset_; }
    const std::optional<std::string>& linksPage() const { return linksPage_; }
    const std::vector<CrawlSession>& pendingDelete() const { return pendingDelete_; }
    bool showingHistory() const { return showingHistory_; }
    const std::string& toolkitTab() const { return toolkitTab_; }
    const std::string& contentTab() const { return contentTab_; }
    const std::string& strategyTab() const { return strategyTab_; }
    const std::optional<std::string>& strategyOther() const { return strategyOther_; }
    const std::map<std::string, ProjectInfo>& projects() const { return projects_; }
    const std::optional<std::string>& editingProject() const { return editingProject_; }
    const std::map<std::string, std::string>& faviconURLs() const { return faviconURLs_; }
    const std::optional<std::string>& pendingDeleteProject() const { return pendingDeleteProject_; }
    const std::string& databaseSize() const { return databaseSize_; }
    bool stopping() const { return stopping_; }
    const std::optional<ExportActivity>& exportActivity() const { return exportActivity_; }
    // The export sheet the window shows; none when it is closed.
    std::optional<ExportFormat> exportFormat() const { return exportFormat_; }

    // A session is open and it is running or paused.
    bool active() const;
    // The host of the open session's start address; "" without one.
    std::string host() const;
    // The open session's site as headings name it: its host and a port that is not the scheme's
    // default ("127.0.0.1:8741"); "" without one. File names keep to `host`.
    std::string site() const;
    // Crawl time in seconds: the newest sample's, else the open session's length, else 0.
    double elapsed() const;
    // The open crawl's pages crawled (the live progress), its HTML pages and its issues, as every
    // screen shows them (CrawlFigures).
    std::int64_t pagesCrawled() const;
    std::int64_t htmlPages() const;
    std::int64_t issueCount() const;
    // What the open crawl's findings are shares of: the report's wholes once its run is over, the
    // store's counts read together with the issue groups while it runs.
    CrawlFigures::FindingWholes findingWholes() const;

    // ---- Writes by the screens ----
    void setError(std::optional<std::string> value) { assign(error_, std::move(value), ModelField::error); }
    // Shows another screen; the screen left is remembered as the way back.
    void setRoute(Route value);
    // Returns to the screen shown before the current one, the way the user came; false, and
    // nothing changes, when there is none. The way back starts afresh with each crawl.
    bool goBack();
    // The screen `goBack` would return to.
    std::optional<Route> previousRoute() const;
    void setUrlInput(std::string value) { assign(urlInput_, std::move(value), ModelField::urlInput); }
    // Stores the value and saves it as the settings of the next crawl (also when unchanged).
    void setSettings(CrawlSettings value);
    void setProblem(std::optional<StartProblem> value) { assign(problem_, std::move(value), ModelField::problem); }
    // Store the value, give it to the map and the preferences, and redraw the map.
    void setMapStyle(MapStyle value);
    void setMapColor(MapColorMode value);
    // Whoever changes the scene in a way the map must show bumps the revision.
    void bumpMapRevision();
    // The map's labels, growth animation and simplification limit were changed in the
    // preferences: give them to the scene (animation stays off while the desktop reduces motion).
    // The caller bumps the revision when the change must be redrawn.
    void reloadMapPreferences();
    void setPagesIssueFilter(std::optional<std::string> value)
    {
        assign(pagesIssueFilter_, std::move(value), ModelField::pagesIssueFilter);
    }
    void setPagesPreset(std::optional<PagesPreset> value)
    {
        assign(pagesPreset_, std::move(value), ModelField::pagesPreset);
    }
    void setLinksPage(std::optional<std::string> value) { assign(linksPage_, std::move(value), ModelField::linksPage); }
    void setPendingDelete(std::vector<CrawlSession> value)
    {
        assignAlways(pendingDelete_, std::move(value), ModelField::pendingDelete);
    }
    void setShowingHistory(bool value) { assign(showingHistory_, value, ModelField::showingHistory); }
    void setToolkitTab(std::string value) { assign(toolkitTab_, std::move(value), ModelField::toolkitTab); }
    void setContentTab(std::string value) { assign(contentTab_, std::move(value), ModelField::contentTab); }
    void setStrategyTab(std::string value) { assign(strategyTab_, std::move(value), ModelField::strategyTab); }
    void setStrategyOther(std::optional<std::string> value)
    {
        assign(strategyOther_, std::move(value), ModelField::strategyOther);
    }
    void setEditingProject(std::optional<std::string> value)
    {
        assign(editingProject_, std::move(value), ModelField::editingProject);
    }
    void setFaviconURL(const std::string& project, std::string address);
    void setPendingDeleteProject(std::optional<std::string> value)
    {
        assign(pendingDeleteProject_, std::move(value), ModelField::pendingDeleteProject);
    }
    void setExportFormat(std::optional<ExportFormat> value) { assign(exportFormat_, value, ModelField::exportFormat); }

    // ---- Writes by the screenshot tour ----
    // Plain sets of what the tour puts on screen without a crawl behind it; nothing is stored.
    void setSession(std::optional<CrawlSession> value) { assignAlways(session_, std::move(value), ModelField::session); }
    void setSessions(std::vector<CrawlSession> value) { assignAlways(sessions_, std::move(value), ModelField::sessions); }
    void setProjects(std::map<std::string, ProjectInfo> value)
    {
        assign(projects_, std::move(value), ModelField::projects);
    }
    void setReport(std::optional<CrawlReport> value) { assignAlways(report_, std::move(value), ModelField::report); }
    void setPreparing(std::optional<std::string> value) { assign(preparing_, std::move(value), ModelField::preparing); }
    void setExportActivity(std::optional<ExportActivity> value)
    {
        assign(exportActivity_, std::move(value), ModelField::exportActivity);
    }

    // ---- The screenshot tour's directives to the screens ----
    // A plain value, not an observed field: setting it tells no one, and each screen reads it when
    // it is built or shown.
    const TourDirectives& tourDirectives() const { return tourDirectives_; }
    void setTourDirectives(TourDirectives value) { tourDirectives_ = std::move(value); }

    // ---- Saved settings and address lists ----
    void save(const CrawlSettings& settings);
    CrawlSettings savedSettings() const;
    static std::vector<URL> parseURLs(std::string_view text) { return AddressLists::parseURLs(text); }
    static ListInput parseList(std::string_view text) { return AddressLists::parseList(text); }

    // ---- Crawl control ----
    // Crawls the site typed in the address field, with the settings capped for a public host.
    // Both starts do nothing while an earlier start is still on its way to the engine.
    void start();
    // Crawls the pages and sitemaps of a pasted list, with the settings as they are.
    void start(const std::string& list);
    // Stops the crawl in progress, and once its run has ended starts the new one (a list crawl
    // when `list` is given, else the address field's site).
    void stopAndStart(std::optional<std::string> list);
    void crawlAgain();
    // The new-crawl screen for another site than the open one: an empty address field, no
    // problem of the last start.
    void crawlCompetitor();
    // Pauses a running crawl; resumes a paused one or one that ended early.
    void togglePause();
    void stop();
    // Resumes the open session with its settings capped for its host, and shows it live. A
    // paused, interrupted, stopped or failed crawl continues from its queue; a refusal (a
    // completed crawl, another crawl in progress) becomes `error`.
    void resume();
    // The open crawl is paused or ended early, so a resume would continue it.
    bool resumable() const;
    // Applies a live change of the running crawl's settings.
    void adjust(const std::function<void(CrawlSettings&)>& change);

    // ---- Stored crawls, projects and the issue selection ----
    void open(const CrawlSession& session);
    // Deletes one crawl; a crawl that is running or paused is stopped first.
    void deleteSession(const CrawlSession& session);
    // Deletes the crawls in order, keeping the one in progress, until one fails; then compacts the
    // database (once no crawl is in progress) and reads the list and its size back, whatever failed.
    void deleteSessions(const std::vector<CrawlSession>& sessions);
    // Deletes every stored crawl except the one in progress.
    void deleteAll();
    // Deletes a project with all its crawls; its crawl in progress is stopped first.
    void deleteProject(const std::string& key);
    void saveProject(const ProjectInfo& info);
    void selectIssue(std::optional<std::string> type);
    // Puts out the selected issue's pages on the map and keeps them out while the selection stays:
    // the screen that lit them leaves for one that shows no row of it. Selecting an issue, the
    // same one too, lights its pages again.
    void dimSelectedIssue();
    // The selected issue lights its pages (or will, once they are read); false when none is selected.
    bool selectedIssueLit() const { return selectedIssue_.has_value() && !issueDimmed_; }
    // Sets the level of detail and stores it.
    void setDetail(Detail level);
    void checkSpeed(const std::string& address);
    void refreshDatabaseSize();
    // Sets `newer` beside the earlier crawl `older`: opens `newer` unless it is open, then shows the
    // comparison with `older` chosen.
    void compareLatest(const CrawlSession& newer, const CrawlSession& older);
    // The earlier crawl `compareLatest` chose for the open crawl, once; none otherwise.
    std::optional<std::string> takeCompareEarlier();
    // Reads the indexable pages of crawl `sessionID` (at most `limit`, shallowest first) off the
    // GUI thread and hands them, or the store's message, to `done` on the GUI thread while
    // `receiver` exists. False, and nothing asked, without a store.
    bool loadIndexablePages(const std::string& sessionID, std::int64_t limit, QObject* receiver,
                            std::function<void(Outcome<std::vector<IndexablePage>>)> done);
    // The freedesktop notification service has no permission step: there is nothing to ask.
    void requestNotificationPermission() {}

    // ---- File exports ----
    // Writes one file: shows `title` with the destination's name on the export card at once,
    // runs `work` on a thread of the run's own (it writes the file, may report progress, ask the
    // GUI thread for values, and throws to fail), then shows "Exported" for six seconds. A failure
    // hides the card and becomes `error`; a cancellation (`ExportCancelled`, `Cancelled`) only
    // hides it. Returns before the work starts. Quitting stops every run and waits for it.
    void runExport(const std::string& title, const std::string& destination,
                   std::function<void(const ExportProgress& progress)> work);
    // The card's own buttons: "Dismiss" hides it, "Show in Folder" shows the file first.
    void dismissExport();
    void revealExport();

    // ---- Event intake ----
    // Handles one engine event. The model takes the engine's events itself; tests hand them in.
    void receive(const CrawlEvent& event);

signals:
    void changed(talvix::ModelField field);

private:
    struct PreviewOnly {};
    CrawlModel(PreviewOnly, const ModelEnvironment& environment);

    template <typename T> void assign(T& field, T value, ModelField which)
    {
        if (field == value) return;
        field = std::move(value);
        emit changed(which);
    }
    template <typename T> void assignAlways(T& field, T value, ModelField which)
    {
        field = std::move(value);
        emit changed(which);
    }

    // Construction.
    void readPreferences();
    void configureScene();
    void openData(const DataLocations& locations,
                  const std::function<std::shared_ptr<CrawlRunner>(std::shared_ptr<CrawlStore>)>& makeRunner);

    // Runs `work` off the GUI thread and `done` with its outcome back on it.
    template <typename Work, typename Then> void inBackground(Work work, Then done)
    {
        ++pendingWork_;
        work_->run(std::move(work), [this, done = std::move(done)](auto outcome) mutable {
            --pendingWork_;
            done(std::move(outcome));
        });
    }
    // The crawl the current results belong to: the live generation and the open session's id.
    struct CrawlToken {
        int generation = 0;
        std::optional<std::string> sessionID;
        bool operator==(const CrawlToken&) const = default;
    };
    CrawlToken token() const;
    bool current(const CrawlToken& token) const { return token == this->token(); }

    // A database that must be converted first is opened by the start-up task, off the GUI thread.
    struct DeferredOpen {
        std::string path;
        std::function<std::shared_ptr<CrawlRunner>(std::shared_ptr<CrawlStore>)> makeRunner;
        std::function<std::shared_ptr<PageRenderer>()> makeRenderer;
    };
    std::optional<DeferredOpen> deferredOpen_;
    void attachRenderer(const std::function<std::shared_ptr<PageRenderer>()>& makeRenderer);
    void convertThenBoot();
    // Brings the figures of `sessions` up to date, from the `next`th on, each on its own.
    void rebuildFigures(std::vector<std::string> sessions, std::size_t next);

    // Start-up and event intake.
    void boot();
    void subscribe();
    void takeEvents();
    void holdIntake();
    void releaseIntake();
    bool forOpenCrawl() const;
    void receiveForOpenCrawl(const CrawlEvent& event);
    void receiveForOtherCrawl(const CrawlEvent& event);
    void stateChanged(const CrawlEvent::StateChanged& change);
    void schedulePump();
    void pump();
    void takeSamples();
    void refreshFromStore();

    // End of a crawl.
    void finished(const std::string& sessionID, CrawlState state);
    void stayAwake(bool on);
    void notifyFinished(const CrawlReport& report);
    void setFinishing(std::optional<CrawlFinishingPhase> value);
    void releaseAfterCrawl();

    // The newest lines the live request log keeps.
    static constexpr std::size_t requestLogLength = 80;

    // Crawl control.
    void resetLive();
    void launch(std::function<CrawlSession(CrawlRunner&)> startCrawl);
    void applyStarted(const CrawlSession& started);
    void resumeWith(const CrawlSession& session, bool marksRunning);
    // Why the open crawl cannot be resumed now, or none.
    std::optional<std::string> resumeRefusal() const;
    void startAfterStop(std::optional<std::string> list);
    void addNote(std::string text);

    // File exports.
    void exportEnded(const UUID& id, const std::string& destination, bool cancelled,
                     const std::optional<std::string>& failure);
    void stopExports();

    // Stored crawls.
    void openShowing(const CrawlSession& session, std::optional<Route> screen);
    // Shows the request log of an opened crawl as the store holds it, its times on the crawl's
    // clock by the newest sample.
    void showFetchLog(FetchLog log);
    // Shows the fetch counts of one read of the store, and the fetch lines they count.
    void showFetchCounts(const FetchLog& log);
    // Lists the waiting fetch lines that the counts shown hold.
    void releaseCountedRequests();
    // A crawl runs or is paused in the engine: compacting now would hold its writes for long.
    bool crawlInProgress() const { return runningID_.has_value(); }
    void compactIfOwed();
    void clearOpenCrawl();
    void treeReplaced();
    // What the map is to light: every page the issue is on, or (`added`) the pages it came to in
    // the saves after those lit, with their rows for the list.
    struct IssueHighlight {
        std::vector<std::string> urls;
        bool added = false;
        std::vector<SEOIssue> addedRows;
        std::uint64_t through = 0;
    };
    // The selected issue's rows as listed (one window of them) and every page it is on.
    struct IssuePages {
        std::vector<SEOIssue> rows;
        IssueHighlight highlight;
    };
    static IssuePages readIssuePages(CrawlStore& store, const std::string& session, const std::string& type);
    // The issue, now on `pages` pages, for a map that took `lit` of it: the pages saved since, when
    // they make up the difference, else every page again. Inside one store operation.
    static IssueHighlight readHighlightChange(CrawlStore& store, const std::string& session, const std::string& type,
                                              const LitPages::Taken& lit, std::int64_t pages);
    void showIssuePages(IssuePages read);
    void showHighlight(IssueHighlight read);
    // Lights the selected issue's pages that the tree has come to hold since they were read.
    void lightWaitingPages();
    void addToHighlight(const std::vector<int>& nodes);
    void showIssueRows(std::vector<SEOIssue> rows);
    void reloadSessions();
    bool inProgress(const CrawlSession& session) const;
    void deleteOne(const CrawlSession& session);
    void leaveDeleted(const std::vector<std::string>& committed, std::optional<std::vector<CrawlSession>> stored);

    // Services and data.
    std::shared_ptr<ModelClock> clock_;
    std::shared_ptr<DesktopServices> desktop_;
    std::unique_ptr<SiteMapScene> scene_;
    std::function<std::unique_ptr<CrawlNarrator>()> makeNarrator_;
    bool reduceMotion_ = false;
    std::unique_ptr<Preferences> defaults_;
    std::unique_ptr<DataFolderLock> lock_;
    std::shared_ptr<CrawlStore> store_;
    std::shared_ptr<CrawlRunner> engine_;
    std::optional<std::string> databaseURL_;

    // Observed fields.
    std::optional<std::string> startupError_;
    std::optional<std::string> error_;
    std::optional<std::string> preparing_;
    std::optional<std::string> opening_;
    std::optional<std::string> startupProgress_;
    std::optional<FigureRebuild> figureRebuild_;
    std::map<std::string, std::string> unrebuilt_;
    std::vector<CrawlSession> sessions_;
    std::optional<CrawlSession> session_;
    Route route_;
    // The screens shown before the current one, oldest first.
    std::vector<Route> trail_;
    Detail detail_ = Detail::basic;
    std::string urlInput_;
    CrawlSettings settings_;
    std::optional<StartProblem> problem_;
    MapStyle mapStyle_ = MapStyle::rings;
    MapColorMode mapColor_ = MapColorMode::section;
    std::int64_t mapRevision_ = 0;
    std::optional<CrawlFinishingPhase> finishing_;
    std::optional<MetricSample> latest_;
    std::vector<MetricSample> samples_;
    std::optional<double> remaining_;
    std::vector<SpiderNote> notes_;
    std::vector<RequestLine> requests_;
    std::map<int, std::int64_t> codeCounts_;
    std::int64_t filesFetched_ = 0;
    std::int64_t htmlFetched_ = 0;
    std::map<int, std::int64_t> htmlStatusCounts_;
    // The HTML pages among them (`FetchLog::htmlPages`).
    std::int64_t liveHTMLPages_ = 0;
    std::optional<CrawlFigures::URLCounts> urlCounts_;
    CrawlSummary summary_;
    std::vector<IssueGroup> groups_;
    std::optional<CrawlReport> report_;
    std::optional<std::string> selectedIssue_;
    std::vector<SEOIssue> selectedIssuePages_;
    // The pages of the selected issue that the map was asked to light, taken while they are put out too.
    LitPages lit_;
    bool issuePagesLoading_ = false;
    bool issueDimmed_ = false;
    std::optional<std::string> pagesIssueFilter_;
    std::optional<PagesPreset> pagesPreset_;
    std::optional<std::string> linksPage_;
    std::vector<CrawlSession> pendingDelete_;
    bool showingHistory_ = false;
    std::string toolkitTab_ = "llms";
    std::string contentTab_ = "duplicates";
    std::string strategyTab_ = "overview";
    std::optional<std::string> strategyOther_;
    std::map<std::string, ProjectInfo> projects_;
    std::optional<std::string> editingProject_;
    std::map<std::string, std::string> faviconURLs_;
    std::optional<std::string> pendingDeleteProject_;
    std::string databaseSize_ = "—";
    bool stopping_ = false;
    std::optional<ExportActivity> exportActivity_;
    std::optional<ExportFormat> exportFormat_;

    // Plain state.
    TourDirectives tourDirectives_;
    // The export runs still under way, by their id.
    std::map<std::string, std::jthread> exportRuns_;
    std::unique_ptr<CrawlNarrator> voice_;
    std::unique_ptr<AwakeActivity> awake_;
    // Fetch lines not listed yet: each waits for the read of the store that counts it.
    std::vector<RequestLine> pendingRequests_;
    // The store's save sequence that the status counts shown were read through.
    std::uint64_t countedThrough_ = 0;
    // The store's save sequence that an opened crawl's request log was read through
    // (`FetchLog::through`): the engine's events for fetches saved up to it may still wait in the
    // stream, and must not be counted twice.
    std::uint64_t loggedThrough_ = 0;
    std::vector<MetricSample> pendingSamples_;
    bool dirty_ = false;
    // Something changed since the store was last read for the live figures.
    bool refreshOwed_ = false;
    double lastSummaryAt_ = 0;
    int liveGeneration_ = 0;
    int pendingWork_ = 0;
    // Until the start-up task is done, the store's repair may still mark a running crawl
    // interrupted and the model does not hear the engine yet: a crawl asked for meanwhile waits
    // here and starts once it is done.
    bool startingUp_ = false;
    std::function<void()> launchAfterStartup_;
    // A start is on its way to the engine: another start now would only meet its refusal.
    bool launching_ = false;

    // The crawl the engine runs (or last ran), known from the start or resume that began it; its
    // events update the open crawl only while it is the open one.
    std::optional<std::string> runningID_;
    std::optional<std::string> runningSeed_;
    // Crawls being deleted: their end-of-crawl reading would only fail.
    std::set<std::string> deleting_;
    // Crawls were deleted while one was in progress: the database is compacted when it ends.
    bool compactionOwed_ = false;
    // The (open crawl, earlier crawl) pair `compareLatest` chose.
    std::optional<std::pair<std::string, std::string>> compareEarlier_;
    // Events wait in the stream while a start or resume is under way, so that the new crawl's
    // first events are taken after the model knows the crawl.
    int intakeHolds_ = 0;
    std::optional<EventStream<CrawlEvent>> events_;
    // Lets the engine's threads ask the GUI thread to take waiting events, and keeps them from
    // reaching a model that is gone.
    struct Doorbell {
        std::mutex mutex;
        CrawlModel* model = nullptr;
    };
    std::shared_ptr<Doorbell> doorbell_;

    std::unique_ptr<SpeedCheck> speed_;    // goes before the store it saves to
    std::unique_ptr<ScreenLoads> loads_;
    std::unique_ptr<RedirectCheck> redirects_ = std::make_unique<RedirectCheck>();
    std::unique_ptr<BackgroundWork> work_; // last: waits for its workers before the rest goes
};

} // namespace talvix
