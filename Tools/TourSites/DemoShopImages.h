#pragma once

#include <string>

// The demo shop's pictures, drawn once at start-up: its favicon (a 64-pixel PNG) and the one
// photograph every product and article page shows (a JPEG of 1200 × 800 pixels).
namespace DemoShopImages {

std::string favicon();
std::string photo();

} // namespace DemoShopImages
