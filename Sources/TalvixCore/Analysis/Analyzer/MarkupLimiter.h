#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvix {

// Keeps hostile markup from making HTML5 tree building quadratic. Tree building walks the stack
// of open elements for almost every tag, so 100,000 nested elements take minutes; browsers cap
// the tree depth, and so do we: an element that would open below `maximumDepth` open elements
// closes the deepest one first and takes its place, so deeper elements end up side by side at
// the cap, with their content, as a browser attaches them. The original end tags of elements
// closed that way are dropped. A start tag with more than `maximumAttributes` distinct attributes
// keeps the first ones (duplicate names are dropped as the parser would drop them).
//
// The markup is scanned with a light tokenizer that knows comments, raw-text elements, void
// elements, foreign content and the common implied end tags, so ordinary pages never come near
// the cap and pass through untouched.
class MarkupLimiter {
public:
    static constexpr int maximumDepth = 500;
    static constexpr int maximumAttributes = 256;

    // Nothing when `html` stays within the limits; otherwise the rewritten markup.
    static std::optional<std::string> limit(std::string_view html);
};

} // namespace talvix
