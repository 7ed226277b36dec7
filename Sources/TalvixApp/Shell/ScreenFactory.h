#pragma once

#include "TalvixApp/Model/Route.h"

class QWidget;

namespace talvix {

class CrawlModel;

// A new screen for `route`, with its view state at its start, owned by `parent`.
QWidget* makeScreen(CrawlModel& model, const Route& route, QWidget* parent);

} // namespace talvix
