#pragma once

#include "TalvixCore/Insights/SiteReports/ReportBranding.h"

namespace talvix {

class Preferences;

// The one stored report branding, kept as the bytes of its JSON under "reportBranding".
namespace BrandingPreference {

// The stored branding; the empty branding when nothing usable is stored (the bytes stay).
ReportBranding current(const Preferences& preferences);
// Replaces the stored branding with `branding`, the empty one included.
void store(Preferences& preferences, const ReportBranding& branding);

} // namespace BrandingPreference
} // namespace talvix
