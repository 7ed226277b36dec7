#include "TalvixCore/Screens/History/ScanDate.h"

namespace talvix::ScanDate {

std::string label(Date date, const std::vector<Date>& among, const DateStyle& style)
{
    int sameDay = 0;
    for (const Date other : among)
        if (localdate::sameDay(other, date, style)) ++sameDay;
    return localdate::format(date, style, sameDay >= 2 ? "dMMMjmm" : "dMMM");
}

std::string full(Date date, const DateStyle& style)
{
    return localdate::format(date, style, "yMMMdjmm");
}

std::string withSkeleton(Date date, const char* skeleton, const DateStyle& style)
{
    return localdate::format(date, style, skeleton);
}

} // namespace talvix::ScanDate
