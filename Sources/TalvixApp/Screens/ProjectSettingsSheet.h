#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

#include <string>

namespace talvix {

class CrawlModel;

// The sheet that edits one project's client details. Stands empty until the sheet is built.
class ProjectSettingsSheet : public PlaceholderScreen {
public:
    ProjectSettingsSheet(CrawlModel&, std::string key, QWidget* parent = nullptr)
        : PlaceholderScreen(QStringLiteral("Project settings"), parent), key_(std::move(key))
    {
    }

    const std::string& key() const { return key_; }

private:
    std::string key_;
};

} // namespace talvix
