#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace talvix {
class CrawlStore;
}

namespace talvix::test {

// Holds the store's lock on a thread of its own until `open()`, so that the model's store calls
// wait and the test decides when their answers come back.
class StoreGate {
public:
    explicit StoreGate(CrawlStore& store);
    ~StoreGate();
    StoreGate(const StoreGate&) = delete;
    StoreGate& operator=(const StoreGate&) = delete;

    void open();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool opened_ = false;
    std::thread holder_;
};

} // namespace talvix::test
