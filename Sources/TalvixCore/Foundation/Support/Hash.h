#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace talvix {

// Mixes `value` into `seed` (the boost recipe with a 64-bit constant).
inline void hashCombine(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <typename T> std::size_t hashOf(const T& value);

template <typename T> std::size_t hashOf(const std::optional<T>& value)
{
    return value ? hashOf(*value) + 1 : 0;
}

template <typename T> std::size_t hashOf(const std::vector<T>& values)
{
    std::size_t seed = values.size();
    for (const auto& value : values)
        hashCombine(seed, hashOf(value));
    return seed;
}

template <typename T> std::size_t hashOf(const T& value)
{
    return std::hash<T>{}(value);
}

// One hash over several fields, in the order given, for records' std::hash specialisations.
template <typename... Fields> std::size_t hashFields(const Fields&... fields)
{
    std::size_t seed = 0;
    (hashCombine(seed, hashOf(fields)), ...);
    return seed;
}

} // namespace talvix
