#pragma once

#include <filesystem>
#include <string>

namespace talvix::test {

// Leaves the closed database `file` as a program leaves one when it stops without closing it: the
// commits of `script` in a write-ahead log beside the file, not yet copied into it, with the
// log's index.
void leaveLogBeside(const std::filesystem::path& file, const std::string& script);

} // namespace talvix::test
