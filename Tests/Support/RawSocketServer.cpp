/*
 * Listens on a loopback port and runs the handler for each accepted connection on a worker thread,
 * over plain blocking sockets. The acceptor thread and stop() share the socket list and the
 * stopping flag under one mutex, and the connections wait on the same mutex and condition.
 * Shutting a socket down is what wakes a thread blocked in recv, send or accept; descriptors are
 * closed only after the threads have been joined.
 */
#include "Support/RawSocketServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace talvix::test {

RawConnection::RawConnection(int socket, const std::atomic<bool>& stopping, std::mutex& mutex,
                             std::condition_variable& stopped)
    : socket_(socket), stopping_(stopping), mutex_(mutex), stopped_(stopped)
{
}

std::string RawConnection::readRequestHead()
{
    while (true) {
        // Looks in the kept bytes before reading: one recv may bring two heads, and the second
        // must be returned by the next call without waiting for the peer.
        const std::size_t end = buffered_.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::string head = buffered_.substr(0, end + 4);
            buffered_.erase(0, end + 4);
            return head;
        }
        char chunk[4096];
        const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
        if (got <= 0) return "";
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
}

void RawConnection::send(std::string_view bytes)
{
    // The kernel may take only part of the bytes, so the rest is offered again. MSG_NOSIGNAL turns
    // a closed peer into an error return instead of a SIGPIPE that would end the test program.
    while (!bytes.empty()) {
        const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

void RawConnection::stall()
{
    std::unique_lock lock(mutex_);
    stopped_.wait(lock, [this] { return stopping_.load(); });
}

void RawConnection::pause(int milliseconds)
{
    std::unique_lock lock(mutex_);
    stopped_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_.load(); });
}

RawSocketServer::RawSocketServer(Handler handler) : handler_(std::move(handler))
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("The raw test server cannot open a socket.");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 64) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        throw std::runtime_error("The raw test server cannot listen on 127.0.0.1.");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

RawSocketServer::~RawSocketServer()
{
    stop();
}

std::string RawSocketServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void RawSocketServer::acceptLoop()
{
    while (!stopping_) {
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) {
            if (stopping_) return;
            continue;
        }
        const std::lock_guard lock(mutex_);
        // Checked again under the lock: stop() may have gone through sockets_ since accept4
        // returned, and a socket added now would never be shut down.
        if (stopping_) {
            ::close(socket);
            return;
        }
        ++accepted_;
        sockets_.push_back(socket);
        workers_.emplace_back([this, socket] {
            RawConnection connection(socket, stopping_, mutex_, stopped_);
            handler_(connection);
            ::shutdown(socket, SHUT_RDWR);
        });
    }
}

void RawSocketServer::stop()
{
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex so that a handler between its check of the flag and its wait cannot
        // miss the notification.
        stopping_ = true;
        for (const int socket : sockets_)
            ::shutdown(socket, SHUT_RDWR);
    }
    stopped_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);
    // The acceptor goes first because it adds to workers_, which must not grow during the loop
    // below.
    if (acceptor_.joinable()) acceptor_.join();
    for (auto& worker : workers_)
        worker.join();
    // Closed after the joins, so no worker can still use a number that the system has given to
    // another descriptor.
    for (const int socket : sockets_)
        ::close(socket);
    ::close(listener_);
}

} // namespace talvix::test
