#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Support/BenchmarkSite.h"

namespace talvix::bench {

// Serves a generated BenchmarkSite on 127.0.0.1 from a child process, so that the server's own
// memory and threads stay out of the crawler's figures. The child ends with this object.
class BenchmarkServer {
public:
    explicit BenchmarkServer(std::int64_t pages);
    // Serves what `respond` answers for each request target (none: 404). It runs in the child, on
    // any of its threads, over a copy of what it captured when the server started.
    using Responder = std::function<std::optional<BenchmarkSite::Answer>(const std::string& target)>;
    explicit BenchmarkServer(Responder respond);
    ~BenchmarkServer();
    BenchmarkServer(const BenchmarkServer&) = delete;
    BenchmarkServer& operator=(const BenchmarkServer&) = delete;

    int port() const { return port_; }

private:
    // Listens, then forks a child that serves with the responder `make` builds for the port.
    void launch(const std::function<Responder(int port)>& make);

    pid_t child_ = -1;
    int port_ = 0;
};

} // namespace talvix::bench
