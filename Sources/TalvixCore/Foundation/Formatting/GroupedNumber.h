#pragma once

#include <cstdint>
#include <locale>
#include <string>

// How every number is written, by one rule.
//
// What a person reads (the screens, the narrator's notes, the report's pages) is written with the
// window's number locale, which the application makes from the window's own separators
// (`numberLocale`):
// - a whole number's digits are grouped by threes with the window's group separator, or not at
//   all where the window does not group: "1,234", "1 234" (a narrow no-break space), "1.234";
// - a number with a fraction has the same whole part, the window's decimal separator, and as many
//   decimals as its figure fixes, correctly rounded: a share "12.5", a rate "1.5", seconds "1.2";
//   `Fraction::trimmed` drops the fraction's trailing zeros, and the separator with them, for the
//   figures that read better without ("1.2 MB", "2 MB");
// - the unit beside a number is always English, whatever the window's language: "%" right after
//   the number, "ms", "s", "KB", "MB", "per page", "a second" after a space.
// What a program reads (the exports, the texts a crawl stores, the syntax of a PDF) is written by
// the same functions with the classic locale: "." before the fraction and no grouping, the same
// bytes in every locale.
namespace talvix {

// A locale whose numbers are grouped by threes with `groupSeparator` (not at all when it is
// empty) and whose fraction follows `decimalSeparator`; each is a UTF-8 text of any length (the
// narrow no-break space takes three bytes). Streams see only the separators of one byte: numbers
// are written with the functions below.
std::locale numberLocale(const std::string& groupSeparator, const std::string& decimalSeparator);

// A whole number with the digit grouping of `locale` ("1,234" in English, "1234" in the classic
// locale, "1 234" with a narrow no-break space in French).
std::string groupedNumber(std::int64_t value, const std::locale& locale);

enum class Fraction {
    // Every decimal asked for: "1.50".
    kept,
    // Without the trailing zeros: "1.5", and "2" for 2.00.
    trimmed,
};

// `value` with `decimals` decimals (0 to 20), rounded to the nearest, in the grouping and with the
// decimal separator of `locale`: "1,234.5" in English, "1 234,5" in French, "1234.5" in the classic
// locale. A value that rounds to zero has no minus sign; one that is not finite reads "—".
std::string decimalNumber(double value, int decimals, const std::locale& locale, Fraction fraction = Fraction::kept);

} // namespace talvix
