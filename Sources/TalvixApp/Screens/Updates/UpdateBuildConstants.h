#pragma once

#include <string_view>

// What the build stamped for updates (empty unless scripts/build-release.sh made the build).
namespace talvix::UpdateBuildConstants {

// The configured update feed.
std::string_view feedAddress();
// The Base64 Ed25519 public key that update archives are verified against; empty turns updates off.
std::string_view publicKey();

} // namespace talvix::UpdateBuildConstants
