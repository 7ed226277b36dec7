/*
 * Tells whether a codepoint is white space, by range for ASCII and through ICU for others.
 */
#include "TalvixCore/Analyzer/UnicodeText.h"

#include <unicode/uchar.h>

namespace talvix::UnicodeText {

bool isWhiteSpace(char32_t codepoint)
{
    if (codepoint < 0x80) return codepoint == ' ' || (codepoint >= 0x09 && codepoint <= 0x0D);
    return u_isUWhiteSpace(static_cast<UChar32>(codepoint));
}

} // namespace talvix::UnicodeText
