/*
 * Reads status codes from chart labels, sorts them into classes and gives each class a tone. A
 * label goes through `code` and `classOf` before `problemTone` picks the colour shared by all
 * displays. The public tone functions differ in the fallback they pass for labels that are no
 * problem.
 */
#include "TalvixCore/Screens/Overview/StatusTone.h"

#include <charconv>

namespace talvix {

std::optional<std::int64_t> StatusTone::code(std::string_view label)
{
    bool negative = false;
    // The sign is taken off by hand because `from_chars` accepts no leading plus.
    if (!label.empty() && (label.front() == '+' || label.front() == '-')) {
        negative = label.front() == '-';
        label.remove_prefix(1);
    }
    // A digit must follow the sign; otherwise "+-5" would pass, as `from_chars` reads a minus
    // itself.
    if (label.empty() || label.front() < '0' || label.front() > '9') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), value);
    // Requiring the parse to reach the end rejects "404x". Since the digits are read as a positive
    // number, the negation below cannot overflow.
    if (error != std::errc() || end != label.data() + label.size()) return std::nullopt;
    return negative ? -value : value;
}

StatusTone::Class StatusTone::classOf(std::int64_t code)
{
    if (code >= 500) return Class::serverError;
    if (code >= 400) return Class::clientError;
    if (code >= 300) return Class::redirect;
    return Class::success;
}

StatusTone::Class StatusTone::classOf(std::string_view label)
{
    const auto value = code(label);
    return value ? classOf(*value) : Class::notANumber;
}

namespace {

FigureTone problemTone(StatusTone::Class statusClass, FigureTone otherwise)
{
    switch (statusClass) {
    case StatusTone::Class::redirect: return FigureTone::warning;
    case StatusTone::Class::clientError: return FigureTone::critical;
    case StatusTone::Class::serverError: return FigureTone::serverError;
    case StatusTone::Class::notANumber:
    case StatusTone::Class::success: break;
    }
    return otherwise;
}

} // namespace

FigureTone StatusTone::slice(std::string_view label)
{
    const Class statusClass = classOf(label);
    // Success is answered first because `problemTone` would give it the same fallback as a label
    // that is no code.
    if (statusClass == Class::success) return FigureTone::ok;
    return problemTone(statusClass, FigureTone::ink3);
}

FigureTone StatusTone::bar(std::string_view label)
{
    return problemTone(classOf(label), FigureTone::ink3);
}

FigureTone StatusTone::legend(std::string_view label)
{
    return problemTone(classOf(label), FigureTone::ink2);
}

FigureTone StatusTone::table(std::int64_t code)
{
    return problemTone(classOf(code), FigureTone::ink2);
}

} // namespace talvix
