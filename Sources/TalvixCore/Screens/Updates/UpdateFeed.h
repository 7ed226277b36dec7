#pragma once

#include "TalvixCore/Screens/Updates/UpdateItem.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// The update feed: RSS 2.0 with elements and attributes of our own namespace, which any prefix may
// name ("kelmar" below). One item per release:
//
//   <rss version="2.0" xmlns:kelmar="https://kelmar.example/xml/update-feed">
//     <channel>
//       <title>Kelmar</title>
//       <item>
//         <title>Kelmar 1.4</title>                            optional
//         <pubDate>Tue, 03 Jun 2025 10:00:00 +0000</pubDate>     optional (RFC 822)
//         <kelmar:version>212</kelmar:version>                  the build number; dotted numbers allowed
//         <kelmar:displayVersion>1.4</kelmar:displayVersion>    optional; what the user reads
//         <description kelmar:format="markdown">…</description> optional notes; HTML without the format
//         <kelmar:notesLink>https://…</kelmar:notesLink>        optional notes to fetch instead
//         <kelmar:critical/>                                     optional
//         <kelmar:informationOnly/>                              optional: a page to read, nothing to install
//         <link>https://…</link>                                 the page of an information-only item
//         <enclosure url="https://…/kelmar-212.tar.gz" length="48213377"
//                    type="application/gzip" kelmar:signature="base64 Ed25519 signature"/>
//       </item>
//     </channel>
//   </rss>
//
// The enclosure is a gzip-compressed tar archive of one version's folder (bin/kelmar and what it
// ships), signed as a whole; its length is exact. An item is skipped when it is malformed: no
// version or one that is not dotted numbers, or (unless it is information-only) no enclosure with
// an address, a length above 0 and a signature of 64 bytes.
namespace talvix::UpdateFeed {

// The namespace of our own elements and attributes.
inline constexpr std::string_view xmlNamespace = "https://kelmar.example/xml/update-feed";
// Feeds are small; a larger document is refused before it is parsed.
inline constexpr std::size_t maximumBytes = 1'000'000;

// The well-formed items of a feed, in document order. Throws TalvixError::update when the text is
// not a well-formed RSS document, holds a document type declaration, or exceeds `maximumBytes`.
std::vector<UpdateItem> parse(std::string_view document);

// The item to offer: the newest above `running`. Items no newer than `skipped` are passed over
// unless they are critical (skipping a version skips the older ones with it). Ties keep the first.
std::optional<UpdateItem> choose(const std::vector<UpdateItem>& items, const UpdateVersion& running,
                                 const std::optional<UpdateVersion>& skipped);

} // namespace talvix::UpdateFeed
