/*
 * Cuts UTF-8 text at ICU's character boundaries, and into single bytes when ICU cannot supply an
 * iterator or read the text. The views borrow the caller's bytes and must not outlive them. One
 * iterator per thread is reused, attached to a text at the start of a call.
 */
#include "TalvixCore/Foundation/Formatting/Graphemes.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

namespace talvix {
namespace {

// Building a break iterator loads rules; each thread keeps its own because they are not shared-safe.
icu::BreakIterator* characterIterator()
{
    // Runs once per thread. A failed creation leaves null, which is not retried, so that thread
    // stays with `bytewise`.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    return iterator.get();
}

// Lets the `unique_ptr` close the text on the early returns too.
struct UTextCloser {
    void operator()(UText* text) const { utext_close(text); }
};

std::vector<std::string_view> bytewise(std::string_view text)
{
    std::vector<std::string_view> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        out.push_back(text.substr(i, 1));
    return out;
}

} // namespace

std::vector<std::string_view> graphemes(std::string_view text)
{
    std::vector<std::string_view> out;
    if (text.empty()) return out;
    icu::BreakIterator* iterator = characterIterator();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, UTextCloser> utext(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    if (!iterator || U_FAILURE(status)) return bytewise(text);
    iterator->setText(utext.get(), status);
    if (U_FAILURE(status)) return bytewise(text);
    out.reserve(text.size());
    std::int32_t start = iterator->first();
    // Boundaries of a UTF-8 `UText` are byte offsets, so they fit `substr` directly: "aé" has
    // boundaries 0, 1 and 3, giving views of one and two bytes.
    for (std::int32_t end = iterator->next(); end != icu::BreakIterator::DONE; end = iterator->next()) {
        out.push_back(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
        start = end;
    }
    // Detach the iterator from the text before the text goes away.
    icu::UnicodeString empty;
    iterator->setText(empty);
    return out;
}

} // namespace talvix
