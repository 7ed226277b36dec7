#pragma once

#include "TalvixCore/Foundation/URL/URL.h"

#include <string>
#include <string_view>
#include <vector>

namespace talvix {

// An address of a pasted list that is not crawled, as written, with why, in the words the
// start-address field uses ("ftp: is not http: or https:").
struct RefusedAddress {
    std::string address;
    std::string reason;
    bool operator==(const RefusedAddress&) const = default;
};

// A pasted list, read for a list crawl.
struct ListInput {
    std::vector<URL> pages;    // addresses to crawl as pages, in input order
    std::vector<URL> sitemaps; // sitemaps to read, in input order
    bool isXML = false;        // the text was a sitemap document rather than lines
    // Addresses as written that no crawl could fetch (another scheme than http or https, a host
    // that cannot exist, an address the trap rules skip), in input order; they are not crawled.
    std::vector<RefusedAddress> refused;

    bool operator==(const ListInput&) const = default;
};

// Reading addresses out of pasted text: a typed list, or rows copied from a spreadsheet or a
// comma-, semicolon- or tab-separated file. Pure functions of the text.
namespace AddressLists {

// At most one address per line, as start addresses ("https://" before a text without "://"),
// duplicates dropped, in order of first appearance. A line's address is its first cell that has
// a dot and no space; a cell that is only a number ("3.2") gives way to a later such cell.
// Addresses no crawl could fetch, and cells that name another scheme ("ftp://a.test/f"), are
// left out, and added to `refused` when it is given.
std::vector<URL> parseURLs(std::string_view text, std::vector<RefusedAddress>* refused = nullptr);

// A pasted sitemap document, or lines read with `parseURLs` and sorted into pages and sitemaps
// (a path ending ".xml" or ".xml.gz", in any case, names a sitemap).
ListInput parseList(std::string_view text);

} // namespace AddressLists
} // namespace talvix
