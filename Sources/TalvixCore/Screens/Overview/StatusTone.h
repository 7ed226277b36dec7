#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "TalvixCore/Foundation/Formatting/FigureTone.h"

namespace talvix {

// How the dashboard colours HTTP status codes. Charts get their codes as bucket labels; a label
// is a code when it is a decimal integer with an optional sign and nothing else.
struct StatusTone {
    enum class Class { notANumber, success, redirect, clientError, serverError };

    // The code a label writes; none for an empty label, other characters or a number beyond
    // 64 bits.
    static std::optional<std::int64_t> code(std::string_view label);
    // Up to 299 success, 300–399 redirect, 400–499 client error, from 500 server error.
    static Class classOf(std::int64_t code);
    static Class classOf(std::string_view label);

    // A ring slice: success green, a label that is no code grey.
    static FigureTone slice(std::string_view label);
    // A segment of the status bar and its legend label: success and no code are both neutral.
    static FigureTone bar(std::string_view label);
    static FigureTone legend(std::string_view label);
    // A code in a page table.
    static FigureTone table(std::int64_t code);
    // What a click on a legend entry hands on: the label's code, 200 when it has none.
    static std::int64_t clicked(std::string_view label) { return code(label).value_or(200); }
};

} // namespace talvix
