#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// What the user records about one audited site across its crawls, keyed by the site key.
struct ProjectInfo {
    // The site key made by `key(for)`.
    std::string host;
    std::string clientName;
    // The client's logo as PNG bytes.
    std::optional<std::string> logoPNG;
    std::string notes;

    ProjectInfo() = default;
    explicit ProjectInfo(std::string host) : host(std::move(host)) {}

    // The site key of any address or host text: the site's origin without its scheme. The
    // address's host (or the text itself when it has none), lower-cased, without one leading
    // "www.", followed by ":port" when the address states a port that is not its scheme's default.
    // A key given as text is its own key.
    static std::string key(std::string_view text);

    bool operator==(const ProjectInfo&) const = default;
};

// JSON: "host", "clientName", "notes" always, "logoPNG" as Base64 only when present. Reading
// requires "host"; a missing name or notes reads as empty, a missing logo as none.
void to_json(json::Json& out, const ProjectInfo& info);
void from_json(const json::Json& in, ProjectInfo& info);

} // namespace talvix
