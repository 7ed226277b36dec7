#pragma once

#include <memory>

#include <QImage>
#include <QString>

#include "TalvixCore/Screens/Report/ReportPlan.h"

class QPainter;

namespace talvix {

// The start page's screenshots, taken on the GUI thread before drawing, and its favicon and
// sharing picture, copied there from the preview image cache after its preload, since the cache
// is the GUI thread's; a null image is absent.
struct ReportShots {
    QImage desktop;
    QImage phone;
    QImage favicon;
    QImage shareImage;
};

// One printed page's body, painted in page-view points from the sheet's top left in the
// report's light palette. Full pages are 1123 high and clip there; list heads have the height
// their text needs at the given width.
class ReportPagePainter {
public:
    virtual ~ReportPagePainter() = default;
    virtual double height(double width) const;
    virtual void paint(QPainter& painter) const = 0;
};

struct ReportDrawingContext {
    const ReportPlan& plan;
    const ReportShots& shots;
};

// The painter of a page's view; none for a continuation page.
std::unique_ptr<ReportPagePainter> makePagePainter(const ReportPage& page, const ReportDrawingContext& context);

} // namespace talvix
