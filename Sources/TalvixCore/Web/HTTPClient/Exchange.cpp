/*
 * Sets up a curl handle for one request and gathers the answer through its callbacks. Header lines
 * go to `head_` until the final head is complete; `headEnded` then decides whether the body is
 * wanted, and `takeBody` collects it up to the limit. `complete` turns curl's code into a result
 * or an error, and `finish` hands that to the thread blocked in `wait`. The result is filled
 * without the lock, so it must not be touched by the waiting thread before `done_` is set.
 */
#include "TalvixCore/Web/HTTPClient/Exchange.h"

#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Web/HTTPClient/TransportError.h"

#include <algorithm>
#include <cmath>

namespace talvix {

namespace {

// Rounds up and never gives less than 1, because curl takes a timeout of 0 as "use the default"
// instead of "at once": 0.0015 seconds become 2.
long milliseconds(double seconds)
{
    return static_cast<long>(std::ceil(std::max(seconds, 0.001) * 1000));
}

} // namespace

// Activity counts from construction, so the idle deadline already applies before the first byte
// arrives.
Exchange::Exchange(ExchangeRequest request)
    : request_(std::move(request)), handle_(curl_easy_init()), start_(std::chrono::steady_clock::now()),
      lastActivity_(start_), idleLimit_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(std::max(request_.timeout, 0.001))))
{
    if (!handle_) throw TalvixError::crawl("The request could not be prepared.");
    result_.url = request_.url;
    CURL* easy = handle_.get();
    curl_easy_setopt(easy, CURLOPT_URL, request_.target.string().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    // Keeps curl from using signals for its timeouts, which would be unsafe in a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, request_.userAgent.c_str());
    // An empty list offers every coding this transport can decode; the body arrives decoded.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(request_.timeout));
    // A timeout of 20 seconds allows 60 for the whole transfer, one of 30 allows 90.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(std::max(3 * request_.timeout, 60.0)));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Exchange::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Exchange::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // Lets code that holds only the curl handle find its exchange again.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    // NOBODY tells curl that no body will follow; changing just the method's name would leave it
    // waiting for one.
    if (request_.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (request_.method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request_.method.c_str());
    }
}

Exchange::~Exchange() = default;

double Exchange::since(Instant instant) const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - instant).count();
}

// Called by curl once for each header line. Returning anything but the full length makes curl
// abort with CURLE_WRITE_ERROR.
std::size_t Exchange::onHeader(char* data, std::size_t size, std::size_t count, void* self)
{
    auto& exchange = *static_cast<Exchange*>(self);
    const std::size_t length = size * count;
    exchange.lastActivity_ = std::chrono::steady_clock::now();
    // Trailers of a chunked body come through here too; the head is already complete.
    if (exchange.headDone_) return length;
    if (!exchange.head_.addLine(std::string_view(data, length))) return length;
    if (exchange.head_.status() < 200) return length; // an interim answer; the real head follows
    return exchange.headEnded() ? length : 0;
}

// Runs once, at the end of the final head, and returns false to end the transfer. The headers must
// be moved into the result before `contentType` is asked, as it reads them there.
bool Exchange::headEnded()
{
    headDone_ = true;
    result_.ttfb = since(start_);
    result_.status = head_.status();
    const auto announced = head_.announcedLength();
    result_.headers = head_.takeHeaders();
    readBody_ = ResponseHead::bodyWanted(result_.contentType(), request_.wantBody);
    if (readBody_) {
        // Growing a large body by doubling would briefly hold it one and a half times.
        if (announced) result_.data.reserve(std::min(static_cast<std::size_t>(*announced), request_.limit));
        return true;
    }
    // Without a body to measure, the size is the announced one, and the duration ends here at the
    // head.
    result_.bytes = announced.value_or(0);
    markEnd();
    // A HEAD exchange ends by itself, so it need not be aborted.
    if (request_.method == "HEAD") return true;
    // A body nobody reads costs only its head: the transfer ends here.
    stoppedOnPurpose_ = true;
    return false;
}

std::size_t Exchange::onBody(char* data, std::size_t size, std::size_t count, void* self)
{
    auto& exchange = *static_cast<Exchange*>(self);
    const std::size_t length = size * count;
    exchange.lastActivity_ = std::chrono::steady_clock::now();
    // `stoppedOnPurpose_` stays false here, so `complete` reports the resulting write error as
    // Cancelled and not as a finished exchange.
    if (exchange.cancelRequested()) return 0;
    return exchange.takeBody(data, length) ? length : 0;
}

bool Exchange::takeBody(const char* data, std::size_t size)
{
    if (!readBody_) return size == 0;
    // With a limit of 100 and 90 bytes held, a chunk of 20 has room for 10: those are kept and the
    // body is marked truncated. A body of exactly 100 bytes is not.
    const std::size_t room = request_.limit - std::min(request_.limit, result_.data.size());
    const std::size_t kept = std::min(room, size);
    result_.data.append(data, kept);
    if (kept == size) return true;
    // A byte past the limit arrived: keep the first `limit` bytes and end the transfer.
    result_.truncated = true;
    stoppedOnPurpose_ = true;
    markEnd();
    return false;
}

void Exchange::markEnd()
{
    // The first call wins: after an early stop `complete` calls this again, and the duration must
    // not grow.
    if (endMarked_) return;
    endMarked_ = true;
    result_.duration = since(start_);
    if (readBody_) result_.bytes = static_cast<std::int64_t>(result_.data.size());
}

void Exchange::complete(CURLcode code)
{
    // A write error caused by this class itself, after an unread or cut body, counts as success. A
    // cancel that arrives after a successful transfer is ignored, since the code is looked at
    // first.
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && stoppedOnPurpose_)) {
        if (!headDone_) {
            finish(std::make_exception_ptr(TalvixError::crawl("Non-HTTP response")));
            return;
        }
        markEnd();
        finish(nullptr);
        return;
    }
    if (cancelRequested()) {
        finish(std::make_exception_ptr(Cancelled()));
    } else if (isNonHTTPAnswer(code)) {
        finish(std::make_exception_ptr(TalvixError::crawl("Non-HTTP response")));
    } else {
        long osError = 0;
        // The system's error number is asked for only when connecting failed; otherwise it stays
        // 0.
        if (code == CURLE_COULDNT_CONNECT) curl_easy_getinfo(handle_.get(), CURLINFO_OS_ERRNO, &osError);
        finish(std::make_exception_ptr(TalvixError::crawl(transportErrorMessage(code, errorText_, osError))));
    }
}

void Exchange::fail(std::exception_ptr error)
{
    finish(std::move(error));
}

void Exchange::finish(std::exception_ptr error)
{
    {
        const std::lock_guard lock(mutex_);
        // The first outcome stands, so a late `fail` cannot replace a result that the caller may
        // already be taking.
        if (done_) return;
        done_ = true;
        error_ = std::move(error);
    }
    finished_.notify_all();
}

HTTPResult Exchange::wait()
{
    std::unique_lock lock(mutex_);
    // The predicate covers an exchange that finished before this call, as well as spurious
    // wake-ups.
    finished_.wait(lock, [this] { return done_; });
    if (error_) std::rethrow_exception(error_);
    // Moves the result out, so `wait` is meant to be called once for each exchange.
    return std::move(result_);
}

} // namespace talvix
