#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace talvix {

// The per-user release install that updates replace:
//
//   <root>/versions/<build>/bin/kelmar    one folder per installed build
//   <root>/current -> versions/<build>    the build that starts (a relative symbolic link)
//
// A new build is unpacked into versions/<build>.partial, renamed to versions/<build> once it is
// complete and made current by renaming a new link over `current`, so a crash at any step leaves
// the old build current. Throws TalvixError::update with a sentence for the user on failure.
class InstallLayout {
public:
    explicit InstallLayout(std::filesystem::path root);

    // The layout the program at `executable` (the resolved path of the running program) belongs
    // to, with its build: only when it is <root>/versions/<build>/bin/kelmar of a root owned by
    // `user`, writable by no one else, and holding the `current` link. A package, an install
    // prefix or a build tree has none.
    struct Running;
    static std::optional<Running> ofProgram(const std::filesystem::path& executable, uid_t user);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path versionFolder(const std::string& build) const;
    std::filesystem::path partialFolder(const std::string& build) const;
    // What a relaunch starts: the program of whichever build is current.
    std::filesystem::path currentProgram() const;
    // The build `current` points at; none without a readable link.
    std::optional<std::string> currentBuild() const;

    // A fresh, empty versions/<build>.partial that only the user can enter.
    std::filesystem::path stage(const std::string& build) const;
    // Removes versions/<build>.partial, if any.
    void discardStage(const std::string& build) const;
    // Renames the finished stage to versions/<build>, replacing an earlier copy that isn't current.
    void commit(const std::string& build) const;
    // Points `current` at versions/<build> in one step.
    void makeCurrent(const std::string& build) const;
    // Removes every build folder and leftover stage except those of `keep`.
    void prune(const std::vector<std::string>& keep) const;

private:
    std::filesystem::path root_;
};

struct InstallLayout::Running {
    InstallLayout layout;
    std::string build;
};

} // namespace talvix
