#pragma once

#include <string>

namespace talvix::bench {

// A field of /proc/self/status in megabytes: "VmRSS" is the resident memory, "RssAnon" the
// process's own heap and stacks, "RssFile" the mapped files (the database among them), which the
// kernel can drop at any time. 0 when the field is missing.
double statusMegabytes(const std::string& field);

} // namespace talvix::bench
