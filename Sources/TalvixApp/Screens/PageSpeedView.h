#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The page-speed screen. Stands empty until the screen is built.
class PageSpeedView : public PlaceholderScreen {
public:
    explicit PageSpeedView(CrawlModel&, QWidget* parent = nullptr) : PlaceholderScreen(QStringLiteral("Page speed"), parent) {}
};

} // namespace talvix
