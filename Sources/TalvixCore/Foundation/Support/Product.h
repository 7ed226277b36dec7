#pragma once

#include <string_view>

namespace talvix::product {

inline constexpr std::string_view name = "Kelmar";
// The product has no public web site of its own yet; a reserved example host keeps generated
// documents from linking to a stranger's site.
inline constexpr std::string_view webHost = "kelmar.example";
inline constexpr std::string_view webAddress = "https://kelmar.example";

} // namespace talvix::product
