#pragma once

#include "EnglishLocale.h"

#include "TalvixCore/Screens/History/NumberStyle.h"

namespace talvix::test {

// English grouping, and "-" for a figure that is not known.
inline const NumberStyle& englishNumbers()
{
    static const NumberStyle style{englishLocale(), "-"};
    return style;
}

} // namespace talvix::test
