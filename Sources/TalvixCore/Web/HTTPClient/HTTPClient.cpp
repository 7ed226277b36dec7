/*
 * Runs a blocking fetch on top of a shared transfer loop: each call builds its own exchange,
 * submits it and waits for its outcome. A stop request reaches the exchange through a callback
 * that lives as long as the call.
 */
#include "TalvixCore/Web/HTTPClient/HTTPClient.h"

#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Web/HTTPClient/Exchange.h"
#include "TalvixCore/Web/HTTPClient/LocalStandIn.h"
#include "TalvixCore/Web/HTTPClient/TransferLoop.h"

namespace talvix {

HTTPClient::HTTPClient(double timeout, std::string userAgent)
    : timeout_(timeout), userAgent_(std::move(userAgent)), loop_(std::make_unique<TransferLoop>())
{
}

HTTPClient::~HTTPClient() = default;

HTTPResult HTTPClient::fetch(const URL& url, std::size_t limit, std::string_view method, bool wantBody,
                             std::stop_token stop) const
{
    const std::string scheme = text::lowercased(url.scheme());
    if (scheme != "http" && scheme != "https") {
        throw TalvixError::crawl("Only http and https addresses can be requested.");
    }
    // A stop requested beforehand ends the call before anything is sent.
    throwIfStopped(stop);
    ExchangeRequest request;
    request.url = url;
    request.target = LocalStandIn::resolve(url);
    request.limit = limit;
    request.method = std::string(method);
    request.wantBody = wantBody;
    request.timeout = timeout_;
    request.userAgent = userAgent_;
    const auto exchange = std::make_shared<Exchange>(std::move(request));
    TransferLoop& loop = *loop_;
    // The flag is set before the wake, so that the loop finds it when it looks. If the stop came
    // since the check above, the callback runs right here, before the submit. Its destructor waits
    // for a callback running on another thread, so the captured references stay valid.
    const std::stop_callback onStop(stop, [&] {
        exchange->requestCancel();
        loop.wake();
    });
    loop.submit(exchange);
    return exchange->wait();
}

void HTTPClient::cancelAll() const
{
    loop_->cancelAll();
}

} // namespace talvix
