#pragma once

#include <cstddef>
#include <string_view>

namespace talvix {

// A place in an HTML text before which the document's whole head lies: the first tag or text that
// makes a browser's parser close the head (the body, any element a head cannot hold, text, or
// "</head>"), found outside tags, comments and the raw text of scripts, styles and titles. Parsing
// only the text before it gives the same head as parsing all of it. It never lies before the real
// end: markup it cannot follow with certainty (a template, a script that opens a comment) gives
// the text's end. Pure.
std::size_t headBoundary(std::string_view html);

} // namespace talvix
