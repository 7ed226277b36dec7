#pragma once

#include <QString>

#include <optional>
#include <string>

namespace talvix {

// The demonstration logos of the saved tour's client project and agency branding, as PNG bytes;
// none when encoding fails.
std::optional<std::string> tourClientLogo();
std::optional<std::string> tourAgencyLogo();
// The demo-site tour's client logo: a rounded orange square with `name` beside it.
std::optional<std::string> tourDemoLogo(const QString& name);

// PNG bytes of any image data Qt can decode; none when it does not decode or encode.
std::optional<std::string> tourPNG(const std::string& imageData);

} // namespace talvix
