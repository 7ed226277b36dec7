#include "TalvixApp/Model/NarratorText.h"

#include <QLocale>

#include <cmath>
#include <cstdio>

namespace talvix::NarratorText {

std::string rate(double perSecond)
{
    const double rounded = std::round(perSecond);
    if (perSecond >= 9.95 || perSecond == rounded) return std::to_string(static_cast<long long>(rounded)) + " a second";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f a second", perSecond);
    return text;
}

std::string duration(double seconds)
{
    if (!(seconds >= 60)) return "under a minute";
    const auto minutes = static_cast<long long>(std::round(seconds / 60));
    if (minutes <= 59) return std::to_string(minutes) + " min";
    const long long hours = minutes / 60, rest = minutes % 60;
    return std::to_string(hours) + " h" + (rest == 0 ? "" : " " + std::to_string(rest) + " min");
}

std::string grouped(long long value)
{
    return QLocale().toString(value).toStdString();
}

} // namespace talvix::NarratorText
