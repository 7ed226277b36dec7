#pragma once

#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Web/HTTPClient/HTTPResult.h"

namespace talvix {

// Records what a page's response headers (lower-case names) say about compression, caching, the
// server, the content-delivery network and the security headers, in the page's extras (created
// when absent). Only those six facts change; every other extra stays. Never fails.
void recordResponseHeaders(const HTTPHeaders& headers, PageRecord& page);

} // namespace talvix
