/*
 * A helper thread enters the store's serialized section and waits there, with held_ and opened_ as
 * the signals between it and the test's thread.
 */
#include "TalvixApp/Model/Support/StoreGate.h"

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::test {

StoreGate::StoreGate(CrawlStore& store)
{
    holder_ = std::thread([this, &store] {
        store.serialized([this] {
            std::unique_lock lock(mutex_);
            held_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return opened_; });
        });
    });
    std::unique_lock lock(mutex_);
    // The constructor returns only once the store is held.
    changed_.wait(lock, [this] { return held_; });
}

StoreGate::~StoreGate()
{
    open();
}

void StoreGate::open()
{
    {
        std::lock_guard lock(mutex_);
        opened_ = true;
    }
    changed_.notify_all();
    // After the first join this is false, so the destructor can follow an explicit open().
    if (holder_.joinable()) holder_.join();
}

} // namespace talvix::test
