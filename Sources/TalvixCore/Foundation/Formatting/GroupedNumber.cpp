#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

#include <sstream>

namespace talvix {

std::string groupedNumber(std::int64_t value, const std::locale& locale)
{
    std::ostringstream out;
    out.imbue(locale);
    out << value;
    return out.str();
}

} // namespace talvix
