#pragma once

#include <string>

#include "TalvixCore/Foundation/Records/PageRecord.h"

namespace talvix::test {

// A successful HTML page at `url` that breaks no per-page rule, for tests to change one fact of.
PageRecord cleanHTMLPage(const std::string& url);

} // namespace talvix::test
