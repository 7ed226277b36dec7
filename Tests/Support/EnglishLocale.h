#pragma once

#include <locale>
#include <string>

namespace talvix::test {

// English digit grouping ("1,234") without depending on which locales the machine has installed.
inline const std::locale& englishLocale()
{
    struct EnglishGrouping : std::numpunct<char> {
        char do_thousands_sep() const override { return ','; }
        std::string do_grouping() const override { return "\3"; }
    };
    static const std::locale locale(std::locale::classic(), new EnglishGrouping);
    return locale;
}

} // namespace talvix::test
