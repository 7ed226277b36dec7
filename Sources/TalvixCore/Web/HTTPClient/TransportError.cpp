/*
 * Turns libcurl result codes into sentences for the user and singles out the codes for an answer
 * that was not HTTP. Related codes share one sentence. The transport's detail is added in brackets
 * for proxy lookup, TLS and otherwise unlisted failures; the other sentences leave it out.
 */
#include "TalvixCore/Web/HTTPClient/TransportError.h"

#include <cerrno>

namespace talvix {

namespace {

std::string withDetail(std::string sentence, std::string_view detail)
{
    if (detail.empty()) return sentence;
    // Removes the closing full stop, so the sentence must end in one: "The request failed." with
    // the detail "bad" becomes "The request failed (bad)."
    sentence.pop_back();
    return sentence.append(" (").append(detail).append(").");
}

} // namespace

std::string transportErrorMessage(CURLcode code, std::string_view detail, long osError)
{
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return "The request timed out.";
    case CURLE_COULDNT_RESOLVE_HOST:
        return "A server with the specified hostname could not be found.";
    case CURLE_COULDNT_RESOLVE_PROXY:
        return withDetail("The proxy server could not be found.", detail);
    case CURLE_COULDNT_CONNECT:
        // Refused is its own answer: the host is there, but nothing listens on that port.
        return osError == ECONNREFUSED ? "The server refused the connection." : "Could not connect to the server.";
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return "The network connection was lost.";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
        return withDetail("A secure connection to the server cannot be made.", detail);
    case CURLE_BAD_CONTENT_ENCODING:
        return "The response's content encoding could not be decoded.";
    case CURLE_URL_MALFORMAT:
        return "The address cannot be requested.";
    case CURLE_OUT_OF_MEMORY:
        return "Not enough memory for the request.";
    default:
        break;
    }
    // curl's general text for the code takes the place of an empty detail, so the brackets still
    // say something about the failure.
    return withDetail("The request failed.", detail.empty() ? curl_easy_strerror(code) : detail);
}

// transportErrorMessage has no case of its own for these two codes and gives them the general
// sentence, so a caller that wants to tell them apart must ask here.
bool isNonHTTPAnswer(CURLcode code)
{
    // Curl refuses an answer without a status line as HTTP/0.9 (unsupported protocol) and an
    // unreadable status line as a weird reply.
    return code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_WEIRD_SERVER_REPLY;
}

} // namespace talvix
