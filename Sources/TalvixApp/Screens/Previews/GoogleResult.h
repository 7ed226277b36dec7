#pragma once

#include <optional>

#include <QImage>
#include <QRectF>

#include "TalvixApp/Studio/Appearance.h"
#include "TalvixCore/Screens/Previews/PreviewInfo.h"

class QPainter;

namespace talvix {

// How a page might look as an organic search result, on a desktop or a phone, in either
// appearance: the site's icon (or its first letter), name and address line, the title (cut to
// the engine's pixel width on desktop) and the description. Paints on any QPainter.
class GoogleResult {
public:
    GoogleResult(PreviewInfo info, bool mobile, std::optional<QImage> favicon);

    double width(double available) const;
    double height(double available) const;
    void paint(QPainter& painter, const QPointF& topLeft, double available, Appearance appearance) const;

    // The title as shown on desktop: the page title (or its address) cut to 600 pixels at 20
    // points; on the phone the whole text.
    QString titleText() const;
    QString descriptionText() const;
    static constexpr const char* noDescription = "Google picks text from the page when there is no description.";

private:
    PreviewInfo info_;
    bool mobile_;
    std::optional<QImage> favicon_;
};

} // namespace talvix
