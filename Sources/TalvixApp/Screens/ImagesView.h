#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The image audit. Stands empty until the screen is built.
class ImagesView : public PlaceholderScreen {
public:
    explicit ImagesView(CrawlModel&, QWidget* parent = nullptr) : PlaceholderScreen(QStringLiteral("Images"), parent) {}
};

} // namespace talvix
