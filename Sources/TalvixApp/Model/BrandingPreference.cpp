/*
 * Carries the report branding between the preferences and its encoded bytes, so a save replaces
 * the whole branding under its one key.
 */
#include "TalvixApp/Model/BrandingPreference.h"

#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"

namespace talvix::BrandingPreference {

ReportBranding current(const Preferences& preferences)
{
    const auto bytes = preferences.data(PreferenceKeys::reportBranding);
    if (!bytes) return {};
    return ReportBranding::decoded(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
}

void store(Preferences& preferences, const ReportBranding& branding)
{
    const auto bytes = branding.encoded();
    // QByteArray copies the bytes, so the local that holds them may go when the call ends.
    preferences.set(PreferenceKeys::reportBranding, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace talvix::BrandingPreference
