#pragma once

#include "TalvixCore/Foundation/Support/Date.h"

#include <optional>
#include <string>

namespace talvix {

// Where the update engine keeps what it must remember between runs. Used on the engine's owner's
// thread only.
class UpdateSettingsStore {
public:
    virtual ~UpdateSettingsStore() = default;

    // None until the user (or the permission answer) decided.
    virtual std::optional<bool> checksAutomatically() const = 0;
    virtual void setChecksAutomatically(bool on) = 0;
    virtual bool downloadsAutomatically() const = 0;
    virtual void setDownloadsAutomatically(bool on) = 0;
    virtual std::optional<Date> lastCheck() const = 0;
    virtual void setLastCheck(Date when) = 0;
    virtual std::optional<std::string> skippedVersion() const = 0;
    virtual void setSkippedVersion(const std::string& version) = 0;
};

} // namespace talvix
