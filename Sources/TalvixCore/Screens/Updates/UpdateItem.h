#pragma once

#include "TalvixCore/Foundation/Support/Date.h"
#include "TalvixCore/Screens/Updates/UpdateVersion.h"

#include <cstdint>
#include <optional>
#include <string>

namespace talvix {

// The archive an update item points at, and what it must be to be installed.
struct UpdateEnclosure {
    std::string url;
    std::uint64_t length = 0; // exact size in bytes, never 0
    std::string type;
    std::string signature; // the Ed25519 signature of the whole archive, 64 bytes

    bool operator==(const UpdateEnclosure&) const = default;
};

// One release offered by the update feed (see UpdateFeed.h for the format).
struct UpdateItem {
    std::string title;
    std::optional<Date> date;
    UpdateVersion version;                  // compared with the running build
    std::string displayVersion;             // what the user reads ("1.4"); the version when the feed gives none
    std::optional<std::string> notes;       // inline release notes
    std::optional<std::string> notesFormat; // "markdown", or none (HTML)
    std::optional<std::string> notesLink;   // release notes to fetch when none are inline
    bool critical = false;
    bool informationOnly = false;
    std::optional<std::string> infoLink; // the page an information-only item points to
    std::optional<UpdateEnclosure> enclosure;

    // The content length as the window shows it: 0 when there is no archive.
    std::uint64_t contentLength() const { return enclosure ? enclosure->length : 0; }

    bool operator==(const UpdateItem&) const = default;
};

} // namespace talvix
