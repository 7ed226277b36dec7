#pragma once

#include <cstdint>
#include <string>

#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"
#include "TalvixCore/Insights/SiteReports/SiteProfile.h"

// Two small content sites for the strategy screens' tests and pictures: a garden shop's guides,
// comparisons, reviews and products over eighteen months, with authors, question headings, link
// scores and a previous crawl; and a rival with other topics, a few shared.
namespace talvix::test {

// The reference instant of the samples: 2024-06-15T12:00:00Z.
Date sampleNow();

// The strategy of `site` (flavour 0: the shop, 1: the rival) with `pages` pages.
ContentStrategy sampleStrategy(const std::string& site, int flavour, std::int64_t pages = 72);
SiteProfile sampleProfile(const std::string& site, int flavour);

} // namespace talvix::test
