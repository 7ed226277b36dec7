#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The sitemaps and robots.txt screen. Stands empty until the screen is built.
class SitemapsView : public PlaceholderScreen {
public:
    explicit SitemapsView(CrawlModel&, QWidget* parent = nullptr) : PlaceholderScreen(QStringLiteral("Sitemaps & robots"), parent) {}
};

} // namespace talvix
