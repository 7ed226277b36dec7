/*
 * Keeps crawl settings as JSON bytes under one preference key, so that an encoding or decoding
 * failure ends here and the caller sees no exception from it.
 */
#include "TalvixApp/Model/SavedSettings.h"

#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"

namespace talvix::SavedSettings {

void save(Preferences& preferences, const CrawlSettings& settings)
{
    std::string text;
    try {
        text = json::encodeText(settings);
    } catch (const json::EncodingError&) {
        return;
    }
    preferences.set(PreferenceKeys::crawlSettings, QByteArray::fromStdString(text));
}

CrawlSettings load(const Preferences& preferences)
{
    const auto bytes = preferences.data(PreferenceKeys::crawlSettings);
    if (!bytes) return CrawlSettings();
    try {
        return json::decodeText<CrawlSettings>(bytes->toStdString());
    } catch (const std::exception&) {
        // Stored text that does not decode is given up whole; no field of it is mixed with the
        // defaults.
        return CrawlSettings();
    }
}

} // namespace talvix::SavedSettings
