#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The pages browser. Stands empty until the screen is built.
class PagesView : public PlaceholderScreen {
public:
    explicit PagesView(CrawlModel&, QWidget* parent = nullptr) : PlaceholderScreen(QStringLiteral("Pages"), parent) {}
};

} // namespace talvix
