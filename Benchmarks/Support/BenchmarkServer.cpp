/*
 * Runs a small HTTP server in a forked child, on a loopback port that the kernel picks. The parent
 * binds and listens before it forks, so the port is known and clients can connect as soon as the
 * constructor returns. The child builds the responder, accepts connections and gives each a
 * detached thread, which answers requests until the connection ends. The destructor terminates the
 * child and reaps it.
 */
#include "Support/BenchmarkServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "Support/BenchmarkSite.h"

namespace talvix::bench {

namespace {

// send() may take only part of the bytes, so this goes on from where it stopped. MSG_NOSIGNAL
// turns a closed peer into an error result; otherwise SIGPIPE would end the whole child.
bool sendAll(int socket, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const auto written = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written <= 0) return false;
        sent += static_cast<std::size_t>(written);
    }
    return true;
}

// One keep-alive connection: GET and HEAD, answered uncompressed, as a static site served from
// a fast web server would answer. Ends when the client closes or sends something else.
void serveConnection(int socket, const BenchmarkServer::Responder& respond)
{
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Lives across requests: bytes received after one blank line are kept as the start of the next
    // request.
    std::string buffer;
    char chunk[8192];
    for (;;) {
        std::size_t end = buffer.find("\r\n\r\n");
        while (end == std::string::npos) {
            const auto got = recv(socket, chunk, sizeof chunk, 0);
            if (got <= 0) {
                close(socket);
                return;
            }
            buffer.append(chunk, static_cast<std::size_t>(got));
            end = buffer.find("\r\n\r\n");
        }
        const std::string head = buffer.substr(0, end);
        buffer.erase(0, end + 4);
        // For "GET /blog/ HTTP/1.1" the spaces are at 3 and 10, so the target is the 10 - 3 - 1 =
        // 6 characters "/blog/".
        const auto firstSpace = head.find(' ');
        const auto secondSpace = head.find(' ', firstSpace + 1);
        if (firstSpace == std::string::npos || secondSpace == std::string::npos) break;
        const std::string method = head.substr(0, firstSpace);
        const std::string target = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        if (method != "GET" && method != "HEAD") break;

        const auto answer = respond(target);
        const int status = answer ? answer->status : 404;
        const std::string body = answer ? answer->body : "Not found";
        const std::string type = answer ? answer->contentType : "text/plain";
        std::string response = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Not Found") +
                               "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
                               "\r\nConnection: keep-alive\r\n\r\n";
        // HEAD gets the same headers, with the Content-Length of the body that it leaves out.
        if (method == "GET") response += body;
        if (!sendAll(socket, response)) break;
    }
    close(socket);
}

[[noreturn]] void serve(int listener, const BenchmarkServer::Responder& respond)
{
    for (;;) {
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) continue;
        // The thread borrows the responder; serve() never returns, so the reference stays valid.
        std::thread(serveConnection, connection, std::cref(respond)).detach();
    }
}

} // namespace

BenchmarkServer::BenchmarkServer(std::int64_t pages)
{
    // The site writes its own port into its addresses, so it can be built only once launch() knows
    // the port. Copies of the responder share this one site.
    launch([pages](int port) -> Responder {
        auto site = std::make_shared<BenchmarkSite>(pages, "http://127.0.0.1:" + std::to_string(port));
        return [site](const std::string& target) { return site->answer(target); };
    });
}

BenchmarkServer::BenchmarkServer(Responder respond)
{
    // Capturing by reference is enough, as launch() calls this before the constructor's parameter
    // goes away.
    launch([&respond](int) { return respond; });
}

void BenchmarkServer::launch(const std::function<Responder(int port)>& make)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) throw std::runtime_error("Cannot open the benchmark server's socket.");
    const int on = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel for a free port; getsockname() below reads back which one it chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 256) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listener);
        throw std::runtime_error("Cannot listen on 127.0.0.1 for the benchmark server.");
    }
    port_ = ntohs(address.sin_port);
    child_ = fork();
    if (child_ < 0) {
        close(listener);
        throw std::runtime_error("Cannot start the benchmark server.");
    }
    // The child never gets past this line, and the temporary responder lives as long as the call.
    if (child_ == 0) serve(listener, make(port_));
    // Closes only the parent's descriptor; the child's copy keeps the socket listening.
    close(listener);
}

BenchmarkServer::~BenchmarkServer()
{
    if (child_ > 0) {
        kill(child_, SIGTERM);
        waitpid(child_, nullptr, 0);
    }
}

} // namespace talvix::bench
