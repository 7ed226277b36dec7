#pragma once

#include <string>
#include <string_view>
#include <vector>

// CSV as the exports write it: every cell in double quotes with inner quotes doubled, cells
// separated by ",", lines ended by CR LF (or LF where a file format asks for it).
namespace talvix::csv {

enum class LineEnd { crlf, lf };

// One quoted cell. A text that begins with "=", "+", "-", "@", a tab or a carriage return gets a
// leading "'", so that a spreadsheet shows crawled text instead of running it as a formula.
std::string cell(std::string_view text);

// The cells of one line, each through `cell`, joined by "," and ended by `end`.
std::string line(const std::vector<std::string>& cells, LineEnd end = LineEnd::crlf);

} // namespace talvix::csv
