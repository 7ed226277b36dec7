#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The results dashboard. Stands empty until the screen is built.
class OverviewView : public PlaceholderScreen {
public:
    explicit OverviewView(CrawlModel&, QWidget* parent = nullptr) : PlaceholderScreen(QStringLiteral("Overview"), parent) {}
};

} // namespace talvix
