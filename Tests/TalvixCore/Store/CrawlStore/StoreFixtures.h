#pragma once

#include <string>
#include <vector>

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

// Small crafted crawls for the store's tests, written through the store's own operations.
namespace talvix::test {

using Rows = std::vector<std::vector<std::string>>;

inline const std::string session = "s1";

CrawlSession makeSession(const std::string& id = session, const std::string& seed = "https://a.test/",
                         CrawlState state = CrawlState::completed);

// A fetched page as the pipeline saves it: "done", 200, HTML, with the given title.
PageRecord htmlPage(const std::string& url, const std::string& title = "", int depth = 1);

// Discovers `page.url` and saves the page with its links and issues.
void storePage(CrawlStore& store, const PageRecord& page, const std::vector<PageLink>& links = {},
               const std::vector<SEOIssue>& issues = {});

SEOIssue issue(const std::string& url, const std::string& type, Severity severity = Severity::warning,
               const std::string& evidence = "");

} // namespace talvix::test
