#pragma once

#include <cstdint>
#include <locale>
#include <string>
#include <string_view>

// The design system's text formatters, shared by every screen and the report. Pure functions.
namespace talvix::Studio {

// Display form of an address: its decoded path, then "?" and the raw query when there is one;
// "/" (without the query) when the path is empty; the text unchanged when it is no address.
std::string path(std::string_view address);

// Seconds as whole milliseconds, rounded (halves away from zero); 0 for no number. Every
// response time a screen, export or report shows in milliseconds is this count.
std::int64_t milliseconds(double seconds);
// Seconds as milliseconds: "—" for 0, less, or no number; "<1 ms" below a millisecond; otherwise
// `milliseconds` with the locale's digit grouping and " ms".
std::string ms(double seconds, const std::locale& locale);
// A time to wait, such as a download's: `ms` below a second, else seconds with one decimal as
// `locale` writes decimals and " s" ("1.2 s", "1,2 s").
std::string seconds(double seconds, const std::locale& locale);

// Seconds as "m:ss" below an hour and "h:mm:ss" from an hour on, the fraction dropped; negative
// values and no number show "0:00".
std::string clock(double seconds);

} // namespace talvix::Studio
