#pragma once

namespace talvix {

// Puts the C library's numbers back to the classic form ("1.5", no grouping) after Qt's
// application object has set every part of the C locale from the environment. Whatever the C
// library then writes or reads, for us or for a library we call, reads the same in every locale;
// what the window shows takes its own separators from the formatters of GroupedNumber.h. Call it
// right after the application object is made, in every program that makes one.
void useClassicNumbers();

} // namespace talvix
