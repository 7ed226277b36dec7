#include "TalvixApp/Model/DataFolderLock.h"

namespace talvix {

DataFolderLock::DataFolderLock(const QString& lockFile) : lock_(std::make_unique<QLockFile>(lockFile))
{
    // The owner holds the lock for days while the application runs: never count it as stale by
    // age, only when its process is gone (QLockFile checks the process id and host).
    lock_->setStaleLockTime(0);
    held_ = lock_->tryLock(0);
}

} // namespace talvix
