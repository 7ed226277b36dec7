#pragma once

#include "TalvixCore/Foundation/Support/EnumText.h"

#include <string>

namespace talvix {

// Why the last crawl never got going, for the new-crawl screen's problem box.
struct StartProblem {
    enum class Kind {
        unreachable,    // the start page, or the site's robots.txt, could not be fetched
        robotsBlocked,  // robots.txt forbids crawling the start page
        errorsOnly,     // the site answered every request with an error
        invalidAddress, // what was typed is no web address, so nothing was crawled
    };

    Kind kind = Kind::unreachable;
    // The start address's host, or the address itself when it has none (what was typed, for an
    // invalid address).
    std::string host;
    // One line for the user: the start page's error, the robots.txt finding, the start page's
    // status, or why the typed text is no web address.
    std::string detail;

    // Kind, host and detail equal (texts compared canonically).
    friend bool operator==(const StartProblem& a, const StartProblem& b);
};

template <> struct EnumTexts<StartProblem::Kind> {
    static constexpr std::array entries{
        std::pair{StartProblem::Kind::unreachable, std::string_view("unreachable")},
        std::pair{StartProblem::Kind::robotsBlocked, std::string_view("robotsBlocked")},
        std::pair{StartProblem::Kind::errorsOnly, std::string_view("errorsOnly")},
        std::pair{StartProblem::Kind::invalidAddress, std::string_view("invalidAddress")},
    };
};

} // namespace talvix
