#pragma once

#include <httplib.h>

#include <functional>
#include <map>
#include <string>
#include <thread>

namespace talvix::test {

// A small HTTP server on 127.0.0.1 with a port the system picks, for the tests that fetch or
// crawl. Register the fixture site's handlers through `server()` (or the helpers), then `start()`;
// the server stops when the object goes. Tests never reach any other host.
class FixtureServer {
public:
    FixtureServer();
    ~FixtureServer();
    FixtureServer(const FixtureServer&) = delete;
    FixtureServer& operator=(const FixtureServer&) = delete;

    httplib::Server& server() { return server_; }

    // Serves `body` at `path` with the status and content type given.
    void page(const std::string& path, std::string body, std::string contentType = "text/html; charset=utf-8",
              int status = 200, std::map<std::string, std::string> headers = {});
    // Answers `path` with a redirect of `status` to `location`.
    void redirect(const std::string& path, std::string location, int status = 301);

    // Starts serving on its own thread and returns once the port is bound.
    void start();
    void stop();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string url(const std::string& path = "/") const;
    std::string origin() const;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

} // namespace talvix::test
