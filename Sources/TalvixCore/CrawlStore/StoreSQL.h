#pragma once

#include <string>
#include <vector>

// SQL fragments that several store statements share, so that every rule tests alike.
namespace talvix::storesql {

// The stored page `alias` is an HTML document by its media type.
std::string htmlTest(const std::string& alias);
// The stored page `alias` was fetched successfully ("done" with a 2xx status).
std::string fetchedOK(const std::string& alias);
// The stored page `alias` has a non-empty redirect chain.
std::string redirected(const std::string& alias);

// The findings about a page's own content, which never belong to an address that redirected.
const std::vector<std::string>& contentFindings();

// `texts` as SQL string literals joined by ",", each quote doubled.
std::string literals(const std::vector<std::string>& texts);

} // namespace talvix::storesql
