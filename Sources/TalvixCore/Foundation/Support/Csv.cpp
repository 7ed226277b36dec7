/*
 * Writes quoted CSV cells and joins them into lines, guarding against text that a spreadsheet
 * would take for a formula.
 */
#include "TalvixCore/Foundation/Support/Csv.h"

namespace talvix::csv {

std::string cell(std::string_view text)
{
    std::string result;
    // Room for two quotes and a possible apostrophe; doubled inner quotes may still make it grow.
    result.reserve(text.size() + 3);
    result += '"';
    // Only the first character matters: =1+1 is written as "'=1+1".
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) result += '\'';
    for (const char character : text) {
        if (character == '"') result += '"';
        result += character;
    }
    result += '"';
    return result;
}

std::string line(const std::vector<std::string>& cells, LineEnd end)
{
    std::string result;
    for (std::size_t index = 0; index < cells.size(); ++index) {
        if (index > 0) result += ',';
        result += cell(cells[index]);
    }
    result += end == LineEnd::crlf ? "\r\n" : "\n";
    return result;
}

} // namespace talvix::csv
