#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace talvix::test {

// One accepted connection of a RawSocketServer, handed to the server's handler on a thread of
// its own. The handler speaks whatever bytes it likes: garbage, half answers, nothing at all.
class RawConnection {
public:
    explicit RawConnection(int socket, const std::atomic<bool>& stopping, std::mutex& mutex,
                           std::condition_variable& stopped);

    // The request head up to its empty line; "" when the peer closed first.
    std::string readRequestHead();
    void send(std::string_view bytes);
    // Waits until the server stops: a peer that has gone silent.
    void stall();
    // Waits about `milliseconds`, or less when the server stops.
    void pause(int milliseconds);

private:
    int socket_;
    const std::atomic<bool>& stopping_;
    std::mutex& mutex_;
    std::condition_variable& stopped_;
    std::string buffered_;
};

// A TCP server on 127.0.0.1 (port chosen by the system) that hands each connection to `handler`.
// For answers that a real HTTP server would never give. Stops, and closes every connection, when
// the object goes.
class RawSocketServer {
public:
    using Handler = std::function<void(RawConnection&)>;

    explicit RawSocketServer(Handler handler);
    ~RawSocketServer();
    RawSocketServer(const RawSocketServer&) = delete;
    RawSocketServer& operator=(const RawSocketServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string url(const std::string& path = "/") const;
    // Connections accepted so far.
    int connections() const { return accepted_.load(); }

private:
    void acceptLoop();
    void stop();

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> accepted_ = 0;
    std::atomic<bool> stopping_ = false;
    std::mutex mutex_;
    std::condition_variable stopped_;
    std::vector<int> sockets_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

} // namespace talvix::test
