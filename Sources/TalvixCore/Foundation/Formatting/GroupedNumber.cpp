#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

#include <sstream>
#include <utility>

namespace talvix {

namespace {

// No digit, sign or decimal point: a number's text never holds it otherwise.
constexpr char standIn = '\x1F';

struct DigitGrouping : std::numpunct<char> {
    explicit DigitGrouping(std::string separator) : separator(std::move(separator)) {}
    char do_thousands_sep() const override { return separator.size() == 1 ? separator.front() : standIn; }
    std::string do_grouping() const override { return separator.empty() ? std::string() : std::string(1, '\3'); }
    const std::string separator;
};

} // namespace

std::locale digitGrouping(const std::string& separator)
{
    return std::locale(std::locale::classic(), new DigitGrouping(separator));
}

std::string withSeparators(std::string streamed, const std::locale& locale)
{
    const auto* grouping = dynamic_cast<const DigitGrouping*>(&std::use_facet<std::numpunct<char>>(locale));
    if (!grouping || grouping->separator.size() < 2) return streamed;
    std::string spelled;
    spelled.reserve(streamed.size() + 8);
    for (const char c : streamed) {
        if (c == standIn)
            spelled += grouping->separator;
        else
            spelled += c;
    }
    return spelled;
}

std::string groupedNumber(std::int64_t value, const std::locale& locale)
{
    std::ostringstream out;
    out.imbue(locale);
    out << value;
    return withSeparators(out.str(), locale);
}

} // namespace talvix
