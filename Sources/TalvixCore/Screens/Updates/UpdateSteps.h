#pragma once

#include "TalvixCore/Screens/Updates/InstallLayout.h"
#include "TalvixCore/Screens/Updates/UpdateArchive.h"
#include "TalvixCore/Screens/Updates/UpdateItem.h"
#include "TalvixCore/Screens/Updates/UpdateTransfer.h"
#include "TalvixCore/Screens/Updates/UpdateUserDriver.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

// The blocking steps of an update, each run on the update engine's thread. Failures throw
// TalvixError::update with the sentence for the user.
namespace talvix::UpdateSteps {

inline constexpr std::string_view badSignatureText = "The update’s signature doesn’t match. It was not installed.";

// Reads the feed at `address` and picks the item to offer (UpdateFeed::choose).
std::optional<UpdateItem> check(const std::string& address, const UpdateTransfer::Rules& rules,
                                const UpdateVersion& running, const std::optional<UpdateVersion>& skipped,
                                std::stop_token stop);

// The release notes behind an item's notes link.
DownloadedNotes fetchNotes(const std::string& address, const UpdateTransfer::Rules& rules, std::stop_token stop);

// Where an item's archive is downloaded to: a folder of the install's own that only the user can
// enter.
std::filesystem::path downloadFile(const InstallLayout& layout, const UpdateItem& item);

// Checks the downloaded archive against the item's signature and `publicKey` (32 raw bytes) before
// anything is unpacked, unpacks it into a fresh stage, makes sure it holds bin/kelmar and moves it
// into place as versions/<build> (not current yet). A failure leaves no folder of that build behind.
void verifyAndUnpack(const std::filesystem::path& archive, const UpdateItem& item, const std::string& publicKey,
                     const InstallLayout& layout, const UpdateArchiveLimits& limits,
                     const std::function<void()>& verified, const std::function<void(double)>& progress,
                     std::stop_token stop);

// Makes `build` current and removes every other build but `keep`.
void install(const InstallLayout& layout, const std::string& build, const std::string& keep);

} // namespace talvix::UpdateSteps
