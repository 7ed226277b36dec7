/*
 * Makes identifiers from secure random bytes and turns them into text and back, in JSON too. JSON
 * goes through text() and parse(), so both directions share one format: reading takes either
 * letter case, writing gives upper case, and a lower-case id therefore comes back changed in case.
 * Failures are thrown by random and from_json, while parse gives none.
 */
#include "TalvixCore/Foundation/Support/UUID.h"

#include <stdexcept>

#include <openssl/rand.h>

#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

namespace {
constexpr std::string_view hexDigits = "0123456789ABCDEF";
// Positions of the hyphens in the 36-character text.
constexpr bool isHyphenPosition(std::size_t position)
{
    return position == 8 || position == 13 || position == 18 || position == 23;
}

int hexValue(char digit)
{
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}
} // namespace

UUID UUID::random()
{
    std::array<std::uint8_t, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("The system's random source failed.");
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return UUID(bytes);
}

std::optional<UUID> UUID::parse(std::string_view text)
{
    if (text.size() != 36) return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    std::size_t byte = 0;
    for (std::size_t position = 0; position < text.size();) {
        if (isHyphenPosition(position)) {
            if (text[position] != '-') return std::nullopt;
            ++position;
            continue;
        }
        // Hyphens stand at fixed places and the groups between them have even lengths, so position
        // + 1 stays inside the 36 characters and the 32 digits fill exactly 16 bytes.
        const int high = hexValue(text[position]);
        const int low = hexValue(text[position + 1]);
        if (high < 0 || low < 0 || isHyphenPosition(position + 1)) return std::nullopt;
        bytes[byte++] = static_cast<std::uint8_t>(high * 16 + low);
        position += 2;
    }
    return UUID(bytes);
}

std::string UUID::text() const
{
    std::string result;
    result.reserve(36);
    for (std::size_t index = 0; index < bytes_.size(); ++index) {
        // Hyphens after 4, 6, 8 and 10 bytes land at characters 8, 13, 18 and 23, where parse
        // expects them.
        if (index == 4 || index == 6 || index == 8 || index == 10) result.push_back('-');
        result.push_back(hexDigits[bytes_[index] >> 4]);
        result.push_back(hexDigits[bytes_[index] & 0x0F]);
    }
    return result;
}

void to_json(nlohmann::json& out, const UUID& id)
{
    out = id.text();
}

void to_json(nlohmann::ordered_json& out, const UUID& id)
{
    out = id.text();
}

void from_json(const nlohmann::json& in, UUID& id)
{
    if (!in.is_string()) throw json::DecodingError("Expected an identifier text.");
    const auto parsed = UUID::parse(in.get_ref<const std::string&>());
    if (!parsed) throw json::DecodingError("Expected an identifier text, found \"" + in.get<std::string>() + "\".");
    // Assigned last, so a failed read leaves id as it was.
    id = *parsed;
}

} // namespace talvix

// Equal ids give equal hashes; the sum wraps on overflow, which is well defined for an unsigned
// type.
std::size_t std::hash<talvix::UUID>::operator()(const talvix::UUID& id) const noexcept
{
    std::size_t result = 0;
    for (const auto byte : id.bytes())
        result = result * 131 + byte;
    return result;
}
