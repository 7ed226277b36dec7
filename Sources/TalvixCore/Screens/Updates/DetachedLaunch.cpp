/*
 * Starts a program through posix_spawn with this process's environment and reports only whether
 * the start succeeded, not how the program ends.
 */
#include "TalvixCore/Screens/Updates/DetachedLaunch.h"

#include <spawn.h>
#include <sys/types.h>
#include <unistd.h> // environ

namespace talvix {

bool launchDetached(const std::filesystem::path& program)
{
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) return false;
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    const std::string path = program.string();
    char* arguments[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    const int result = posix_spawn(&child, path.c_str(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns the error number itself, so zero is the one success value.
    return result == 0;
}

} // namespace talvix
