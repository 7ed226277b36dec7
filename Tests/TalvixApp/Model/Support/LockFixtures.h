#pragma once

#include <QString>

#include <csignal>
#include <sys/resource.h>

namespace talvix::test {

// Leaves at `lockFile` the lock of a copy that has stopped without letting it go: the lock file
// as this process would write it, naming a process that is gone.
void leaveLockOfACopyThatIsGone(const QString& lockFile);

// While it lives, every write that would make a file of this process longer fails, as on a full
// disk (the process is not stopped for it): any file, where `FullDisk` fails SQLite's writes only.
class WritesFail {
public:
    WritesFail();
    ~WritesFail();
    WritesFail(const WritesFail&) = delete;
    WritesFail& operator=(const WritesFail&) = delete;

private:
    rlimit before_{};
    void (*signal_)(int) = SIG_DFL;
};

} // namespace talvix::test
