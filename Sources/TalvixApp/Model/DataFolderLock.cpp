#include "TalvixApp/Model/DataFolderLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

namespace talvix {

namespace {

// Whether the process named in the lock file still runs, told as the lock itself tells a lock
// left behind: on this machine, by a process that is gone or whose id now names another program.
// A lock of another machine (a folder shared over the network), or one that cannot be read, is
// held.
bool holderRuns(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application)) return true;
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) return true;
    if (::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH) return false;
    QString program = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName();
    program.remove(QStringLiteral(" (deleted)"));
    return program.isEmpty() || program == QFileInfo(application).fileName();
}

LockRefusal refusalOf(const QLockFile& lock)
{
    switch (lock.error()) {
    case QLockFile::PermissionError:
        return LockRefusal::notPermitted;
    // A lock left behind is taken over by writing a lock of its own beside it first: a full disk
    // refuses that as "held" too.
    case QLockFile::LockFailedError:
        return holderRuns(lock) ? LockRefusal::heldByAnotherCopy : LockRefusal::notWritten;
    case QLockFile::NoError:
    case QLockFile::UnknownError:
        break;
    }
    return LockRefusal::notWritten;
}

} // namespace

DataFolderLock::DataFolderLock(const QString& lockFile) : lock_(std::make_unique<QLockFile>(lockFile))
{
    // The owner holds the lock for days while the application runs: never count it as stale by
    // age, only when its process is gone (QLockFile checks the process id and host).
    lock_->setStaleLockTime(0);
    held_ = lock_->tryLock(0);
    if (held_) return;
    refusal_ = refusalOf(*lock_);
    const QString folder = QFileInfo(lockFile).absolutePath();
    const QStorageInfo disk(folder);
    const auto available = disk.isValid() && disk.bytesAvailable() >= 0
                               ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(disk.bytesAvailable()))
                               : std::nullopt;
    refusalText_ = lockRefusalText(*refusal_, QDir::toNativeSeparators(folder).toStdString(), available);
}

} // namespace talvix
