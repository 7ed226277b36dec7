/*
 * Hashes the bytes with OpenSSL's one-call digest and spells the result in lower-case hex, high
 * half of each byte first, so 0x0A becomes "0a"; a failed call throws.
 */
#include "TalvixCore/Analysis/Analyzer/Sha256.h"

#include <array>

#include <openssl/evp.h>

#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {

std::string sha256Hex(std::string_view bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw TalvixError::crawl("The page text could not be hashed.");
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    // Only the first `length` bytes, 32 for SHA-256, were written.
    for (unsigned int i = 0; i < length; ++i) {
        hex += hexDigits[digest[i] >> 4];
        hex += hexDigits[digest[i] & 0x0F];
    }
    return hex;
}

} // namespace talvix
