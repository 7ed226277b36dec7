#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The duplicates-and-links screen. Stands empty until the screen is built.
class ContentView : public PlaceholderScreen {
public:
    explicit ContentView(CrawlModel&, QWidget* parent = nullptr) : PlaceholderScreen(QStringLiteral("Duplicates & links"), parent) {}
};

} // namespace talvix
