#pragma once

#include <string_view>
#include <vector>

#include "TalvixCore/Screens/NewCrawl/SpiderTip.h"

// The fixed catalogue of tips the new-crawl screen rotates through.
namespace talvix::SpiderTips {

// Every tip, in table order; built once.
const std::vector<SpiderTip>& all();

// The tip with key `id`; none for a key no row has (one kept from an earlier table).
const SpiderTip* find(std::string_view id);

} // namespace talvix::SpiderTips
