#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The content of the settings window. Stands empty until the screen is built.
class SettingsView : public PlaceholderScreen {
public:
    explicit SettingsView(CrawlModel&, QWidget* parent = nullptr) : PlaceholderScreen(QStringLiteral("Settings"), parent) {}
};

} // namespace talvix
