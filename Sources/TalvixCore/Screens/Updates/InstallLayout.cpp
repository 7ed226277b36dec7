/*
 * Manages an install tree where each build has a folder under "versions" and the "current" link
 * names the one in use. ofProgram recognises such a tree from a program's path. An install goes
 * through stage, commit and makeCurrent in that order; discardStage drops an unfinished folder and
 * prune clears builds no longer wanted. The object holds only the root, so the state between steps
 * lives on disk. The three install steps report failure by throwing, while discardStage and prune
 * ignore what they cannot delete.
 */
#include "TalvixCore/Screens/Updates/InstallLayout.h"

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Screens/Updates/UpdateVersion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace talvix {

namespace fs = std::filesystem;

namespace {

const std::string partialSuffix = ".partial";

[[noreturn]] void fail(const std::string& what, const std::error_code& error)
{
    throw TalvixError::update("The update couldn’t be installed (" + what + ": " + error.message() + ").");
}

// Asks the system to put a folder's entries on disk, so that a rename in it can survive a power
// loss. This is best effort: a folder that cannot be opened is passed over.
void syncFolder(const fs::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// A path that does not exist counts as removed, so callers need not check first.
void removeAll(const fs::path& path)
{
    std::error_code error;
    fs::remove_all(path, error);
    if (error) fail("removing " + path.filename().string(), error);
}

} // namespace

InstallLayout::InstallLayout(fs::path root) : root_(std::move(root)) {}

std::optional<InstallLayout::Running> InstallLayout::ofProgram(const fs::path& executable, uid_t user)
{
    // <root>/versions/<build>/bin/kelmar
    if (executable.filename() != "kelmar") return std::nullopt;
    const fs::path bin = executable.parent_path();
    const fs::path buildFolder = bin.parent_path();
    const fs::path versions = buildFolder.parent_path();
    if (bin.filename() != "bin" || versions.filename() != "versions") return std::nullopt;
    const std::string build = buildFolder.filename().string();
    if (!UpdateVersion::parse(build)) return std::nullopt;
    const fs::path root = versions.parent_path();
    if (root.empty() || !root.is_absolute()) return std::nullopt;

    struct stat status {};
    // lstat does not follow links, so a root that is itself a symbolic link is refused.
    if (::lstat(root.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    // Someone else who can write here could swap in a program of their own.
    if (status.st_uid != user || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) return std::nullopt;
    struct stat link {};
    if (::lstat((root / "current").c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return std::nullopt;
    return Running{InstallLayout(root), build};
}

fs::path InstallLayout::versionFolder(const std::string& build) const
{
    return root_ / "versions" / build;
}

fs::path InstallLayout::partialFolder(const std::string& build) const
{
    return root_ / "versions" / (build + partialSuffix);
}

fs::path InstallLayout::currentProgram() const
{
    return root_ / "current" / "bin" / "kelmar";
}

std::optional<std::string> InstallLayout::currentBuild() const
{
    std::error_code error;
    const fs::path target = fs::read_symlink(root_ / "current", error);
    if (error) return std::nullopt;
    // makeCurrent points the link at "versions/<build>", so the last component is the build.
    return target.filename().string();
}

fs::path InstallLayout::stage(const std::string& build) const
{
    const fs::path folder = partialFolder(build);
    // Clears what an interrupted install may have left, since the mkdir below fails on an existing
    // folder.
    removeAll(folder);
    std::error_code error;
    fs::create_directories(folder.parent_path(), error);
    if (error) fail("making the versions folder", error);
    if (::mkdir(folder.c_str(), 0700) != 0)
        fail("making " + folder.filename().string(), {errno, std::generic_category()});
    ::chmod(folder.c_str(), 0700); // whatever the umask
    return folder;
}

void InstallLayout::discardStage(const std::string& build) const
{
    std::error_code error;
    fs::remove_all(partialFolder(build), error);
}

void InstallLayout::commit(const std::string& build) const
{
    const fs::path folder = versionFolder(build);
    // Has to come before the removal below, which would otherwise delete the folder the link
    // points to.
    if (currentBuild() == build)
        throw TalvixError::update("The update couldn’t be installed (build " + build + " is already current).");
    removeAll(folder);
    std::error_code error;
    // Both names lie in "versions", so this is a plain rename and the build appears under its
    // final name in one step.
    fs::rename(partialFolder(build), folder, error);
    if (error) fail("moving build " + build + " into place", error);
    syncFolder(folder.parent_path());
}

void InstallLayout::makeCurrent(const std::string& build) const
{
    if (!fs::is_directory(versionFolder(build)))
        throw TalvixError::update("The update couldn’t be installed (build " + build + " is missing).");
    const fs::path link = root_ / "current";
    const fs::path next = root_ / "current.next";
    std::error_code error;
    // A leftover from an interrupted switch would make creating the link fail; having none is not
    // an error.
    fs::remove(next, error);
    // The target is relative and resolves from the folder holding the link, so it does not depend
    // on where the root lies.
    fs::create_directory_symlink(fs::path("versions") / build, next, error);
    if (error) fail("making the link", error);
    // rename(2) replaces the old link in one step: whoever starts the program sees one build or
    // the other, never none.
    fs::rename(next, link, error);
    if (error) {
        std::error_code ignored;
        fs::remove(next, ignored);
        fail("switching builds", error);
    }
    syncFolder(root_);
}

// Names are compared whole, so a staging folder such as "12.partial" goes too unless listed. The
// link is not consulted: keep must name the current build. If "versions" cannot be read, nothing
// is removed.
void InstallLayout::prune(const std::vector<std::string>& keep) const
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root_ / "versions", error)) {
        const std::string name = entry.path().filename().string();
        if (std::find(keep.begin(), keep.end(), name) != keep.end()) continue;
        std::error_code ignored;
        // What cannot go now goes at the next install.
        fs::remove_all(entry.path(), ignored);
    }
}

} // namespace talvix
