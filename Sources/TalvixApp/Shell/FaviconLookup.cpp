/*
 * Decides whether a project still needs a favicon address, queries its start page in the
 * background, then hands the resulting address to the model and the image cache.
 */
#include "TalvixApp/Shell/FaviconLookup.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/PreviewImages.h"
#include "TalvixApp/Shell/FaviconAddress.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

FaviconLookup::FaviconLookup(CrawlModel& model, QObject* parent) : QObject(parent), model_(model), work_(this, 1) {}

void FaviconLookup::lookUp(const std::string& key, const CrawlSession& newest)
{
    const auto info = model_.projects().find(key);
    if (info != model_.projects().end() && info->second.logoPNG) return;
    // The presence of the key counts, not its value, so a recorded empty address also ends the
    // search.
    if (model_.faviconURLs().count(key) > 0) return;
    CrawlStore* store = model_.store();
    if (!store) return;
    // The id, seed and key are captured by value because the references passed in may be gone
    // before the work finishes.
    work_.run([store, id = newest.id, seed = newest.seed] { return store->page(id, seed); },
              [this, key, seed = newest.seed](Outcome<std::optional<PageRecord>> outcome) {
                  // A failed query is not reported: the site's root icon is tried instead.
                  const std::string address = faviconAddress(outcome.ok() ? outcome.value() : std::nullopt, seed);
                  model_.setFaviconURL(key, address);
                  PreviewImages::shared().load(address);
              });
}

} // namespace talvix
