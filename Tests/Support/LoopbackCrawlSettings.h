#pragma once

#include "TalvixCore/Foundation/Records/CrawlSettings.h"

namespace talvix::test {

// Settings that crawl a loopback fixture site at once: two connections, no pause between
// requests, no retries and a short timeout.
CrawlSettings loopbackCrawlSettings();

} // namespace talvix::test
