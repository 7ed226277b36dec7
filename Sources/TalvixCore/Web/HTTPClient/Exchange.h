#pragma once

#include "TalvixCore/Web/HTTPClient/HTTPResult.h"
#include "TalvixCore/Web/HTTPClient/ResponseHead.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>

namespace talvix {

struct ExchangeRequest {
    URL url;    // as the caller asked
    URL target; // where it is sent
    std::size_t limit = 0;
    std::string method = "GET";
    bool wantBody = false;
    double timeout = 20;
    std::string userAgent;
};

// One HTTP exchange: the transport's handle, the callbacks that fill the result, and the hand-over
// to the calling thread. The transfer loop drives it; the caller only waits and may cancel.
class Exchange {
public:
    using Instant = std::chrono::steady_clock::time_point;

    explicit Exchange(ExchangeRequest request);
    ~Exchange();
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    CURL* handle() const { return handle_.get(); }

    // Any thread.
    void requestCancel() { cancelRequested_.store(true); }
    bool cancelRequested() const { return cancelRequested_.load(); }

    // The transfer loop's side.
    Instant idleDeadline() const { return lastActivity_ + idleLimit_; }
    void complete(CURLcode code);
    void fail(std::exception_ptr error);

    // The caller's side: blocks until the exchange is over; returns the result or throws its error.
    HTTPResult wait();

private:
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
    bool headEnded();
    bool takeBody(const char* data, std::size_t size);
    void markEnd();
    void finish(std::exception_ptr error);
    double since(Instant instant) const;

    struct HandleCleanup {
        void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    };

    ExchangeRequest request_;
    std::unique_ptr<CURL, HandleCleanup> handle_;
    char errorText_[CURL_ERROR_SIZE] = {};
    Instant start_;
    Instant lastActivity_;
    std::chrono::steady_clock::duration idleLimit_;
    ResponseHead head_;
    bool headDone_ = false;
    bool readBody_ = false;
    bool stoppedOnPurpose_ = false;
    bool endMarked_ = false;
    HTTPResult result_;
    std::atomic<bool> cancelRequested_ = false;

    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::exception_ptr error_;
};

} // namespace talvix
