#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

// The command-line PDF tools the report tests read their files back with.
namespace talvix::test {

// What `command` prints, standard error included.
inline std::string run(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        while (const auto n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

inline std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

} // namespace talvix::test
