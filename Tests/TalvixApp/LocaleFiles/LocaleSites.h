#pragma once

#include <string>

#include "Support/CrawlFixtureSite.h"

// The two loopback sites the locale test crawls: the audited site, with something of each kind
// for every file to write, and a competitor to measure its content against.
namespace talvix::test::localesites {

// Slow pages (their findings store seconds with decimals), a long page sent uncompressed (its
// finding stores a size in bytes, and its fix shows the server's settings), a robots.txt that
// keeps an AI crawler out and has a line crawlers cannot read, an llms.txt of over a megabyte (its
// status stores a size with decimals), a missing page, a redirect, an outbound link, a sitemap and
// a page that another mentions without linking to it. Every page answers after a delay of its
// own, so that every crawl of the site orders its pages by response time alike.
void buildSite(CrawlFixtureSite& site);

// Another site's pages on other topics, with question headings.
void buildRival(CrawlFixtureSite& site);

// The redirect map checked against the site whose start page is `home`: a correct redirect, a
// chain, a temporary one, one to a missing page and an address that does not redirect.
std::string redirectMap(const std::string& home);

} // namespace talvix::test::localesites
