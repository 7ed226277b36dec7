/*
 * Checks Ed25519 signatures with OpenSSL. `publicKey` turns the configured Base64 text into the
 * raw key that the other two functions expect, and `verifiesFile` maps a file and passes its bytes
 * to `verifies`, where the decision is made.
 */
#include "TalvixCore/Screens/Updates/UpdateSignature.h"

#include "TalvixCore/Foundation/Support/Base64.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Screens/Updates/MappedFile.h"

#include <openssl/evp.h>

#include <memory>

namespace talvix::UpdateSignature {

namespace {

constexpr std::size_t keyBytes = 32;
constexpr std::size_t signatureBytes = 64;

// Lets the unique_ptr below release the OpenSSL key on every way out of `verifies`, early returns
// included.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

} // namespace

std::optional<std::string> publicKey(std::string_view base64)
{
    auto key = Base64::decode(text::trimWhitespace(base64));
    if (!key || key->size() != keyBytes) return std::nullopt;
    return key;
}

bool verifies(std::string_view message, std::string_view signature, std::string_view publicKey)
{
    // Wrong sizes are settled before OpenSSL is called, so a key still in Base64 simply gives
    // false.
    if (signature.size() != signatureBytes || publicKey.size() != keyBytes) return false;
    const std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.data()), publicKey.size()));
    const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!key || !context) return false;
    // Ed25519 signs the message in one pass (no digest first), so the whole file is handed over.
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // Only 1 means a match. A mismatch gives 0 and other failures may give a negative value, which
    // would count as true if converted to bool directly.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

bool verifiesFile(const std::filesystem::path& file, std::string_view signature, std::string_view publicKey)
{
    const MappedFile mapped(file);
    return verifies(mapped.bytes(), signature, publicKey);
}

} // namespace talvix::UpdateSignature
