#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The AI-visibility screen. Stands empty until the screen is built.
class AIVisibilityView : public PlaceholderScreen {
public:
    explicit AIVisibilityView(CrawlModel&, QWidget* parent = nullptr) : PlaceholderScreen(QStringLiteral("AI visibility"), parent) {}
};

} // namespace talvix
