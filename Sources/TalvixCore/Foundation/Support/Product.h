/*
 * Holds the product name as one compile-time constant, shared between includers.
 */
#pragma once

#include <string_view>

namespace talvix::product {

inline constexpr std::string_view name = "Kelmar";

} // namespace talvix::product
