/*
 * Compares and composes UTF-8 text, avoiding ICU where the bytes already settle the answer. The
 * string functions first try a cheap test, such as ASCII or already composed, and build composed
 * copies when that isn't enough. When ICU has no normalizer or reports an error, texts are taken
 * as they are, so a result is still returned.
 */
#include "TalvixCore/Insights/ContentStrategy/TextOrder.h"

#include <algorithm>

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

namespace talvix::textorder {

namespace {

bool ascii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char byte) { return (static_cast<unsigned char>(byte) & 0x80) == 0; });
}

// Fetched once, on first use, and shared by later calls; null when ICU can't supply the instance.
const icu::Normalizer2* nfc()
{
    static const icu::Normalizer2* const instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        const auto* normalizer = icu::Normalizer2::getNFCInstance(status);
        return U_SUCCESS(status) ? normalizer : nullptr;
    }();
    return instance;
}

bool isComposed(std::string_view text)
{
    if (ascii(text)) return true;
    const auto* normalizer = nfc();
    // Without a normalizer, text counts as composed; composed() relies on this to call through
    // nfc() with no null check of its own.
    if (!normalizer) return true;
    UErrorCode status = U_ZERO_ERROR;
    const bool result =
        normalizer->isNormalizedUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())), status);
    return U_FAILURE(status) || result;
}

} // namespace

std::string composed(std::string_view text)
{
    if (isComposed(text)) return std::string(text);
    std::string result;
    icu::StringByteSink<std::string> sink(&result, static_cast<std::int32_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    nfc()->normalizeUTF8(0, icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())), sink, nullptr,
                         status);
    return U_SUCCESS(status) ? result : std::string(text);
}

// UTF-8 bytes compared as unsigned values sort exactly as their scalar values do.
bool less(std::string_view a, std::string_view b)
{
    if (isComposed(a) && isComposed(b)) return a < b;
    return composed(a) < composed(b);
}

bool equal(std::string_view a, std::string_view b)
{
    if (a == b) return true;
    // Two ASCII texts that differ in bytes can't be canonically equivalent, whereas "é" as one
    // code point and as "e" plus a combining accent have to be composed first.
    if (ascii(a) && ascii(b)) return false;
    return composed(a) == composed(b);
}

bool equal(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const std::string& x, const std::string& y) { return equal(x, y); });
}

} // namespace talvix::textorder
