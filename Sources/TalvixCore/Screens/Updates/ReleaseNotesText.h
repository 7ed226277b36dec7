#pragma once

#include "TalvixCore/Screens/Updates/UpdateItem.h"

#include <optional>
#include <string>
#include <string_view>

// Release notes as the update window reads them: Markdown as the feed gives it, or text made from
// the feed's HTML, where list items start with "- " and headings with "### " on lines of their own.
namespace talvix::ReleaseNotesText {

// The feed's HTML made into that text: "<li>" becomes a line break and "- ", every
// "<h1>".."<h6>" start tag (attributes too) a line break and "### ", "<br>", "<br/>", "<br />",
// "</p>" and "</h1>".."</h6>" a line break, and every other tag goes. Case-sensitive; character
// entities stay as written.
std::string fromHTML(std::string_view html);

// The notes of an item: its inline notes (empty without), made from HTML unless the format is
// exactly "markdown".
std::string ofItem(const UpdateItem& item);

// Notes fetched from the notes link: none unless the bytes are UTF-8; made from HTML when the type
// is exactly "text/html" or the text holds a "<".
std::optional<std::string> ofDownload(std::string_view bytes, const std::optional<std::string>& mimeType);

// Whether `bytes` is well-formed UTF-8.
bool isUTF8(std::string_view bytes);

} // namespace talvix::ReleaseNotesText
