#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text forms shared by the parts of the content-strategy analysis. Every form used as a key is
// composed (NFC), so canonically equivalent texts meet in hash maps and compare as bytes.
namespace talvix::strategytext {

// The word a template's title shape has where its pages' slugs differ.
inline constexpr std::string_view slugPlaceholder = "{x}";

// The words of `text` (`CrawlStore::words`) joined with single spaces, composed.
std::string wordPhrase(std::string_view text);
// The word phrase, stemmed (`ContentStrategy::stems`).
std::string stemmedPhrase(std::string_view text);

// The pieces of `text` between single spaces, empty pieces dropped.
std::vector<std::string_view> spaceSeparated(std::string_view text);
// The same, copied.
std::vector<std::string> spaceSeparatedCopies(std::string_view text);

// The number of user-perceived characters.
std::size_t characterCount(std::string_view text);
// Whether any character is a Unicode letter.
bool hasLetter(std::string_view text);

// The segments of a percent-decoded path, empty pieces dropped.
std::vector<std::string> pathSegments(std::string_view decodedPath);

// `text` with every "-" and "_" read as a space.
std::string dashesAsSpaces(std::string_view text);

// The first run of words of `text` whose stemmed lower-case form is the stemmed `key`, its words
// as the text writes them joined with single spaces ("SEO Audit" in "SEO Audit Checklist" for
// "seo audit"); none when no run is.
std::optional<std::string> phraseAsWritten(std::string_view key, std::string_view text);

// Title words in lower case, cut as `CrawlStore::words` cuts them except at an apostrophe
// (' or ’) between two letters: "What’s New" gives "what’s" and "new".
std::vector<std::string> titleWords(std::string_view text);

} // namespace talvix::strategytext
