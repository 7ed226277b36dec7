/*
 * Looks one field up in the kernel's status text, read anew at each call.
 */
#include "Support/ProcessMemory.h"

#include <fstream>

namespace talvix::bench {

double statusMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon stops a match on a longer name. The kernel counts in kB: 51200 gives 51.2.
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1000.0;
    }
    return 0;
}

} // namespace talvix::bench
