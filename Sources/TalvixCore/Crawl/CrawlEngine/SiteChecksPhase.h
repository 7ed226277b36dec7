#pragma once

namespace talvix {

class CrawlRuntime;
struct CrawlSession;

// How the site's robots.txt treats the known AI crawlers, for the start address and up to 300
// crawled HTML pages: recorded in the current session's site checks, with one site notice when
// any crawler is shut out of all or part of the site. Throws the store's failures.
void siteChecks(CrawlRuntime& runtime, const CrawlSession& session);

} // namespace talvix
