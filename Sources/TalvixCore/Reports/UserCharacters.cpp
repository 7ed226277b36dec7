#include "TalvixCore/Reports/UserCharacters.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

namespace talvix::UserCharacters {

namespace {

// Plain ASCII without a CR LF pair has one character per byte; most fix-list texts are addresses
// of that kind, so they skip the break iterator.
bool isSimple(std::string_view text)
{
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte >= 0x80) return false;
        if (byte == '\r' && index + 1 < text.size() && text[index + 1] == '\n') return false;
    }
    return true;
}

// Walks the character boundaries of `text`, stopping after `limit` characters; returns the number
// of characters walked and the byte offset reached.
std::pair<std::size_t, std::size_t> walk(std::string_view text, std::size_t limit)
{
    // One iterator per thread: creating one costs far more than using it.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (!iterator || U_FAILURE(status)) {
        if (utext) utext_close(utext);
        const auto bytes = std::min(limit, text.size());
        return {bytes, bytes};
    }
    iterator->setText(utext, status);
    std::size_t characters = 0;
    std::size_t offset = 0;
    for (auto next = iterator->next(); next != icu::BreakIterator::DONE && characters < limit;
         next = iterator->next()) {
        ++characters;
        offset = static_cast<std::size_t>(next);
    }
    // Detach before closing so the thread's iterator never points at freed text.
    UText* empty = utext_openUTF8(nullptr, "", 0, &status);
    iterator->setText(empty, status);
    utext_close(utext);
    utext_close(empty);
    return {characters, offset};
}

} // namespace

std::size_t count(std::string_view text)
{
    if (isSimple(text)) return text.size();
    return walk(text, text.size()).first;
}

std::string_view prefix(std::string_view text, std::size_t limit)
{
    if (isSimple(text)) return text.substr(0, limit);
    return text.substr(0, walk(text, limit).second);
}

std::string padRight(std::string_view text, std::size_t width)
{
    std::string padded(text);
    const auto length = count(text);
    if (length < width) padded.append(width - length, ' ');
    return padded;
}

std::string padLeft(std::string_view text, std::size_t width)
{
    const auto length = count(text);
    std::string padded = length < width ? std::string(width - length, ' ') : std::string();
    padded.append(text);
    return padded;
}

} // namespace talvix::UserCharacters
