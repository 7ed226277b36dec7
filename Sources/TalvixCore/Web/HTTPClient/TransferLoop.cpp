/*
 * Drives many libcurl transfers from one background thread. Other threads leave exchanges and
 * cancel requests under the mutex and wake the loop. Each turn then adopts them, lets curl move
 * data, hands out finished results, drops cancelled or idle exchanges and sleeps until there is
 * work or a deadline nears. An adopted exchange stays in active_ until it is completed or failed,
 * and its handle leaves the multi handle before either call.
 */
#include "TalvixCore/Web/HTTPClient/TransferLoop.h"

#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Web/HTTPClient/TransportError.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace talvix {

namespace {

constexpr long connectionsPerHost = 32;
constexpr long keptConnections = 64;
constexpr int longestWaitMilliseconds = 1000;

void initialiseTransportOnce()
{
    // A function-local static is initialised once even with several threads. A failure is
    // remembered, so later calls throw too.
    static const bool initialised = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!initialised) throw TalvixError::crawl("The network library could not be started.");
}

} // namespace

TransferLoop::TransferLoop()
{
    initialiseTransportOnce();
    multi_.reset(curl_multi_init());
    if (!multi_) throw TalvixError::crawl("The network library could not be started.");
    curl_multi_setopt(multi_.get(), CURLMOPT_MAX_HOST_CONNECTIONS, connectionsPerHost);
    curl_multi_setopt(multi_.get(), CURLMOPT_MAXCONNECTS, keptConnections);
    thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
}

TransferLoop::~TransferLoop()
{
    // Stop is requested before the wake: curl_multi_poll does not watch the stop token, and a wake
    // that came first could be used up by a turn that still sees no stop.
    thread_.request_stop();
    wake();
    thread_.join();
}

void TransferLoop::submit(std::shared_ptr<Exchange> exchange)
{
    {
        const std::lock_guard lock(mutex_);
        submitted_.push_back(std::move(exchange));
    }
    wake();
}

void TransferLoop::wake()
{
    // libcurl allows this call from other threads. A wake sent while no poll is running makes the
    // next poll return at once, so none is lost between adoption and sleep.
    curl_multi_wakeup(multi_.get());
}

void TransferLoop::cancelAll()
{
    {
        const std::lock_guard lock(mutex_);
        cancelAllRequested_ = true;
    }
    wake();
}

void TransferLoop::run(std::stop_token stop)
{
    while (!stop.stop_requested()) {
        adoptSubmitted();
        int running = 0;
        curl_multi_perform(multi_.get(), &running);
        // Comes before the sweep, so a transfer that has just finished delivers its result even if
        // its idle deadline has passed.
        collectFinished();
        sweepCancelledAndIdle();
        curl_multi_poll(multi_.get(), nullptr, 0, waitMilliseconds(), nullptr);
    }
    cancelEverything();
}

void TransferLoop::adoptSubmitted()
{
    std::vector<std::shared_ptr<Exchange>> arrived;
    bool cancelAll = false;
    {
        const std::lock_guard lock(mutex_);
        // Only the swap and the flag's reset happen under the lock. fail runs after its release,
        // so code reached from there can submit without deadlock.
        arrived.swap(submitted_);
        cancelAll = std::exchange(cancelAllRequested_, false);
    }
    if (cancelAll) {
        for (auto& [handle, exchange] : active_)
            exchange->requestCancel();
        for (auto& exchange : arrived)
            exchange->requestCancel();
    }
    for (auto& exchange : arrived) {
        if (exchange->cancelRequested()) {
            exchange->fail(std::make_exception_ptr(Cancelled()));
            continue;
        }
        if (curl_multi_add_handle(multi_.get(), exchange->handle()) != CURLM_OK) {
            exchange->fail(std::make_exception_ptr(TalvixError::crawl("The request could not be started.")));
            continue;
        }
        active_.emplace(exchange->handle(), std::move(exchange));
    }
}

void TransferLoop::collectFinished()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* handle = message->easy_handle;
        // Read before the handle is removed, since curl does not keep the message valid after
        // that.
        const CURLcode code = message->data.result;
        const auto found = active_.find(handle);
        if (found == active_.end()) continue;
        // This copy keeps the exchange alive once erase has released the map's reference.
        const std::shared_ptr<Exchange> exchange = found->second;
        curl_multi_remove_handle(multi_.get(), handle);
        active_.erase(found);
        exchange->complete(code);
    }
}

void TransferLoop::sweepCancelledAndIdle()
{
    const auto now = std::chrono::steady_clock::now();
    // Gathered first, because drop erases from active_, which must not happen during the range
    // loop over it.
    std::vector<std::pair<CURL*, std::exception_ptr>> ending;
    for (const auto& [handle, exchange] : active_) {
        if (exchange->cancelRequested()) {
            ending.emplace_back(handle, std::make_exception_ptr(Cancelled()));
        } else if (now > exchange->idleDeadline()) {
            ending.emplace_back(handle, std::make_exception_ptr(
                                            TalvixError::crawl(transportErrorMessage(CURLE_OPERATION_TIMEDOUT, ""))));
        }
    }
    for (auto& [handle, error] : ending)
        drop(handle, std::move(error));
}

int TransferLoop::waitMilliseconds() const
{
    const auto now = std::chrono::steady_clock::now();
    auto wait = std::chrono::milliseconds(longestWaitMilliseconds);
    for (const auto& [handle, exchange] : active_) {
        // Rounded up so the sleep does not end just short of the deadline: 250.4 ms becomes 251. A
        // deadline already past gives 1 ms, not zero or less.
        const auto untilIdle = std::chrono::ceil<std::chrono::milliseconds>(exchange->idleDeadline() - now);
        wait = std::min(wait, std::max(untilIdle, std::chrono::milliseconds(1)));
    }
    return static_cast<int>(wait.count());
}

void TransferLoop::drop(CURL* handle, std::exception_ptr error)
{
    const auto found = active_.find(handle);
    if (found == active_.end()) return;
    const std::shared_ptr<Exchange> exchange = found->second;
    curl_multi_remove_handle(multi_.get(), handle);
    active_.erase(found);
    exchange->fail(std::move(error));
}

void TransferLoop::cancelEverything()
{
    std::vector<std::shared_ptr<Exchange>> waiting;
    {
        const std::lock_guard lock(mutex_);
        waiting.swap(submitted_);
    }
    for (auto& exchange : waiting)
        exchange->fail(std::make_exception_ptr(Cancelled()));
    while (!active_.empty())
        drop(active_.begin()->first, std::make_exception_ptr(Cancelled()));
}

} // namespace talvix
