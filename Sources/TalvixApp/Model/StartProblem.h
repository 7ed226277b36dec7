#pragma once

#include "TalvixCore/Foundation/Support/EnumText.h"

#include <string>

namespace talvix {

// Why the last crawl never got going, for the new-crawl screen's problem box.
struct StartProblem {
    enum class Kind {
        unreachable,   // the start page, or the site's robots.txt, could not be fetched
        robotsBlocked, // robots.txt forbids crawling the start page
    };

    Kind kind = Kind::unreachable;
    // The start address's host, or the address itself when it has none.
    std::string host;
    // One line for the user: the start page's error, or the robots.txt finding.
    std::string detail;

    // Kind, host and detail equal (texts compared canonically).
    friend bool operator==(const StartProblem& a, const StartProblem& b);
};

template <> struct EnumTexts<StartProblem::Kind> {
    static constexpr std::array entries{
        std::pair{StartProblem::Kind::unreachable, std::string_view("unreachable")},
        std::pair{StartProblem::Kind::robotsBlocked, std::string_view("robotsBlocked")},
    };
};

} // namespace talvix
