/*
 * Collects the start page's pictures on the export's thread by handing each request to the GUI
 * thread and waiting for the answer. The two screenshots come first, then the social image and
 * favicon together. The stop check is repeated between the slow steps.
 */
#include "TalvixApp/Report/ReportPhotos.h"

#include "TalvixApp/Model/ExportProgress.h"
#include "TalvixApp/Model/PreviewImages.h"
#include "TalvixApp/Web/PageSnapshot.h"
#include "TalvixCore/Screens/Previews/PreviewInfo.h"
#include "TalvixCore/Screens/Report/ReportGathering.h"

#include <utility>

namespace talvix {

namespace {

QImage picture(const QUrl& address, const PageSnapshot::Shot& shot, const ExportProgress& progress)
{
    const auto taken = progress.whenGui<std::optional<QImage>>(
        [address, shot](std::function<void(std::optional<QImage>)> deliver) {
            PageSnapshot::take(address, shot, std::move(deliver));
        });
    // A shot that failed becomes a null image, so the caller has no optional to unpack.
    return taken.value_or(QImage());
}

} // namespace

ReportShots photographStartPage(const ReportContent& content, const ExportProgress& progress)
{
    ReportShots shots;
    // Without an address both screenshots stay null, and the images further down are still tried.
    if (const auto address = screenshotAddress(content)) {
        const QUrl url(QString::fromStdString(*address));
        shots.desktop = picture(url, PageSnapshot::desktop(), progress);
        progress.throwIfStopped();
        shots.phone = picture(url, PageSnapshot::phone(), progress);
    }
    if (!content.home) return shots;
    progress.throwIfStopped();
    const PreviewInfo info(*content.home);
    // The order matters: index 0 is read back as the social image and index 1 as the favicon.
    const std::vector<std::optional<std::string>> addresses{info.imageURL, info.faviconURL};
    // The cache is the GUI thread's: loaded there, and read there once nothing is loading.
    auto [social, favicon] = progress.whenGui<std::pair<QImage, QImage>>(
        [addresses](std::function<void(std::pair<QImage, QImage>)> deliver) {
            PreviewImages::shared().preload(addresses, [addresses, deliver = std::move(deliver)] {
                const auto& cache = PreviewImages::shared();
                // An image the cache does not hold is delivered as a null one, so the wait still
                // ends with a pair.
                deliver({cache.image(addresses[0]).value_or(QImage()), cache.image(addresses[1]).value_or(QImage())});
            });
        });
    shots.shareImage = std::move(social);
    shots.favicon = std::move(favicon);
    return shots;
}

} // namespace talvix
