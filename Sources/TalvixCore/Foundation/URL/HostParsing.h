#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The host of an http or https address read as browsers read it: an IPv6 literal validated and
// written in its shortest form, a name percent-decoded and brought to its ASCII form through
// UTS #46, and a name that ends in a number read as an IPv4 address in any of its written forms
// (hexadecimal, octal, fewer than four parts) and written in dotted decimal. Pure functions.
namespace talvix::detail {

// Appends the serialised host to `out`; false, with `out` as it was, when the text is no valid
// host (an empty text included).
bool appendHost(std::string& out, std::string_view host);

// The eight pieces of an IPv6 address written between brackets (without them), or none.
std::optional<std::array<std::uint16_t, 8>> parseIPv6(std::string_view text);
// "[" + the shortest form + "]": lower-case digits, the first longest run of two or more zero
// pieces written as "::".
std::string serializeIPv6(const std::array<std::uint16_t, 8>& pieces);

// Whether a host name's last label (a trailing dot aside) is a number, so that it must be read
// as an IPv4 address.
bool endsInANumber(std::string_view name);
// The address a name that ends in a number stands for, or none when it is not a valid IPv4 form.
std::optional<std::uint32_t> parseIPv4(std::string_view name);

} // namespace talvix::detail
