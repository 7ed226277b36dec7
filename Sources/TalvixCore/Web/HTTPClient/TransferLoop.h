#pragma once

#include "TalvixCore/Web/HTTPClient/Exchange.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <unordered_map>
#include <vector>

namespace talvix {

// One thread that runs every exchange of a client over a single transport, so connections are
// kept and reused per host. Exchanges are handed in from any thread; the loop is the only one
// that touches the transport.
class TransferLoop {
public:
    TransferLoop();
    // Cancels what is still running and waits for the thread.
    ~TransferLoop();
    TransferLoop(const TransferLoop&) = delete;
    TransferLoop& operator=(const TransferLoop&) = delete;

    void submit(std::shared_ptr<Exchange> exchange);
    // Makes the loop look at cancellations now rather than at its next turn.
    void wake();
    // Cancels every exchange handed in so far.
    void cancelAll();

private:
    void run(std::stop_token stop);
    void adoptSubmitted();
    void collectFinished();
    void sweepCancelledAndIdle();
    int waitMilliseconds() const;
    void drop(CURL* handle, std::exception_ptr error);
    void cancelEverything();

    struct MultiCleanup {
        void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
    };

    std::unique_ptr<CURLM, MultiCleanup> multi_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Exchange>> submitted_;
    bool cancelAllRequested_ = false;
    // Only the loop's thread reads or writes this.
    std::unordered_map<CURL*, std::shared_ptr<Exchange>> active_;
    std::jthread thread_;
};

} // namespace talvix
