#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvix {

// A piece of one line of release notes with its inline styles.
struct InlineRun {
    std::string text;
    bool emphasis = false;
    bool strong = false;
    bool code = false;
    bool strike = false;
    // Set only for http and https addresses: the notes come from the feed, and no other kind of
    // address is ever opened from them. A link to anything else keeps its text, unlinked.
    std::optional<std::string> link;

    bool operator==(const InlineRun&) const = default;
};

// Reads the inline Markdown of one line: *emphasis* and _emphasis_, **strong** and __strong__,
// `code`, ~~strike~~, [text](address), <address> and backslash escapes. White space stays exactly
// as written; unmatched markers stay as text. None when the text is not UTF-8 (the caller then
// shows it unstyled).
std::optional<std::vector<InlineRun>> readInlineMarkdown(std::string_view text);

// Whether an address from the feed may be opened: an absolute http or https address.
bool isWebAddress(std::string_view address);

} // namespace talvix
