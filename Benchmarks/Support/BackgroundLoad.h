#pragma once

#include <sys/types.h>

#include <vector>

namespace talvix::bench {

// Keeps `cores` processor cores busy from child processes that only spin, so that a benchmark
// can measure what a busy machine leaves it. The children end with this object.
class BackgroundLoad {
public:
    explicit BackgroundLoad(int cores);
    ~BackgroundLoad();
    BackgroundLoad(const BackgroundLoad&) = delete;
    BackgroundLoad& operator=(const BackgroundLoad&) = delete;

    int cores() const { return static_cast<int>(children_.size()); }

    // Every core but `spared` of this machine, at least one.
    static int allBut(int spared);

private:
    std::vector<pid_t> children_;
};

} // namespace talvix::bench
