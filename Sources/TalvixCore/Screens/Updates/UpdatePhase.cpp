/*
 * Maps a feed item to the release shown to the user, labelled with the display version; without an
 * enclosure the length is 0 and `size` stays unset.
 */
#include "TalvixCore/Screens/Updates/UpdatePhase.h"

#include "TalvixCore/Screens/Updates/ReleaseNotesText.h"

namespace talvix {

UpdateRelease UpdateRelease::of(const UpdateItem& item)
{
    UpdateRelease release;
    release.version = item.displayVersion;
    release.date = item.date;
    release.notes = ReleaseNotesText::ofItem(item);
    if (const std::uint64_t length = item.contentLength()) release.size = static_cast<std::int64_t>(length);
    release.critical = item.critical;
    return release;
}

} // namespace talvix
