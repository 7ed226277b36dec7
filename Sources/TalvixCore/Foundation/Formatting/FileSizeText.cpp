#include "TalvixCore/Foundation/Formatting/FileSizeText.h"

#include <array>

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix {

std::string fileSizeText(std::int64_t bytes, const std::locale& locale)
{
    if (bytes == 1) return "1 byte";
    if (bytes < 1000) return groupedNumber(bytes, locale) + " bytes";
    struct Unit {
        double size;
        const char* name;
        int decimals;
    };
    // Larger units earn more decimals, so that "1.2 MB" and "2.25 GB" keep their meaning.
    static constexpr std::array<Unit, 4> units{{{1e3, "KB", 0}, {1e6, "MB", 1}, {1e9, "GB", 2}, {1e12, "TB", 2}}};
    std::size_t index = 0;
    while (index + 1 < units.size() && static_cast<double>(bytes) >= units[index + 1].size * 0.9995)
        ++index;
    const Unit& unit = units[index];
    // "1.0 MB" reads better as "1 MB".
    return decimalNumber(static_cast<double>(bytes) / unit.size, unit.decimals, locale, Fraction::trimmed) + " " +
           unit.name;
}

} // namespace talvix
