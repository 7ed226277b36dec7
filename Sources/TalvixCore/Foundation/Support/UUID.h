#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace talvix {

// A 128-bit identifier. Its text is the standard 36-character form in upper case, which stored
// settings and saved filters keep.
class UUID {
public:
    // The nil identifier (all zero); records give their ids a random one.
    constexpr UUID() = default;
    explicit constexpr UUID(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    // A new random (version 4) identifier from the system's secure random source.
    static UUID random();
    // Reads the 8-4-4-4-12 hexadecimal form, either case; none for anything else.
    static std::optional<UUID> parse(std::string_view text);

    std::string text() const;
    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }

    constexpr auto operator<=>(const UUID&) const = default;
    constexpr bool operator==(const UUID&) const = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

// JSON form: the text; decoding rejects anything that is not an identifier text.
void to_json(nlohmann::json& out, const UUID& id);
void to_json(nlohmann::ordered_json& out, const UUID& id);
void from_json(const nlohmann::json& in, UUID& id);

} // namespace talvix

template <> struct std::hash<talvix::UUID> {
    std::size_t operator()(const talvix::UUID& id) const noexcept;
};
