#pragma once

#include "TalvixApp/Model/Preferences.h"
#include "TalvixCore/Screens/Updates/UpdateSettingsStore.h"

namespace talvix {

// The update engine's own preference suite ("updates.json" beside the model's suites): whether to
// check and download automatically, the last check and the skipped version. GUI thread only.
class UpdatePreferences : public UpdateSettingsStore {
public:
    // The suite kept in `file`.
    explicit UpdatePreferences(const QString& file);
    // The suite of this user: "Kelmar/updates.json" in the configuration folder.
    static QString defaultFile();

    Preferences& suite() { return suite_; }

    std::optional<bool> checksAutomatically() const override;
    void setChecksAutomatically(bool on) override;
    bool downloadsAutomatically() const override;
    void setDownloadsAutomatically(bool on) override;
    std::optional<Date> lastCheck() const override;
    void setLastCheck(Date when) override;
    std::optional<std::string> skippedVersion() const override;
    void setSkippedVersion(const std::string& version) override;

private:
    Preferences suite_;
};

} // namespace talvix
