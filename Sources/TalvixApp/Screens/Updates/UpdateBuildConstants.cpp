/*
 * Returns two build macros as string views, so callers needn't see the macros.
 */
#include "TalvixApp/Screens/Updates/UpdateBuildConstants.h"

namespace talvix::UpdateBuildConstants {

std::string_view feedAddress()
{
    return KELMAR_UPDATE_FEED_URL;
}
std::string_view publicKey()
{
    return KELMAR_UPDATE_PUBLIC_KEY;
}

} // namespace talvix::UpdateBuildConstants
