// libFuzzer target: the selector parser, and matching of whatever parses against a small page.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "TalvixCore/Analysis/Analyzer/HTMLDocument.h"
#include "TalvixCore/Analysis/Analyzer/Selector.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

// Hands each input's bytes to the selector parser as text and runs whatever parses against one
// fixed page. A TalvixError is a normal outcome and is swallowed, so only other exceptions,
// crashes or sanitizer reports end the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so the page is parsed once, at the first input, and every later input reuses it.
    static const talvix::HTMLDocument document = talvix::HTMLDocument::parse(
        "<html lang=en><head><link rel='icon shortcut' href=/f><meta name=x content=y></head><body class='a b'>"
        "<div id=d><section><p class=a>t<a href=/x rel=next>l</a></p></section></div><table><tr><td>c</table>"
        "<svg viewBox='0 0 1 1'><circle/></svg></body></html>");
    try {
        const auto selector = talvix::Selector::parse(std::string_view(reinterpret_cast<const char*>(data), size));
        document.select(selector);
    } catch (const talvix::TalvixError&) {
    }
    return 0;
}
