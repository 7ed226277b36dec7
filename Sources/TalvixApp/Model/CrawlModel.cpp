/*
 * Builds the crawl model from its preferences, data folder and services, and gives the screens its
 * computed properties and setters. Construction has a fixed order: support folder, preferences,
 * carry-over, then the lock, the version check and the store. A failure on the way to the store is
 * kept in startupError_ and leaves no engine, and boot is queued only when there is an engine or a
 * conversion to do. The setters announce the field they change; those that affect the map also
 * update scene_ and raise mapRevision_ so that it is drawn again.
 */
#include "TalvixApp/Model/CrawlModel.h"

#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixApp/Model/CrawlHosts.h"
#include "TalvixApp/Model/DataFolderLock.h"
#include "TalvixApp/Model/EngineCrawlRunner.h"
#include "TalvixApp/Model/FormerReleaseMigration.h"
#include "TalvixApp/Model/FreedesktopServices.h"
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/SavedSettings.h"
#include "TalvixApp/Model/SpeedCheck.h"

#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/DataVersion.h"
#include "TalvixCore/Store/CrawlStore/LayoutConversion.h"

#include <QDBusConnection>
#include <QMetaObject>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <mutex>
#include <system_error>

namespace talvix {

namespace {

// The platform's reason a folder could not be made, or none when it exists now.
std::optional<std::string> createFolder(const QString& folder)
{
    // With the error_code form a failure comes back as a value instead of an exception. A folder
    // that already exists is no error, so this can run at every start.
    std::error_code error;
    std::filesystem::create_directories(folder.toStdString(), error);
    if (!error) return std::nullopt;
    return "Cannot create the folder \xE2\x80\x9C" + folder.toStdString() + "\xE2\x80\x9D: " + error.message() + ".";
}

// Settings that cannot be read are kept, never written over: beside a fresh file when they can be
// moved, and the window says which.
std::optional<std::string> keepUnreadablePreferences(Preferences& preferences)
{
    if (preferences.fileState() != Preferences::FileState::unreadable) return std::nullopt;
    const std::string lead = "Kelmar could not read its saved settings and started from the default ones. ";
    if (const auto kept = preferences.setAsideUnreadable(QDateTime::currentDateTime()))
        return lead + "The file it could not read was kept as \xE2\x80\x9C" + kept->toStdString() + "\xE2\x80\x9D.";
    return lead + "It leaves \xE2\x80\x9C" + preferences.file().toStdString() +
           "\xE2\x80\x9D as it is, and changes made now last only until Kelmar quits.";
}

std::shared_ptr<DesktopServices> quietDesktop()
{
    return std::make_shared<FreedesktopServices>(QDBusConnection(QString()), QDBusConnection(QString()));
}

} // namespace

CrawlModel::CrawlModel(const ModelEnvironment& environment, ModelServices services, QObject* parent)
    : QObject(parent), clock_(services.clock ? services.clock : std::make_shared<SystemModelClock>()),
      desktop_(services.desktop ? services.desktop : std::make_shared<FreedesktopServices>()),
      scene_(services.scene ? std::move(services.scene) : std::make_unique<SiteMapScene>()),
      makeNarrator_(services.makeNarrator ? services.makeNarrator : [] { return std::make_unique<CrawlNarrator>(); }),
      reduceMotion_(services.reduceMotion),
      work_(std::make_unique<BackgroundWork>(this))
{
    const auto locations = DataLocations::resolve(environment);
    const auto supportError = createFolder(locations.supportFolder);

    // The carry-over from the former release runs before any preference is read, so the model
    // starts from what it copied and never writes defaults over it.
    defaults_ = std::make_unique<Preferences>(locations.preferencesFile);
    // Kept in error_, apart from startupError_, because unreadable settings do not stop the start:
    // the model goes on with the default ones.
    error_ = keepUnreadablePreferences(*defaults_);
    if (locations.migrates() && !supportError) {
        // Needs the support folder, so it is skipped when that could not be made.
        migrateFromTalvix(locations.supportFolder, *defaults_, locations.formerPreferencesFile);
    }
    readPreferences();
    voice_ = makeNarrator_();
    speed_ = std::make_unique<SpeedCheck>(*defaults_, desktop_, std::move(services.speed));

    if (supportError) {
        startupError_ = supportError;
    } else {
        openData(locations, services.makeRunner);
    }
    // Made after openData so that it gets the opened store. store_ is still null here when opening
    // failed or a conversion is waiting.
    loads_ = std::make_unique<ScreenLoads>(*work_, store_);
    if (engine_) attachRenderer(services.makeRenderer);
    // There is no engine to attach a renderer to until the conversion is done, so the factory
    // waits with the deferred open.
    if (deferredOpen_) deferredOpen_->makeRenderer = services.makeRenderer;
    configureScene();
    if (engine_ || deferredOpen_) {
        // Set before the call is queued, so the model already counts as starting up when the
        // constructor returns. The queue gives the caller time to connect to the signals before
        // boot runs.
        startingUp_ = true;
        QMetaObject::invokeMethod(
            this, [this] { boot(); }, Qt::QueuedConnection);
    }
}

void CrawlModel::attachRenderer(const std::function<std::shared_ptr<PageRenderer>()>& makeRenderer)
{
    if (!makeRenderer) return;
    // The queued call runs the factory on the model's own thread, once control is back in the
    // event loop; only setRenderer goes to a worker.
    QMetaObject::invokeMethod(
        this,
        [this, makeRenderer] {
            // The worker holds its own shared pointers, so the engine and the renderer outlive the
            // call and the work does not reach into the model.
            auto engine = engine_;
            auto renderer = makeRenderer();
            inBackground([engine, renderer] { engine->setRenderer(renderer); }, [](auto) {});
        },
        Qt::QueuedConnection);
}

// A model that reads the preferences but makes no folder, takes no lock and queues no boot. It has
// neither store nor engine, and ScreenLoads is given a null store.
CrawlModel::CrawlModel(PreviewOnly, const ModelEnvironment& environment)
    : clock_(std::make_shared<SystemModelClock>()), desktop_(quietDesktop()), scene_(std::make_unique<SiteMapScene>()),
      makeNarrator_([] { return std::make_unique<CrawlNarrator>(); }), work_(std::make_unique<BackgroundWork>(this))
{
    defaults_ = std::make_unique<Preferences>(DataLocations::resolve(environment).preferencesFile);
    readPreferences();
    voice_ = makeNarrator_();
    loads_ = std::make_unique<ScreenLoads>(*work_, nullptr);
    speed_ = std::make_unique<SpeedCheck>(*defaults_, desktop_, SpeedLoaderFactory());
}

std::unique_ptr<CrawlModel> CrawlModel::preview(const ModelEnvironment& environment)
{
    return std::unique_ptr<CrawlModel>(new CrawlModel(PreviewOnly{}, environment));
}

CrawlModel::~CrawlModel()
{
    // The runs write through the store: they end before anything they use goes.
    stopExports();
    if (doorbell_) {
        // Cleared under the doorbell's mutex, so code that takes the same mutex finds either a
        // model that still exists or null.
        std::lock_guard lock(doorbell_->mutex);
        doorbell_->model = nullptr;
    }
    // Reset here rather than left to the order of the members, so that it goes while the others
    // still exist.
    events_.reset();
}

void CrawlModel::readPreferences()
{
    const auto textOf = [this](const QString& key) { return defaults_->text(key).value_or(QString()).toStdString(); };
    // Missing or unknown text falls back to a default: basic detail, colour by section, and rings
    // for any style other than "constellation".
    detail_ = fromString<Detail>(textOf(PreferenceKeys::detailLevel)).value_or(Detail::basic);
    mapStyle_ = textOf(PreferenceKeys::mapStyle) == "constellation" ? MapStyle::constellation : MapStyle::rings;
    mapColor_ = fromString<MapColorMode>(textOf(PreferenceKeys::mapColor)).value_or(MapColorMode::section);
    settings_ = SavedSettings::load(*defaults_);
}

void CrawlModel::configureScene()
{
    auto& scene = *scene_;
    scene.style = mapStyle_;
    scene.colorMode = mapColor_;
    scene.showLabels = defaults_->isOn(PreferenceKeys::mapLabels);
    // Reduced motion overrides the saved choice without changing it.
    scene.animate = defaults_->isOn(PreferenceKeys::mapAnimate) && !reduceMotion_;
    const auto limit = defaults_->integer(PreferenceKeys::mapGroupLimit);
    // A saved limit counts only when it is not negative and fits an int: 0 is kept, while -1 or
    // 3000000000 gives 2000.
    scene.detailLimit =
        limit && *limit >= 0 && *limit <= std::numeric_limits<int>::max() ? static_cast<int>(*limit) : 2000;
}

void CrawlModel::reloadMapPreferences()
{
    configureScene();
}

// Ends in one of three states: store_ and engine_ set, deferredOpen_ set for the start-up task, or
// startupError_ set with neither.
void CrawlModel::openData(const DataLocations& locations,
                          const std::function<std::shared_ptr<CrawlRunner>(std::shared_ptr<CrawlStore>)>& makeRunner)
{
    if (locations.sandbox) {
        if (auto problem = createFolder(*locations.sandbox)) {
            startupError_ = problem;
            return;
        }
    }
    if (auto problem = createFolder(locations.dataFolder)) {
        startupError_ = problem;
        return;
    }
    // Taken before anything touches the database: the start-up repair would otherwise mark a
    // crawl another copy is running as interrupted.
    lock_ = std::make_unique<DataFolderLock>(locations.lockFile);
    if (!lock_->held()) {
        startupError_ = lock_->refusalText();
        return;
    }
    const auto path = locations.databaseFile.toStdString();
    // Before anything opens the file: a file this build may not write is left exactly as it is,
    // and the lock goes with the refusal, so the build that wrote it can open it meanwhile.
    try {
        dataversion::refuseNewerFile(path);
    } catch (...) {
        startupError_ = userText(std::current_exception());
        lock_.reset();
        return;
    }
    // Asked after the version check, so a file this build refuses is not put up for conversion.
    // The lock stays held while the conversion waits.
    if (LayoutConversion::needed(path)) {
        // Converting a large file takes minutes: the start-up task does it, with a progress line.
        deferredOpen_ = DeferredOpen{path, makeRunner, {}};
        return;
    }
    try {
        store_ = std::make_shared<CrawlStore>(path);
    } catch (...) {
        startupError_ = userText(std::current_exception());
        return;
    }
    engine_ = makeRunner ? makeRunner(store_) : std::make_shared<EngineCrawlRunner>(store_);
    databaseURL_ = locations.databaseFile.toStdString();
}

// ---- Computed properties ----

bool CrawlModel::active() const
{
    return session_ && (session_->state == CrawlState::running || session_->state == CrawlState::paused);
}

std::string CrawlModel::host() const
{
    if (!session_) return "";
    return hostOf(session_->seed).value_or("");
}

std::string CrawlModel::site() const
{
    if (!session_) return "";
    return siteName(session_->seed).value_or("");
}

double CrawlModel::elapsed() const
{
    // The newest sample's time comes first. Without one, a session that ended 90 seconds after its
    // start gives 90, and one whose end lies before its start, as after a clock change, gives 0.
    // So does a session with no end.
    if (latest_) return latest_->t;
    if (session_ && session_->ended) return std::max(0.0, session_->ended->secondsSince(session_->started));
    return 0;
}

std::int64_t CrawlModel::pagesCrawled() const
{
    return CrawlFigures::pagesCrawled(latest_, summary_, urlCounts_);
}

std::int64_t CrawlModel::htmlPages() const
{
    return CrawlFigures::htmlPages(report_ ? std::optional(report_->htmlPages) : std::nullopt, liveHTMLPages_,
                                   active() || finishing_.has_value());
}

CrawlFigures::FindingWholes CrawlModel::findingWholes() const
{
    // The report is used only when the crawl and its finishing steps are over. Until then the
    // responses are summed from the live counts: 90 of status 200 and 10 of status 404 give 100.
    if (report_ && !active() && !finishing_) return {report_->htmlPages, report_->responses()};
    std::int64_t responses = 0;
    for (const auto& [status, count] : codeCounts_)
        responses += count;
    return {htmlPages(), responses};
}

std::int64_t CrawlModel::issueCount() const
{
    return CrawlFigures::issues(summary_);
}

CrawlModel::CrawlToken CrawlModel::token() const
{
    // Holds both the generation and the session's id, so a token kept from before either changed
    // differs from a new one.
    return CrawlToken{liveGeneration_, session_ ? std::optional<std::string>(session_->id) : std::nullopt};
}

// ---- Writes that do more than store ----

namespace {
// Enough for any way a user walks back; the oldest steps go first.
constexpr std::size_t trailLength = 50;
} // namespace

void CrawlModel::setRoute(Route value)
{
    // Choosing the current route again adds no step, so going back does not land on the same
    // place.
    if (value == route_) return;
    trail_.push_back(route_);
    // The 51st step drops the oldest one.
    if (trail_.size() > trailLength) trail_.erase(trail_.begin());
    assign(route_, std::move(value), ModelField::route);
}

bool CrawlModel::goBack()
{
    if (trail_.empty()) return false;
    Route previous = std::move(trail_.back());
    trail_.pop_back();
    // Assigned directly, because setRoute would record the route being left. After A, B, C two
    // steps back give B and then A; through setRoute they would give B and then C again.
    assign(route_, std::move(previous), ModelField::route);
    return true;
}

std::optional<Route> CrawlModel::previousRoute() const
{
    if (trail_.empty()) return std::nullopt;
    return trail_.back();
}

void CrawlModel::setSettings(CrawlSettings value)
{
    assign(settings_, std::move(value), ModelField::settings);
    // Saves the member, since value was moved from in the line above.
    save(settings_);
}

void CrawlModel::setMapStyle(MapStyle value)
{
    assign(mapStyle_, value, ModelField::mapStyle);
    // Compared before the scene's style is overwritten; the other way round the two would be equal
    // and no new layout would be asked for.
    if (scene_->style != value) scene_->relayout();
    scene_->style = value;
    defaults_->set(PreferenceKeys::mapStyle, QString::fromStdString(toString(value)));
    bumpMapRevision();
}

void CrawlModel::setMapColor(MapColorMode value)
{
    assign(mapColor_, value, ModelField::mapColor);
    scene_->colorMode = value;
    // Colours do not move anything, so the scene is invalidated and its layout kept.
    scene_->invalidate();
    defaults_->set(PreferenceKeys::mapColor, QString::fromStdString(toString(value)));
    bumpMapRevision();
}

void CrawlModel::bumpMapRevision()
{
    ++mapRevision_;
    emit changed(ModelField::mapRevision);
}

// Turns the phase into times for the scene. The first phase stamps finishingSince, later phases
// and progress keep that stamp so the effect does not restart, and the end clears it. A completed
// crawl with animation on then gets closingSince.
void CrawlModel::setFinishing(std::optional<CrawlFinishingPhase> value)
{
    const auto previous = finishing_;
    assign(finishing_, std::move(value), ModelField::finishing);
    // An unchanged phase stops here; otherwise each repeated none would schedule another late
    // redraw.
    if (previous == finishing_) return;
    const double now = clock_->now();
    auto& state = *scene_;
    if (!finishing_) {
        // The session must already hold its final state when the phase is cleared, or the closing
        // effect is left out.
        const bool completed = session_ && session_->state == CrawlState::completed;
        if (state.finishingSince) {
            state.finishingSince.reset();
            state.checked.reset();
            state.closingSince = completed && state.animate ? std::optional<double>(now) : std::nullopt;
        }
        // The closing effect ends on its own; the map is drawn once more when it has.
        clock_->after(2.5, this, [this] { bumpMapRevision(); });
    } else {
        if (!state.finishingSince) {
            state.finishingSince = now;
            state.closingSince.reset();
            state.checked.reset();
            state.shownChecked = 0;
        }
        // The total is the divisor, so 0 is ruled out first; 30 of 120 links give 0.25. Other
        // phases leave the last fraction as it was.
        if (finishing_->kind == CrawlFinishingPhase::Kind::checkingExternalLinks && finishing_->total > 0) {
            state.checked = static_cast<double>(finishing_->processed) / static_cast<double>(finishing_->total);
        }
    }
    bumpMapRevision();
}

void CrawlModel::setFaviconURL(const std::string& project, std::string address)
{
    auto found = faviconURLs_.find(project);
    // An address already held sends no signal, so setting it again causes no redraw.
    if (found != faviconURLs_.end() && found->second == address) return;
    faviconURLs_.insert_or_assign(project, std::move(address));
    emit changed(ModelField::faviconURLs);
}

// ---- Saved settings ----

void CrawlModel::save(const CrawlSettings& settings)
{
    SavedSettings::save(*defaults_, settings);
}

CrawlSettings CrawlModel::savedSettings() const
{
    // Read from the preferences each time, not taken from settings_.
    return SavedSettings::load(*defaults_);
}

} // namespace talvix
