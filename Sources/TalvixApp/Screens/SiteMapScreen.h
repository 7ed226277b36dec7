#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The site-map screen. Stands empty until the screen is built.
class SiteMapScreen : public PlaceholderScreen {
public:
    explicit SiteMapScreen(CrawlModel&, QWidget* parent = nullptr) : PlaceholderScreen(QStringLiteral("Site map"), parent) {}
};

} // namespace talvix
