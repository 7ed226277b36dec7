#pragma once

#include "TalvixCore/Store/CrawlStore/LockRefusal.h"

#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace talvix {

// Exclusive ownership of one crawl database for the life of this object. A second process that
// opened the same database would repair it as if the first one had crashed, turning the first
// one's running crawl into an interrupted one; the lock keeps it out instead. A lock left by a
// process that died is taken over.
class DataFolderLock {
public:
    // Takes the lock in `lockFile` without waiting; `held()` tells whether it was granted.
    explicit DataFolderLock(const QString& lockFile);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return held_; }
    // Why the lock was not granted; none while it is held.
    std::optional<LockRefusal> refusal() const { return refusal_; }
    // What start-up says of the refusal (`lockRefusalText`); empty while the lock is held.
    const std::string& refusalText() const { return refusalText_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
    std::optional<LockRefusal> refusal_;
    std::string refusalText_;
};

} // namespace talvix
