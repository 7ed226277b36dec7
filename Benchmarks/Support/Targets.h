#pragma once

#include <cstdio>
#include <fstream>
#include <string>

// The lines the map benchmarks end with, and the machine's load they were measured at.
namespace talvix::bench {

// "target <name>: <measured> <unit> (<bound>) met|missed".
inline void target(const char* name, double measured, const char* unit, const char* bound, bool met)
{
    // Counts print whole ("10000 nodes"), measurements to three figures.
    const bool whole = measured == static_cast<double>(static_cast<long long>(measured)) && measured < 1e9;
    std::printf(whole ? "target %s: %.0f %s (%s) %s\n" : "target %s: %.3g %s (%s) %s\n", name, measured, unit, bound,
                met ? "met" : "missed");
}

// The load averages over 1, 5 and 15 minutes, as the kernel gives them.
inline std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

} // namespace talvix::bench
