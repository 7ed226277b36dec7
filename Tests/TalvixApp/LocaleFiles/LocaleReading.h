#pragma once

#include <string>
#include <vector>

// How the locale test reads the files of two locales' crawls side by side.
namespace talvix::test::localereading {

struct Locale {
    const char* name;
    // How the report's text reads the window's separators back.
    const char* group;
    const char* decimal;
};

// The numbers of a report's text as `locale` writes them, each read back to the classic form; the
// addresses and versions left out.
std::vector<std::string> numbers(const std::string& text, const Locale& locale);

// A report's text with its numbers read back to the classic form and its white space as single
// spaces (a line may break elsewhere where a number is wider): what must read the same in every
// locale, words and dates included.
std::string classicReading(const std::string& text, const Locale& locale);

// `text`, a file named `name`, with each run of digits of its crawl's times as "#": the numbers
// followed by "ms" or "seconds", the clock's times and durations ("13:37", "0:06") and, in a CSV
// file, the cells of a column whose title ends in "ms" and those after a cell ending in "(ms)".
// Every crawl starts at a time and measures times of its own; their separators and units stay as
// written, so a time in a locale's form still reads apart.
std::string withoutCrawlTimes(const std::string& name, const std::string& text);

// The first line where two texts part, for the message.
std::string firstDifference(const std::string& expected, const std::string& actual);
// Where two lists of numbers part, with the numbers around it, for the message.
std::string firstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

} // namespace talvix::test::localereading
