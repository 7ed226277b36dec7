/*
 * Maps each figure tone to a palette colour that callers resolve against the appearance when
 * painting.
 */
#include "TalvixApp/Screens/Common/ToneColor.h"

#include "TalvixApp/Studio/Palette.h"

namespace talvix {

DynamicColor toneColor(FigureTone tone)
{
    switch (tone) {
    case FigureTone::ink: return Studio::ink;
    case FigureTone::ink2: return Studio::ink2;
    case FigureTone::ink3: return Studio::ink3;
    case FigureTone::accent: return Studio::red.accent;
    case FigureTone::ok: return Studio::ok;
    case FigureTone::warning: return Studio::warning;
    case FigureTone::critical: return Studio::critical;
    case FigureTone::info: return Studio::info;
    case FigureTone::serverError: return Studio::serverError;
    }
    // Reached just for a value outside the listed tones. With no default case, compilers can warn
    // about an unhandled enumerator.
    return Studio::ink;
}

} // namespace talvix
