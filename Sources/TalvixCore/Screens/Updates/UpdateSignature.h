#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace talvix::UpdateSignature {

// The raw 32-byte Ed25519 public key written in Base64, or none when `text` is not exactly that.
std::optional<std::string> publicKey(std::string_view base64);

// Whether `signature` (64 raw bytes) is the Ed25519 signature of the whole file made with the
// private half of `publicKey` (32 raw bytes). The file is mapped, not read onto the heap. Throws
// TalvixError::update when the file cannot be read; a wrong key, signature or file gives false.
bool verifiesFile(const std::filesystem::path& file, std::string_view signature, std::string_view publicKey);

// The same over bytes in memory.
bool verifies(std::string_view message, std::string_view signature, std::string_view publicKey);

} // namespace talvix::UpdateSignature
