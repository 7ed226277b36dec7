#pragma once

namespace talvix {

// The colour role of a figure on the results dashboard. The core decides the role; the screens
// turn it into the design system's colour for the current appearance.
enum class FigureTone {
    ink,         // the primary text colour
    ink2,        // secondary text
    ink3,        // tertiary text, also the grey of numbers that are not status codes
    accent,      // the ruby accent of meters and columns
    ok,          // good
    warning,     // warnings, redirects, slow or heavy values
    critical,    // critical findings and client errors
    info,        // notices
    serverError, // server errors
};

} // namespace talvix
