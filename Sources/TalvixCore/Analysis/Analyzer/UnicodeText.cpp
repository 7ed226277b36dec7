/*
 * Asks ICU for the White_Space property of code points beyond the inline ASCII test.
 */
#include "TalvixCore/Analysis/Analyzer/UnicodeText.h"

#include <unicode/uchar.h>

namespace talvix::UnicodeText {

bool isWhiteSpaceBeyondASCII(char32_t codepoint)
{
    return u_isUWhiteSpace(static_cast<UChar32>(codepoint));
}

} // namespace talvix::UnicodeText
