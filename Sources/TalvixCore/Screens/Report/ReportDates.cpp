#include "TalvixCore/Screens/Report/ReportDates.h"

#include <string_view>

namespace talvix {

namespace {

constexpr std::string_view britishEnglish = "en_GB";

// Whether an ICU or Qt locale name ("en", "en_US", "en-AU", "en_GB@calendar=…") is English.
bool isEnglish(std::string_view name)
{
    if (!name.starts_with("en")) return false;
    return name.size() == 2 || name[2] == '_' || name[2] == '-' || name[2] == '@';
}

} // namespace

DateStyle reportDates(const DateStyle& window)
{
    return DateStyle{isEnglish(window.locale) ? window.locale : std::string(britishEnglish), window.timeZone};
}

} // namespace talvix
