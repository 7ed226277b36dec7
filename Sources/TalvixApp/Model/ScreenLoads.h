#pragma once

#include "TalvixApp/Model/BackgroundWork.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace talvix {

class CrawlModel;
class CrawlStore;

// The model's one way for screens to read the store: a job runs off the GUI thread on the model's
// background work and its answer comes back on the GUI thread. Screens never block on the store
// and never see an answer they no longer want.
//
// Rules every load follows:
// - It belongs to a kind (a screen's name for what it loads, such as "history"). At most one load
//   of a kind runs at a time; a load asked for meanwhile waits, and a newer one replaces it, so only
//   the newest of a burst of requests runs after the current one.
// - Its answer (the value, or the user text of what the job threw) reaches the screen only while
//   the request is current: the screen still exists, no newer request was made through the same
//   `ScreenLoad`, and, for loads of the open crawl, the same crawl is still open. Anything else is
//   dropped, failures included; a waiting load that is no longer current never runs.
// - Without a store nothing is asked and `request` answers false.
//
// Typical use, in a screen:
//     ScreenLoad trends_{model, this, "history"};
//     if (!trends_.asked(key))
//         trends_.request(key, [ids](CrawlStore& store) { return ...; },
//                         [this](Outcome<Rows> rows) { ... });
// Jobs get the store and whatever they captured by value; they must not touch the model or the
// screen. Their results must be copyable.
class ScreenLoads {
public:
    ScreenLoads(BackgroundWork& work, std::shared_ptr<CrawlStore> store);

    bool available() const { return store_ != nullptr; }
    // Loads running or waiting.
    int pending() const { return pending_; }

    struct Request {
        std::string kind;
        // GUI thread: the request is still wanted.
        std::function<bool()> current;
        // Worker thread: does the store work and returns what then runs on the GUI thread.
        std::function<std::function<void()>(CrawlStore&)> run;
    };
    void submit(Request request);

private:
    struct Kind {
        bool running = false;
        std::optional<Request> waiting;
    };
    void start(Request request);
    void next(const std::string& kind);

    BackgroundWork& work_;
    std::shared_ptr<CrawlStore> store_;
    std::map<std::string, Kind> kinds_;
    int pending_ = 0;
};

// One screen's loads of one kind: it numbers its requests, so only the answer to the newest one
// arrives. Lives in the screen; the model must outlive it.
class ScreenLoad {
public:
    // Whether answers depend on the open crawl: `openCrawl` drops them once another crawl (or none)
    // is open; `anyCrawl` keeps them.
    enum class Scope { openCrawl, anyCrawl };

    ScreenLoad(CrawlModel& model, QObject* screen, std::string kind, Scope scope = Scope::openCrawl);

    // Asks for `job(store)` and, while this request stays current, `answer(Outcome<R>)` on the GUI
    // thread, R being what the job returns (`Done` for void). False, and nothing asked, without a
    // store.
    template <typename Job, typename Answer> bool request(std::string key, Job job, Answer answer)
    {
        using Raw = std::invoke_result_t<Job&, CrawlStore&>;
        using R = std::conditional_t<std::is_void_v<Raw>, Done, Raw>;
        if (!loads().available()) return false;
        auto state = state_;
        const auto generation = ++state->generation;
        state->key = std::move(key);
        state->session = openSession();
        state->answered = false;
        ScreenLoads::Request request;
        request.kind = kind_;
        request.current = currentCheck(generation);
        request.run = [job = std::move(job), answer = std::move(answer), state,
                       generation](CrawlStore& store) mutable -> std::function<void()> {
            auto outcome = attempt<R>(job, store);
            return [answer, outcome = std::move(outcome), state, generation]() mutable {
                if (state->generation == generation) state->answered = true;
                answer(std::move(outcome));
            };
        };
        loads().submit(std::move(request));
        return true;
    }

    // The newest request was for `key`, under the crawl that is open now.
    bool asked(const std::string& key) const;
    // The newest request has been answered.
    bool answered() const { return state_->answered; }
    const std::optional<std::string>& key() const { return state_->key; }

private:
    struct State {
        std::uint64_t generation = 0;
        std::optional<std::string> key;
        std::optional<std::string> session;
        bool answered = false;
    };

    template <typename R, typename Job> static Outcome<R> attempt(Job& job, CrawlStore& store)
    {
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Job&, CrawlStore&>>) {
                job(store);
                return Outcome<R>::success(Done{});
            } else {
                return Outcome<R>::success(job(store));
            }
        } catch (...) {
            return Outcome<R>::failure(userText(std::current_exception()));
        }
    }

    ScreenLoads& loads() const;
    std::optional<std::string> openSession() const;
    std::function<bool()> currentCheck(std::uint64_t generation) const;

    CrawlModel& model_;
    QPointer<QObject> screen_;
    std::string kind_;
    Scope scope_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace talvix
