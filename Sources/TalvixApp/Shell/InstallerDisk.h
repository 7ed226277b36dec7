#pragma once

namespace talvix::InstallerDisk {

// Where a desktop installs applications from a disk image, the installed copy ejects that image
// once it runs. Packages on this system install in place and leave no installer volume mounted,
// so there is nothing to find and nothing to eject: the call returns at once and does nothing.
void ejectAfterInstall();

} // namespace talvix::InstallerDisk
