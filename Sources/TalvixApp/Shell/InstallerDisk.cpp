/*
 * Gives ejectAfterInstall() an empty body, so calling it has no effect.
 */
#include "TalvixApp/Shell/InstallerDisk.h"

namespace talvix::InstallerDisk {

void ejectAfterInstall() {}

} // namespace talvix::InstallerDisk
