#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "TalvixCore/Foundation/Support/Date.h"
#include "TalvixCore/Foundation/Support/EnumText.h"

// Strict JSON reading and safe JSON writing for the records. nlohmann/json on its own truncates
// 3.5 into an integer, writes NaN as null and throws on invalid UTF-8; stored records must do none
// of these, so records decode and encode through the helpers here.
namespace talvix::json {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A value that cannot be decoded into the record asked for: missing key, null, wrong type.
class DecodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A record that cannot be written as JSON (for example a non-finite number).
class EncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text of a JSON value. Invalid UTF-8 in strings (crawled pages have it) becomes U+FFFD.
std::string dump(const Json& value, int indent = -1);
std::string dump(const OrderedJson& value, int indent = -1);

// Parses JSON text; malformed text throws DecodingError.
Json parse(std::string_view text);

// The number itself when finite; throws EncodingError naming `field` otherwise.
double finite(double value, std::string_view field);

template <typename T> struct IsOptional : std::false_type {
};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {
};
template <typename T> struct IsVector : std::false_type {
};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {
};
template <typename T> struct IsStringMap : std::false_type {
};
template <typename T, typename C, typename A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {
};

[[noreturn]] void fail(std::string_view path, std::string_view expectation);

// Decodes `value` as T with no conversions: integers reject fractions and out-of-range numbers,
// booleans reject numbers, strings reject everything but strings. Records decode through their
// own `from_json`. `path` names the value in the error.
template <typename T> T decode(const Json& value, std::string_view path)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) fail(path, "a boolean");
        return value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) fail(path, "an integer in range");
            return static_cast<T>(number);
        }
        if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (number < 0) fail(path, "a non-negative integer");
                if (static_cast<std::uint64_t>(number) > std::numeric_limits<T>::max())
                    fail(path, "an integer in range");
            } else {
                if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
                    fail(path, "an integer in range");
            }
            return static_cast<T>(number);
        }
        if (value.is_number_float()) {
            // 3.0 is an integer written with a fraction; 3.5 is not an integer at all.
            const double number = value.get<double>();
            if (!std::isfinite(number) || std::trunc(number) != number) fail(path, "an integer");
            if (number < static_cast<double>(std::numeric_limits<T>::min()) ||
                number >= static_cast<double>(std::numeric_limits<T>::max()))
                fail(path, "an integer in range");
            return static_cast<T>(number);
        }
        fail(path, "an integer");
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) fail(path, "a number");
        return value.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) fail(path, "a string");
        return value.get<std::string>();
    } else if constexpr (TextEnum<T>) {
        if (!value.is_string()) fail(path, "a string");
        const auto parsed = fromString<T>(value.template get_ref<const std::string&>());
        if (!parsed) fail(path, "one of its known texts");
        return *parsed;
    } else if constexpr (std::is_same_v<T, Date>) {
        if (!value.is_number()) fail(path, "a date in seconds");
        return Date::fromReferenceSeconds(value.get<double>());
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) fail(path, "an array");
        T result;
        result.reserve(value.size());
        std::size_t index = 0;
        for (const auto& element : value) {
            result.push_back(
                decode<typename T::value_type>(element, std::string(path) + "[" + std::to_string(index++) + "]"));
        }
        return result;
    } else if constexpr (IsStringMap<T>::value) {
        if (!value.is_object()) fail(path, "an object");
        T result;
        for (const auto& [key, element] : value.items()) {
            result.emplace(key, decode<typename T::mapped_type>(element, std::string(path) + "." + key));
        }
        return result;
    } else {
        try {
            T result{};
            from_json(value, result);
            return result;
        } catch (const DecodingError&) {
            throw;
        } catch (const std::exception& error) {
            fail(path, error.what());
        }
    }
}

// The value under `key`, which must be present and not null.
template <typename T> T required(const Json& object, std::string_view key)
{
    if (!object.is_object()) fail(key, "inside an object");
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) fail(key, "present");
    return decode<T>(*found, key);
}

// The value under `key`, absent when the key is missing or null; a wrong type still fails.
template <typename T> std::optional<T> optional(const Json& object, std::string_view key)
{
    if (!object.is_object()) fail(key, "inside an object");
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    return decode<T>(*found, key);
}

// The value under `key`, `fallback` when the key is missing or null; a wrong type still fails.
template <typename T> T valueOr(const Json& object, std::string_view key, T fallback)
{
    auto value = optional<T>(object, key);
    return value ? std::move(*value) : std::move(fallback);
}

// The value under `key` when it decodes; `fallback` for a missing key, null or any bad value.
template <typename T> T lenient(const Json& object, std::string_view key, T fallback)
{
    try {
        return valueOr<T>(object, key, std::move(fallback));
    } catch (const DecodingError&) {
        return fallback;
    }
}

// The value under `key` when it decodes; absent for a missing key, null or any bad value. For
// nested records that an enclosing record absorbs rather than fails on.
template <typename T> std::optional<T> lenientOptional(const Json& object, std::string_view key)
{
    try {
        return optional<T>(object, key);
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

// The two JSON value types records encode into: `Json` (keys sorted) and `OrderedJson`
// (declaration order, the stored form). A record's `to_json` fills a local object and assigns it
// to its output last: nlohmann converts inside its constructor, so an EncodingError thrown after
// the output was made an object would leak it.
template <typename J>
concept JsonType = std::is_same_v<J, Json> || std::is_same_v<J, OrderedJson>;

// Writes `value` under `key`, leaving the key out when the optional is empty.
template <typename J, typename T> void putOptional(J& object, std::string_view key, const std::optional<T>& value)
{
    if (value) object[std::string(key)] = *value;
}

// Writes a finite number under `key`; a non-finite one throws EncodingError naming the key.
template <typename J> void putFinite(J& object, std::string_view key, double value)
{
    object[std::string(key)] = finite(value, key);
}

// Writes an optional finite number under `key`, leaving the key out when the optional is empty.
template <typename J> void putOptionalFinite(J& object, std::string_view key, const std::optional<double>& value)
{
    if (value) putFinite(object, key, *value);
}

// The stored text of a record: its JSON in declaration order, invalid UTF-8 replaced.
// Throws EncodingError when the record holds a number JSON cannot express.
template <typename T> std::string encodeText(const T& value)
{
    return dump(OrderedJson(value));
}

// The record stored as `text`; throws DecodingError for malformed JSON or a record that does not decode.
template <typename T> T decodeText(std::string_view text)
{
    return decode<T>(parse(text), "$");
}

} // namespace talvix::json

namespace talvix {
// Enumerations are written as their stored texts.
template <TextEnum E> void to_json(nlohmann::json& out, E value)
{
    out = toString(value);
}
template <TextEnum E> void to_json(nlohmann::ordered_json& out, E value)
{
    out = toString(value);
}
// Dates are written as their seconds since 2001-01-01 UTC.
inline void to_json(nlohmann::json& out, const Date& date)
{
    out = json::finite(date.referenceSeconds(), "date");
}
inline void to_json(nlohmann::ordered_json& out, const Date& date)
{
    out = json::finite(date.referenceSeconds(), "date");
}
} // namespace talvix
