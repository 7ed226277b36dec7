/*
 * Maps the core's tones and severity marks to palette colours, one fixed colour per value.
 */
#include "TalvixApp/Screens/Common/ChangeColors.h"

#include "TalvixApp/Studio/Palette.h"

namespace talvix {

DynamicColor toneColor(ChangeTone tone)
{
    switch (tone) {
    case ChangeTone::improvement:
        return Studio::ok;
    case ChangeTone::worsening:
        return Studio::critical;
    case ChangeTone::neutral:
        return Studio::ink3;
    }
    // Reached only by a value outside the enumerators, which is then coloured like a neutral
    // change.
    return Studio::ink3;
}

DynamicColor severityColor(SeverityMark mark)
{
    switch (mark) {
    case SeverityMark::critical:
        return Studio::critical;
    case SeverityMark::warning:
        return Studio::warning;
    case SeverityMark::other:
        return Studio::info;
    }
    // An unlisted mark falls back to the colour of `other`.
    return Studio::info;
}

} // namespace talvix
