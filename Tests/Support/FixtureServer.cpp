/*
 * Runs an httplib server on a thread of its own from start() until stop() or destruction. The
 * system picks the port during start(), so url() and origin() give usable addresses only after
 * that; earlier they carry port 0.
 */
#include "Support/FixtureServer.h"

#include <stdexcept>

namespace talvix::test {

FixtureServer::FixtureServer()
{
    // Tests that provoke time-outs keep the server busy; keep enough threads for parallel workers.
    server_.new_task_queue = [] { return new httplib::ThreadPool(48); };
}

FixtureServer::~FixtureServer()
{
    stop();
}

void FixtureServer::page(const std::string& path, std::string body, std::string contentType, int status,
                         std::map<std::string, std::string> headers)
{
    server_.Get(path, [body = std::move(body), contentType = std::move(contentType), status,
                       headers = std::move(headers)](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        for (const auto& [name, value] : headers) response.set_header(name, value);
        response.set_content(body, contentType.c_str());
    });
}

void FixtureServer::redirect(const std::string& path, std::string location, int status)
{
    server_.Get(path, [location = std::move(location), status](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_header("Location", location);
    });
}

void FixtureServer::start()
{
    // Binding happens on the caller's thread, so a failure throws from start() and port_ is set
    // before the serving thread exists.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("The fixture server cannot bind to 127.0.0.1.");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The socket already listens, but stop() only works once the accept loop runs.
    while (!server_.is_running()) std::this_thread::yield();
}

void FixtureServer::stop()
{
    // False before start() and after an earlier stop(), so repeated calls do nothing, including
    // the destructor's after an explicit stop.
    if (thread_.joinable()) {
        // Must come before the join: it makes listen_after_bind() return, without which the join
        // would wait for ever.
        server_.stop();
        thread_.join();
    }
}

std::string FixtureServer::url(const std::string& path) const
{
    return origin() + path;
}

std::string FixtureServer::origin() const
{
    return "http://127.0.0.1:" + std::to_string(port_);
}

} // namespace talvix::test
