/*
 * Requests an address with libcurl and delivers the body into memory (fetch) or a file (download).
 * Both fill a Transfer with a stop token, a byte limit and a sink, then hand it to perform, which
 * checks the address, runs the request and turns failures into thrown sentences. While curl runs
 * it calls back into the Transfer, and a callback that ends the request first notes why in
 * `reason`. A Transfer serves one request, as its status and byte count are not reset.
 */
#include "TalvixCore/Screens/Updates/UpdateTransfer.h"

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Screens/Updates/FileDescriptor.h"
#include "TalvixCore/Web/HTTPClient/TransportError.h"

#include <curl/curl.h>

#include <fcntl.h>

#include <memory>

namespace talvix::UpdateTransfer {

namespace {

const std::string incompleteText = "The download was incomplete. It was not installed.";
const std::string tooLongText = "The download was larger than announced. It was not installed.";
const std::string savingText = "The download couldn’t be saved. It was not installed.";

struct EasyFree {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct URLFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct Parts {
    std::string scheme;
    std::string host;
};

// Splits an address with curl's own parser, so the check reads it by the same rules as the
// request. None when it doesn't parse or lacks a scheme or host: "example.com/feed" is refused,
// since no scheme is guessed.
std::optional<Parts> parts(std::string_view address)
{
    const std::unique_ptr<CURLU, URLFree> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    Parts result;
    for (auto [part, into] : {std::pair{CURLUPART_SCHEME, &result.scheme}, std::pair{CURLUPART_HOST, &result.host}}) {
        char* value = nullptr;
        if (curl_url_get(url.get(), part, &value, 0) != CURLUE_OK) return std::nullopt;
        *into = text::lowercased(value);
        curl_free(value);
    }
    return result;
}

// Why our own callbacks stopped a transfer; the transport then reports a write or callback error.
enum class Stop { none, cancelled, status, tooLong, file };

struct Transfer {
    CURL* handle = nullptr; // while the transfer runs
    std::stop_token stop;
    Stop reason = Stop::none;
    long status = 0;
    std::uint64_t received = 0;
    std::uint64_t limit = 0; // stop once more than this has arrived
    std::optional<std::string> contentType;
    std::function<bool(const char*, std::size_t)> sink;

    // Returning less than `size` makes curl end the transfer with a write error. curl passes 1 as
    // the element size, so `size` is already the byte count.
    static std::size_t onData(char* data, std::size_t, std::size_t size, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        // 0 means the status hasn't been read yet. Checking it on the first piece keeps the body
        // of an error page out of the sink.
        if (transfer.status == 0) {
            curl_easy_getinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &transfer.status);
            if (transfer.status != 200) {
                transfer.reason = Stop::status;
                return 0;
            }
        }
        if (transfer.stop.stop_requested()) {
            transfer.reason = Stop::cancelled;
            return 0;
        }
        transfer.received += size;
        // With a limit of 100, pieces of 60 and 40 pass; one more byte makes 101 and stops here,
        // before the sink sees that piece.
        if (transfer.received > transfer.limit) {
            transfer.reason = Stop::tooLong;
            return 0;
        }
        if (!transfer.sink(data, size)) {
            transfer.reason = Stop::file;
            return 0;
        }
        return size;
    }

    // curl calls this also while no data arrives, so a cancel takes effect during connecting or a
    // stall too. A nonzero result aborts the transfer.
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        if (!transfer.stop.stop_requested()) return 0;
        transfer.reason = Stop::cancelled;
        return 1;
    }
};

// Runs one GET of `address` into `transfer`; throws with the user's sentence unless a 200 answer
// arrived whole within the limit.
void perform(const std::string& address, const Rules& rules, Transfer& transfer, const std::string& tooLong)
{
    if (!allowed(address, rules)) throw TalvixError::update("The update address isn’t a secure (https) address.");
    const std::unique_ptr<CURL, EasyFree> handle(curl_easy_init());
    if (!handle) throw TalvixError::update("The update couldn’t be requested.");
    transfer.handle = handle.get();
    char detail[CURL_ERROR_SIZE] = {};
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, rules.loopbackHTTP ? "http,https" : "https");
    // Release files are often served from elsewhere; a redirect may only lead to https.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // A transfer that stalls for a minute is given up.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, rules.userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress calls are off by default; without this onProgress would never run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(curl);
    // An answer without a body never reaches onData, so its status is read here; the last check
    // below then refuses an empty 404.
    if (transfer.status == 0) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &transfer.status);
    char* type = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) {
        const std::string_view whole(type);
        // "Text/HTML; charset=utf-8" becomes "text/html"; without a semicolon find gives npos and
        // the whole value stays. The copy is needed because curl's string goes with the handle.
        transfer.contentType = text::lowercased(text::trimWhitespace(whole.substr(0, whole.find(';'))));
    }
    // This must come before the look at `code`, or a cancelled or oversized transfer would be
    // reported as a transport error.
    switch (transfer.reason) {
    case Stop::cancelled:
        throw TalvixError::update(std::string(cancelledText));
    case Stop::tooLong:
        throw TalvixError::update(tooLong);
    case Stop::file:
        throw TalvixError::update(savingText);
    case Stop::status:
        throw TalvixError::update("The update server answered with status " + std::to_string(transfer.status) + ".");
    case Stop::none:
        break;
    }
    if (code == CURLE_PARTIAL_FILE) throw TalvixError::update(incompleteText);
    if (code != CURLE_OK) throw TalvixError::update(transportErrorMessage(code, detail));
    if (transfer.status != 200)
        throw TalvixError::update("The update server answered with status " + std::to_string(transfer.status) + ".");
}

} // namespace

bool isLoopbackHTTP(std::string_view address)
{
    const auto found = parts(address);
    if (!found || found->scheme != "http") return false;
    const std::string& host = found->host;
    return host == "localhost" || host == "[::1]" || host.starts_with("127.");
}

bool allowed(std::string_view address, const Rules& rules)
{
    const auto found = parts(address);
    if (!found) return false;
    if (found->scheme == "https") return true;
    return rules.loopbackHTTP && isLoopbackHTTP(address);
}

Text fetch(const std::string& address, std::size_t maximumBytes, const Rules& rules, std::stop_token stop)
{
    Text result;
    Transfer transfer;
    transfer.stop = std::move(stop);
    transfer.limit = maximumBytes;
    // Memory takes every piece, so this sink never reports failure; `limit` is what bounds the
    // body.
    transfer.sink = [&](const char* data, std::size_t size) {
        result.body.append(data, size);
        return true;
    };
    perform(address, rules, transfer, "The update server’s answer is too large.");
    result.mimeType = transfer.contentType;
    return result;
}

void download(const std::string& address, const std::filesystem::path& file, std::uint64_t length, const Rules& rules,
              const std::function<void(std::uint64_t)>& received, std::stop_token stop)
{
    // Opened before the request, so an unwritable place fails without any traffic. O_NOFOLLOW
    // refuses a symbolic link as the file itself, and 0600 keeps a newly created file to its
    // owner.
    FileDescriptor output(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!output.valid()) throw TalvixError::update(savingText);
    Transfer transfer;
    transfer.stop = std::move(stop);
    transfer.limit = length;
    transfer.sink = [&](const char* data, std::size_t size) {
        // Written first, then reported, so the progress count never runs ahead of the file.
        if (!output.writeAll({data, size})) return false;
        if (received) received(size);
        return true;
    };
    perform(address, rules, transfer, tooLongText);
    // Too much data already threw in perform. This catches a short body that curl found complete,
    // such as 900 bytes sent and declared where `length` is 1000.
    if (transfer.received != length) throw TalvixError::update(incompleteText);
    // Closing can bring up a write error that was held back, so it is checked before download
    // counts as done.
    if (!output.close()) throw TalvixError::update(savingText);
}

} // namespace talvix::UpdateTransfer
