/*
 * Holds the blocking steps of an update: fetching the feed and choosing an item, fetching notes,
 * naming the download, verifying and unpacking it, and switching builds. They share no state, so
 * the caller keeps the order: `verifyAndUnpack` needs the finished archive, and `install` the
 * build it committed. Failures leave as exceptions.
 */
#include "TalvixCore/Screens/Updates/UpdateSteps.h"

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Screens/Updates/UpdateFeed.h"
#include "TalvixCore/Screens/Updates/UpdateSignature.h"

#include <sys/stat.h>
#include <unistd.h>

namespace talvix::UpdateSteps {

namespace fs = std::filesystem;

std::optional<UpdateItem> check(const std::string& address, const UpdateTransfer::Rules& rules,
                                const UpdateVersion& running, const std::optional<UpdateVersion>& skipped,
                                std::stop_token stop)
{
    // The transfer gets the same size limit that `parse` enforces.
    const auto answer = UpdateTransfer::fetch(address, UpdateFeed::maximumBytes, rules, std::move(stop));
    return UpdateFeed::choose(UpdateFeed::parse(answer.body), running, skipped);
}

DownloadedNotes fetchNotes(const std::string& address, const UpdateTransfer::Rules& rules, std::stop_token stop)
{
    auto answer = UpdateTransfer::fetch(address, UpdateFeed::maximumBytes, rules, std::move(stop));
    return {std::move(answer.body), std::move(answer.mimeType)};
}

fs::path downloadFile(const InstallLayout& layout, const UpdateItem& item)
{
    const fs::path folder = layout.root() / "downloads";
    std::error_code error;
    fs::create_directories(folder, error);
    ::chmod(folder.c_str(), 0700);
    if (error) throw TalvixError::update("The download couldn’t be saved. It was not installed.");
    // Named by build number, not display version: build 212 is saved as `kelmar-212.tar.gz`.
    return folder / ("kelmar-" + item.version.text() + ".tar.gz");
}

void verifyAndUnpack(const fs::path& archive, const UpdateItem& item, const std::string& publicKey,
                     const InstallLayout& layout, const UpdateArchiveLimits& limits,
                     const std::function<void()>& verified, const std::function<void(double)>& progress,
                     std::stop_token stop)
{
    // Comes before anything is staged, so a bad signature leaves nothing to discard. The enclosure
    // is tested first because an information-only item may have none.
    if (!item.enclosure || !UpdateSignature::verifiesFile(archive, item.enclosure->signature, publicKey))
        throw TalvixError::update(std::string(badSignatureText));
    if (verified) verified();
    const std::string build = item.version.text();
    const fs::path stage = layout.stage(build);
    try {
        extractUpdateArchive(archive, stage, limits, progress, stop);
        const fs::path program = stage / "bin" / "kelmar";
        struct stat status {};
        // lstat doesn't follow links, so a symbolic link named `kelmar` is refused even when it
        // points to a program.
        if (::lstat(program.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || (status.st_mode & S_IXUSR) == 0)
            throw TalvixError::update("The update doesn’t hold the Kelmar program. It was not installed.");
        layout.commit(build);
    } catch (...) {
        // Reached when unpacking, the program check or the commit fails, cancelled unpacking that
        // throws included; the caller still gets the first error.
        layout.discardStage(build);
        throw;
    }
}

void install(const InstallLayout& layout, const std::string& build, const std::string& keep)
{
    // Switching comes first: if it throws, `prune` is never reached and no build is removed here.
    layout.makeCurrent(build);
    layout.prune({build, keep});
}

} // namespace talvix::UpdateSteps
