// The start-up task: the store's repair after an interrupted run, the stored crawls and
// projects, the last crawl reopened, then the engine's events and the pump.
#include "TalvixApp/Model/CrawlModel.h"

#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"

#include "TalvixCore/CrawlStore/CrawlStore.h"

#include <utility>

namespace talvix {

void CrawlModel::boot()
{
    if (!store_ || !engine_) return;
    struct Loaded {
        std::optional<std::vector<CrawlSession>> sessions;
        std::optional<std::map<std::string, ProjectInfo>> projects;
        std::optional<std::string> error;
    };
    auto store = store_;
    inBackground(
        [store] {
            // In this order; the first failure skips the rest.
            Loaded loaded;
            try {
                store->recover();
                loaded.sessions = store->sessions();
                loaded.projects = store->projects();
            } catch (...) {
                loaded.error = userText(std::current_exception());
            }
            return loaded;
        },
        [this](Outcome<Loaded> outcome) {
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
        });
}

} // namespace talvix
