/*
 * Makes texts written under two locales comparable. One path finds numbers with a pattern built
 * from a locale's separators and rewrites them in classic form, stepping around addresses and
 * versions. The other replaces the digits of times with "#" but keeps their separators, with an
 * extra pass over the cells of CSV files. The two firstDifference overloads then show where two
 * results part.
 */
#include "TalvixApp/LocaleFiles/LocaleReading.h"

#include <cstring>
#include <regex>

namespace talvix::test::localereading {

namespace {

// The addresses and the versions of the user agent in a report's text, whose dots are no decimal
// point.
const std::regex& notNumbers()
{
    static const std::regex pattern(R"(\d+(\.\d+){2,}(:\d+)?|[A-Za-z]+/\d+(\.\d+)*)");
    return pattern;
}

// A number as `locale` writes it in a report's text.
std::regex numberIn(const Locale& locale)
{
    // Unescaped, the German group "." would match any character.
    const auto escaped = [](const std::string& separator) {
        return std::regex_replace(separator, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    };
    // A group is exactly three digits: with a space as separator "12 345" is one number, but "2
    // 1984" is two, since "198" is followed by another digit.
    return std::regex(R"((?:\d{1,3}(?:)" + escaped(locale.group) + R"(\d{3}(?!\d))+|\d+)(?:)" +
                      escaped(locale.decimal) + R"(\d+)?)");
}

// A number of `locale` read back to the classic form.
std::string classicNumber(const std::string& written, const Locale& locale)
{
    // "1.250,5" in German form gives "1250.5". Neither separator may be empty, as an empty one
    // would match without moving `at` on.
    std::string plain;
    for (std::size_t at = 0; at < written.size();) {
        if (written.compare(at, std::strlen(locale.group), locale.group) == 0) {
            at += std::strlen(locale.group);
        } else if (written.compare(at, std::strlen(locale.decimal), locale.decimal) == 0) {
            plain += '.';
            at += std::strlen(locale.decimal);
        } else {
            plain += written[at++];
        }
    }
    return plain;
}

// A whole run becomes one "#", so "7.25" and "12.5" both give "#.#", while "12,5" gives "#,#" and
// still differs.
std::string maskedDigits(const std::string& text)
{
    static const std::regex digits(R"(\d+)");
    return std::regex_replace(text, digits, "#");
}

// A cell's text without its quotes and the line's carriage return.
std::string bare(std::string cell)
{
    // The carriage return goes first: it follows the closing quote, which would otherwise not be
    // the last character.
    if (!cell.empty() && cell.back() == '\r') cell.pop_back();
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
    return cell;
}

// The first line's titles choose the columns to mask; later lines are masked by those columns or
// by a label cell.
std::string withoutTimeCells(const std::string& csv)
{
    std::string out;
    std::vector<bool> timeColumns;
    bool header = true;
    bool afterTimeItem = false;
    bool quoted = false;
    std::size_t column = 0;
    std::string cell;
    const auto endCell = [&] {
        const std::string text = bare(cell);
        if (header) {
            timeColumns.push_back(text.ends_with(" ms"));
            out += cell;
        } else {
            // The flag is read before this cell can set it, so a label ending in "(ms)" isn't
            // masked on its own account, but the cells after it are, up to the line's end.
            const bool time = afterTimeItem || (column < timeColumns.size() && timeColumns[column]);
            out += time ? maskedDigits(cell) : cell;
            afterTimeItem = afterTimeItem || text.ends_with("(ms)");
        }
        cell.clear();
        ++column;
    };
    for (const char c : csv) {
        // A doubled quote inside a cell turns the state twice.
        if (c == '"') quoted = !quoted;
        // Commas and line breaks inside quotes belong to the cell.
        if (quoted || (c != ',' && c != '\n')) {
            cell += c;
            continue;
        }
        endCell();
        out += c;
        if (c == '\n') {
            header = false;
            afterTimeItem = false;
            column = 0;
        }
    }
    // A last line without a line break still has its cell pending.
    if (!cell.empty()) endCell();
    return out;
}

} // namespace

std::vector<std::string> numbers(const std::string& written, const Locale& locale)
{
    const std::string text = std::regex_replace(written, notNumbers(), " ");
    const std::regex number = numberIn(locale);
    std::vector<std::string> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), number); match != std::sregex_iterator(); ++match)
        found.push_back(classicNumber(match->str(), locale));
    return found;
}

std::string classicReading(const std::string& text, const Locale& locale)
{
    const std::regex number = numberIn(locale);
    const auto rewritten = [&](const std::string& piece) {
        std::string out;
        auto last = piece.cbegin();
        for (auto match = std::sregex_iterator(piece.begin(), piece.end(), number); match != std::sregex_iterator();
             ++match) {
            out.append(last, piece.cbegin() + match->position());
            out += classicNumber(match->str(), locale);
            last = piece.cbegin() + match->position() + match->length();
        }
        return out.append(last, piece.cend());
    };
    std::string read;
    auto last = text.cbegin();
    for (auto kept = std::sregex_iterator(text.begin(), text.end(), notNumbers()); kept != std::sregex_iterator();
         ++kept) {
        read += rewritten(std::string(last, text.cbegin() + kept->position())) + kept->str();
        last = text.cbegin() + kept->position() + kept->length();
    }
    read += rewritten(std::string(last, text.cend()));
    // Spaces are joined last: done earlier, "12  345" would become one number where a space
    // separates groups.
    return std::regex_replace(read, std::regex(R"(\s+)"), " ");
}

std::string firstDifference(const std::string& expected, const std::string& actual)
{
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    // From the start of the line, or a little before the difference in a text of one long line.
    const auto line = expected.rfind('\n', at);
    // With the difference at 500, a line break at 450 starts the excerpt at 451, while one at 300
    // is too far back and it starts at 440.
    const auto from = line != std::string::npos && at - line < 120 ? line + 1 : (at > 60 ? at - 60 : 0);
    return "C:      " + expected.substr(from, 160) + "\nlocale: " + actual.substr(from, 160);
}

std::string firstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    const auto around = [at](const std::vector<std::string>& numbers) {
        std::string shown;
        // Up to three numbers either side of the difference; a list that ended there shows no
        // brackets.
        for (auto k = at < 3 ? 0 : at - 3; k < numbers.size() && k < at + 4; ++k)
            shown += (k == at ? " [" : " ") + numbers[k] + (k == at ? "]" : "");
        return shown;
    };
    return "number " + std::to_string(at) + " of " + std::to_string(expected.size()) + "\nC:     " + around(expected) +
           "\nlocale:" + around(actual);
}

std::string withoutCrawlTimes(const std::string& name, const std::string& text)
{
    // "1,250 ms" becomes "#,# ms" and "13:37" becomes "#:#".
    static const std::regex time(R"(\d+(?:[.,]\d+)*\s?(?:ms|seconds)\b|\b\d{1,2}(?::\d\d){1,2}\b)");
    std::string out;
    auto last = text.cbegin();
    for (auto match = std::sregex_iterator(text.begin(), text.end(), time); match != std::sregex_iterator(); ++match) {
        out.append(last, text.cbegin() + match->position());
        out += maskedDigits(match->str());
        last = text.cbegin() + match->position() + match->length();
    }
    out.append(last, text.cend());
    return name.ends_with(".csv") ? withoutTimeCells(out) : out;
}

} // namespace talvix::test::localereading
