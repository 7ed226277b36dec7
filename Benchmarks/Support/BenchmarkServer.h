#pragma once

#include <sys/types.h>

#include <cstdint>

namespace talvix::bench {

// Serves a generated BenchmarkSite on 127.0.0.1 from a child process, so that the server's own
// memory and threads stay out of the crawler's figures. The child ends with this object.
class BenchmarkServer {
public:
    explicit BenchmarkServer(std::int64_t pages);
    ~BenchmarkServer();
    BenchmarkServer(const BenchmarkServer&) = delete;
    BenchmarkServer& operator=(const BenchmarkServer&) = delete;

    int port() const { return port_; }

private:
    pid_t child_ = -1;
    int port_ = 0;
};

} // namespace talvix::bench
