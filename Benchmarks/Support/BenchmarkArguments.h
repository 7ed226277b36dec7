#pragma once

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// What a benchmark's command line says, read the same way by every benchmark.
namespace talvix::bench {

// The folder a benchmark keeps its files in: its first argument, or `name` in the temporary folder.
inline std::filesystem::path baseFolder(int argc, char** argv, std::string_view name)
{
    return argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / name;
}

// Whether the part `name` runs: every part runs when no argument names one.
inline bool partChosen(int argc, char** argv, std::string_view name)
{
    return argc < 2 || std::any_of(argv + 1, argv + argc, [&](const char* argument) { return name == argument; });
}

// The value that follows the option at `index`, which then moves past it.
inline std::string optionValue(int argc, char** argv, int& index)
{
    const std::string option = argv[index];
    if (index + 1 >= argc) throw std::invalid_argument("Missing value after " + option);
    return argv[++index];
}

} // namespace talvix::bench
