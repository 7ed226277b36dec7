#pragma once

#include <cstdio>
#include <fstream>
#include <string>

// The lines every benchmark ends with, and the machine's load they were measured at.
namespace talvix::bench {

// `value` through the printf conversion `figure` ("%.1f", "%g"…), which each benchmark picks for
// its own sizes.
inline std::string figureText(const char* figure, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, figure, value);
    return text;
}

// "target <name>: <measured> <unit> (<bound>) met|missed", the measurement printed as `figure`.
inline std::string targetLine(const std::string& name, double measured, const char* figure, const std::string& unit,
                              const std::string& bound, bool met)
{
    return "target " + name + ": " + figureText(figure, measured) + " " + unit + " (" + bound + ") " +
           (met ? "met" : "missed");
}

// A bound as the target lines print it: "< 2000 ms", "<= 16 ms".
inline std::string boundText(const char* relation, double bound, const char* figure, const std::string& unit)
{
    return std::string(relation) + " " + figureText(figure, bound) + " " + unit;
}

inline void printTarget(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The map benchmarks' line: counts print whole ("10000 nodes"), measurements to three figures.
inline void target(const char* name, double measured, const char* unit, const char* bound, bool met)
{
    const bool whole = measured == static_cast<double>(static_cast<long long>(measured)) && measured < 1e9;
    printTarget(targetLine(name, measured, whole ? "%.0f" : "%.3g", unit, bound, met));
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
