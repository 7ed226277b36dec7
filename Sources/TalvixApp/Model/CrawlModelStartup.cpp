// The start-up task: the store's repair after an interrupted run, the stored crawls and
// projects, the last crawl reopened, then the engine's events and the pump.
#include "TalvixApp/Model/CrawlModel.h"

#include "TalvixApp/Model/EngineCrawlRunner.h"
#include "TalvixApp/Model/GroupingLocale.h"
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"

#include "TalvixCore/Screens/History/SavedCrawls.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <utility>

namespace talvix {

void CrawlModel::convertThenBoot()
{
    const auto opening = std::move(*deferredOpen_);
    deferredOpen_.reset();
    assign(startupProgress_, std::optional<std::string>("Updating the crawl database"), ModelField::startupProgress);
    inBackground(
        [this, path = opening.path] {
            // Each step's line reaches the GUI thread as a queued call; one still queued when the
            // model goes is dropped with it.
            return std::make_shared<CrawlStore>(path, [this](const std::string& line) {
                QMetaObject::invokeMethod(
                    this,
                    [this, line] {
                        if (startupProgress_)
                            assign(startupProgress_, std::optional<std::string>(line), ModelField::startupProgress);
                    },
                    Qt::QueuedConnection);
            });
        },
        [this, opening](Outcome<std::shared_ptr<CrawlStore>> outcome) {
            assign(startupProgress_, std::optional<std::string>(), ModelField::startupProgress);
            if (!outcome.ok()) {
                assign(startupError_, std::optional<std::string>(outcome.error()), ModelField::startupError);
                boot(); // ends the start-up without a store
                return;
            }
            store_ = outcome.value();
            // No screen could load while there was no store, so nothing waits on the loads replaced.
            loads_ = std::make_unique<ScreenLoads>(*work_, store_);
            engine_ = opening.makeRunner ? opening.makeRunner(store_) : std::make_shared<EngineCrawlRunner>(store_);
            databaseURL_ = opening.path;
            attachRenderer(opening.makeRenderer);
            boot();
        });
}

void CrawlModel::boot()
{
    if (deferredOpen_) {
        convertThenBoot();
        return;
    }
    if (!store_ || !engine_) {
        // Without a store nothing can start: a crawl asked for meanwhile is dropped.
        startingUp_ = false;
        launchAfterStartup_ = nullptr;
        return;
    }
    struct Loaded {
        std::optional<std::vector<CrawlSession>> sessions;
        std::optional<std::map<std::string, ProjectInfo>> projects;
        std::optional<std::string> error;
    };
    auto store = store_;
    inBackground(
        [this, store] {
            Loaded loaded;
            try {
                // An older file's repairs, and the stored figures they make again, take a while:
                // the start-up says so meanwhile (a queued call, ahead of the task's own end).
                if (store->number("PRAGMA user_version") < 4)
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            if (startingUp_)
                                assign(startupProgress_, std::optional<std::string>("Updating the crawl database"),
                                       ModelField::startupProgress);
                        },
                        Qt::QueuedConnection);
                // The figures to make again wait until the window is in use: a large crawl's take
                // half a minute, and one that fails must not keep every crawl from opening.
                store->recover(CrawlStore::FigureRebuilds::later);
            } catch (...) {
                loaded.error = userText(std::current_exception());
            }
            // A repair that failed says which one; the crawls are still the user's to see and open.
            try {
                loaded.sessions = store->sessions();
                loaded.projects = store->projects();
            } catch (...) {
                if (!loaded.error) loaded.error = userText(std::current_exception());
            }
            return loaded;
        },
        [this](Outcome<Loaded> outcome) {
            assign(startupProgress_, std::optional<std::string>(), ModelField::startupProgress);
            auto& loaded = outcome.value();
            if (loaded.sessions) assignAlways(sessions_, std::move(*loaded.sessions), ModelField::sessions);
            if (loaded.projects) assign(projects_, std::move(*loaded.projects), ModelField::projects);
            if (loaded.error) setError(*loaded.error);
            startingUp_ = false;
            auto launchWaiting = std::exchange(launchAfterStartup_, nullptr);
            // The store lists the crawl saved last first. A crawl the user asked for meanwhile
            // is what they want to see.
            if (!launchWaiting && defaults_->isOn(PreferenceKeys::openLastCrawl) && !sessions_.empty()) {
                open(sessions_.front());
            }
            subscribe();
            schedulePump();
            if (launchWaiting) launchWaiting();
            if (!loaded.error) bringFiguresUpToDate();
        });
}

void CrawlModel::bringFiguresUpToDate()
{
    if (!store_ || figureRebuild_) return;
    auto store = store_;
    inBackground([store] { return store->figureRebuilds(); },
                 [this](Outcome<std::vector<std::string>> outcome) {
                     if (outcome.ok() && !outcome.value().empty() && !figureRebuild_)
                         rebuildFigures(std::move(outcome.value()), 0);
                 });
}

void CrawlModel::rebuildFigures(std::vector<std::string> sessions, std::size_t next)
{
    if (next >= sessions.size()) {
        assign(figureRebuild_, std::optional<FigureRebuild>(), ModelField::figureRebuild);
        if (!unrebuilt_.empty())
            setError(SavedCrawls::unrebuiltMessage(unrebuilt_.size(), unrebuilt_.begin()->second,
                                                   NumberStyle{groupingLocale()}));
        return;
    }
    assign(figureRebuild_, std::optional(FigureRebuild{next, sessions.size()}), ModelField::figureRebuild);
    auto store = store_;
    const std::string id = sessions[next];
    inBackground([store, id] { store->rebuildFigures(id); },
                 [this, sessions = std::move(sessions), next, id](Outcome<Done> outcome) mutable {
                     if (!outcome.ok())
                         unrebuilt_.insert_or_assign(id, outcome.error());
                     else
                         unrebuilt_.erase(id);
                     rebuildFigures(std::move(sessions), next + 1);
                 });
}

} // namespace talvix
