/*
 * Sets up file trouble for tests: a QLockFile that names an ended process, and writes that fail
 * because the process's file size limit is zero.
 */
#include "TalvixApp/Model/Support/LockFixtures.h"

#include <QFile>
#include <QLockFile>

#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace talvix::test {

namespace {

// The id of a process that has ended and been reaped.
pid_t goneProcess()
{
    const pid_t child = fork();
    if (child == 0) _exit(0);
    // Waiting reaps the child; until then it would linger as a zombie whose id still counts as
    // existing.
    if (child < 0 || waitpid(child, nullptr, 0) != child) throw std::runtime_error("no child process");
    return child;
}

} // namespace

void leaveLockOfACopyThatIsGone(const QString& lockFile)
{
    const QString written = lockFile + ".written";
    QByteArray contents;
    {
        // Qt writes a genuine lock to copy from. `own` deletes it at the end of this block, so it
        // is read inside.
        QLockFile own(written);
        if (!own.tryLock(0)) throw std::runtime_error("the lock could not be written");
        QFile file(written);
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("the lock could not be read");
        contents = file.readAll();
    }
    // The first line is the process id: "4711\napp\nhost" becomes "4820\napp\nhost".
    const auto firstLine = contents.indexOf('\n');
    contents.replace(0, firstLine, QByteArray::number(goneProcess()));
    QFile file(lockFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        throw std::runtime_error("the lock left behind could not be written");
}

WritesFail::WritesFail()
{
    getrlimit(RLIMIT_FSIZE, &before_);
    // Ignored before the limit drops, since the signal's default action ends the process. Only the
    // soft limit is lowered, so the destructor may raise it again.
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &none);
}

WritesFail::~WritesFail()
{
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signal_);
}

} // namespace talvix::test
