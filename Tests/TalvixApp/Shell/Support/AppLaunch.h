#pragma once

#include <QProcess>

#include <filesystem>

#include "Support/TempDir.h"

namespace talvix::test {

// A launch of the application binary, sandboxed in `root` (its data in root/data), sharing
// `runtime` with the test; ended when it goes.
class Launch {
public:
    Launch(const std::filesystem::path& root, const std::filesystem::path& runtime);
    ~Launch();
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    QProcess process;
};

// A runtime folder of the test's own inside `root`, as private as the desktop's.
std::filesystem::path privateRuntime(const TempDir& root);

} // namespace talvix::test
