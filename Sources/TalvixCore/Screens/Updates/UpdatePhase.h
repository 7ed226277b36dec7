#pragma once

#include "TalvixCore/Foundation/Support/Date.h"
#include "TalvixCore/Screens/Updates/UpdateItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace talvix {

// A release as the update window shows it.
struct UpdateRelease {
    std::string version; // the display version
    std::optional<Date> date;
    std::string notes; // Markdown, or text made from the feed's HTML; may be empty
    std::optional<std::int64_t> size;
    bool critical = false;

    // The release of a feed item: its notes made from HTML unless they are Markdown, no size for
    // a content length of 0.
    static UpdateRelease of(const UpdateItem& item);

    bool operator==(const UpdateRelease&) const = default;
};

// What the update window shows, one case per step of an update.
namespace UpdatePhases {
struct Checking {
    bool operator==(const Checking&) const = default;
};
struct UpToDate {
    bool operator==(const UpToDate&) const = default;
};
struct Found {
    UpdateRelease release;
    bool downloaded = false;
    bool operator==(const Found&) const = default;
};
struct Downloading {
    UpdateRelease release;
    std::int64_t received = 0;
    std::optional<std::int64_t> expected;
    bool operator==(const Downloading&) const = default;
};
struct Extracting {
    UpdateRelease release;
    double progress = 0; // as reported, not clamped
    bool operator==(const Extracting&) const = default;
};
struct Ready {
    UpdateRelease release;
    bool operator==(const Ready&) const = default;
};
struct Installing {
    UpdateRelease release;
    bool operator==(const Installing&) const = default;
};
struct Failed {
    std::string text;
    bool operator==(const Failed&) const = default;
};
} // namespace UpdatePhases

using UpdatePhase =
    std::variant<UpdatePhases::Checking, UpdatePhases::UpToDate, UpdatePhases::Found, UpdatePhases::Downloading,
                 UpdatePhases::Extracting, UpdatePhases::Ready, UpdatePhases::Installing, UpdatePhases::Failed>;

} // namespace talvix
