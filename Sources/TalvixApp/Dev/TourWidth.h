#pragma once

namespace talvix {

class CrawlModel;

// The narrowest width the main window's root view accepts for the model's current screen and
// detail level: a fresh StudioRoot in no window, asked at the window's height of 800.
int tourFittingWidth(CrawlModel& model);

} // namespace talvix
