#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text forms in which numbers cross the store's connection.
namespace talvix::storetext {

// An optional sign followed by one or more digits, nothing else, within 64 bits.
std::optional<std::int64_t> integer(std::string_view text);
// `integer(text)`, or 0 when the text is not one ("read as a whole number").
std::int64_t wholeNumber(std::string_view text);
// A decimal floating-point number (as SQLite writes REAL values), or nothing.
std::optional<double> real(std::string_view text);
// `real(text)`, or 0 when the text is not one.
double number(std::string_view text);

// The shortest decimal text that reads back as the same double, always with a fraction or an
// exponent ("100.0", "0.25"), as the store writes durations, times and scores.
std::string decimal(double value);

} // namespace talvix::storetext
