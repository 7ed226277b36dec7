/*
 * Sets only the LC_NUMERIC category, leaving the other locale categories alone.
 */
#include "TalvixCore/Foundation/Support/ClassicNumbers.h"

#include <clocale>

namespace talvix {

void useClassicNumbers()
{
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace talvix
