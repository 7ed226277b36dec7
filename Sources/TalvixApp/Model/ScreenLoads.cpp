/*
 * Queues store jobs so that one per kind runs while at most one more waits. A request goes through
 * `submit` and `start` to a worker; its completion delivers the answer if still wanted, then lets
 * `next` take the waiting one.
 */
#include "TalvixApp/Model/ScreenLoads.h"

#include "TalvixApp/Model/CrawlModel.h"

namespace talvix {

ScreenLoads::ScreenLoads(BackgroundWork& work, std::shared_ptr<CrawlStore> store)
    : work_(work), store_(std::move(store))
{
}

void ScreenLoads::submit(Request request)
{
    if (!store_) return;
    Kind& kind = kinds_[request.kind];
    if (!kind.running) {
        start(std::move(request));
        return;
    }
    // Replacing a waiting request leaves the count alone: one running and three more submitted
    // give 2, not 4.
    if (!kind.waiting) ++pending_;
    kind.waiting = std::move(request);
}

void ScreenLoads::start(Request request)
{
    kinds_[request.kind].running = true;
    ++pending_;
    auto store = store_;
    work_.run(
        [store, run = std::move(request.run)] { return run(*store); },
        [this, kind = request.kind, current = std::move(request.current)](Outcome<std::function<void()>> outcome) {
            --pending_;
            // The job's own failures travel inside its answer; this one only fails when
            // even that could not be made.
            if (outcome.ok() && current()) outcome.value()();
            // After the answer, so a request which that answer submits for this kind still finds
            // it running and waits its turn.
            next(kind);
        });
}

void ScreenLoads::next(const std::string& name)
{
    Kind& kind = kinds_[name];
    kind.running = false;
    if (!kind.waiting) return;
    Request request = std::move(*kind.waiting);
    kind.waiting.reset();
    // Gives back the waiting slot's count, since `start` counts the request again.
    --pending_;
    if (request.current()) start(std::move(request));
}

ScreenLoad::ScreenLoad(CrawlModel& model, QObject* screen, std::string kind, Scope scope)
    : model_(model), screen_(screen), kind_(std::move(kind)), scope_(scope)
{
}

ScreenLoads& ScreenLoad::loads() const
{
    return model_.loads();
}

namespace {

std::optional<std::string> sessionOf(const CrawlModel& model, ScreenLoad::Scope scope)
{
    if (scope == ScreenLoad::Scope::anyCrawl || !model.session()) return std::nullopt;
    return model.session()->id;
}

} // namespace

std::optional<std::string> ScreenLoad::openSession() const
{
    return sessionOf(model_, scope_);
}

bool ScreenLoad::asked(const std::string& key) const
{
    return state_->key == key && state_->session == openSession();
}

// Captures the shared state instead of `this`, so the check can still be called once the
// `ScreenLoad` is gone. The session is fixed now and compared with the open one at each call.
std::function<bool()> ScreenLoad::currentCheck(std::uint64_t generation) const
{
    return [model = &model_, scope = scope_, screen = screen_, state = state_, generation, session = openSession()] {
        return screen && state->generation == generation && sessionOf(*model, scope) == session;
    };
}

} // namespace talvix
