/*
 * Fills a page record by hand from fixed values, with nothing fetched or parsed, and uses the
 * caller's address as the record's own, final and canonical address.
 */
#include "Support/CleanPage.h"

namespace talvix::test {

PageRecord cleanHTMLPage(const std::string& url)
{
    PageRecord page{url, 0};
    page.state = "done";
    page.status = 200;
    // Equal to the requested address, so the record shows no redirect.
    page.finalURL = url;
    page.contentType = "text/html; charset=utf-8";
    page.title = "A fine title";
    page.description = "A fine description.";
    page.canonicals = {url};
    page.headings = {{1, "Main"}, {2, "Part"}};
    page.language = "en";
    page.viewport = "width=device-width";
    page.wordCount = 300;
    page.images = {{"https://a.example/i.png", "An image"}};
    page.responseTime = 0.3;
    page.bytes = 20'000;
    PageExtras extras;
    extras.openGraph = {{"og:title", "T"}, {"og:image", "I"}};
    extras.contentEncoding = "gzip";
    extras.htmlBytes = 20'000;
    page.extras = extras;
    return page;
}

} // namespace talvix::test
