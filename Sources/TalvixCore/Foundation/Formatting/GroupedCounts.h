#pragma once

#include <locale>
#include <string>
#include <string_view>

namespace talvix {

// The evidence of a finding of `type` as a screen or the report shows it. Findings store their
// evidence in plain digits, so that the file means the same in any locale; where it is shown, the
// counts that this build's checks compose the evidence of that type from are grouped as `locale`
// groups digits ("No Content-Encoding · 13019 bytes" reads "… 13,019 bytes" in English), and
// their decimals take its decimal separator ("2.51 seconds" reads "2,51 seconds" in French).
// Everything else stays byte for byte as stored: a page's own title, description, anchor text or
// address, whatever numbers it holds, and the whole evidence of a type whose checks write no
// count, or of a text that is not in the form its check writes (such as "2,51 seconds", as an
// earlier build wrote it under a French locale).
std::string groupedCounts(std::string_view type, std::string_view evidence, const std::locale& locale);

// The status of a site's llms.txt as the crawl stores it ("HTTP 200 · 1.2 MB", written the same
// in every locale) with its size as `locale` writes numbers ("HTTP 200 · 1,2 MB" in French); any
// other text, "Unavailable" or an earlier build's "1,2 MB", as stored.
std::string shownFileStatus(std::string_view status, const std::locale& locale);

// A label of this build's own words whose numbers are written in the plain form, such as a band of
// response times ("0.8–1.6 s", kept so in a crawl's report), with each decimal as `locale` writes
// it ("0,8–1,6 s" in French).
std::string shownDecimals(std::string_view label, const std::locale& locale);

// A text of this build's own words that holds its numbers in the plain form ("The page has 12345
// elements", "Saves about 1.5 MB", "Moves by 0.25"), such as a speed check stores, with each
// whole number grouped and each decimal written as `locale` writes them ("12 345", "1,5 MB",
// "0,25" in French). Only a number that stands free is one: at the start or after a space or "(",
// and at the end or before a space, "%", ")" or a comma and a space. A number against other
// characters ("HTTP/1.1", "max-age=600", "h2") stays as it is, and so does one an earlier build
// wrote in the window's form: "1,234", "1 234" or "1,5" keep their separators, and "1.234", with
// the three decimals this build never writes, was a full stop grouping thousands.
std::string shownNumbers(std::string_view text, const std::locale& locale);

} // namespace talvix
