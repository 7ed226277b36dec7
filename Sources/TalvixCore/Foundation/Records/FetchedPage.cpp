/*
 * Tells HTML answers from others by finding "html" anywhere in the lower-cased content type,
 * parameters included.
 */
#include "TalvixCore/Foundation/Records/FetchedPage.h"

#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix {

bool FetchedPage::hasHTMLType() const
{
    return isHTMLType(contentType);
}

bool FetchedPage::isHTMLType(std::string_view contentType)
{
    return text::lowercased(contentType).find("html") != std::string::npos;
}

} // namespace talvix
