#include "TalvixApp/Dev/MapBenchView.h"

#include <QTimer>
#include <QVBoxLayout>

#include "TalvixApp/Map/SiteMapCanvas.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Map/MapBenchOptions.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {

MapBenchView::MapBenchView(URL address, BenchModel::Environment environment, QWidget* parent)
    : QWidget(parent), address_(std::move(address)), model_(std::move(environment))
{
    setMinimumSize(minimum);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    canvas_ = new SiteMapCanvas(model_.scene(), [this] { return model_.now(); }, this);
    canvas_->setInsets({64, 0, 74, 0});
    canvas_->setLabels(true);
    canvas_->setFrameProbe(&model_.probe());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvas_);
    connect(&model_, &BenchModel::revisionChanged, canvas_, &SiteMapCanvas::setRevision);
}

std::optional<URL> MapBenchView::requestedAddress(const BenchModel::Environment& environment)
{
    const auto value = environment(MapBenchOptions::addressVariable);
    if (!value) return std::nullopt;
    return URLNormalizer::normalize(*value);
}

QWidget* MapBenchView::openWindow(const URL& address)
{
    auto* view = new MapBenchView(address);
    view->setWindowTitle(QStringLiteral("Kelmar"));
    const bool light = MapBenchOptions::light(BenchModel::processEnvironment()(MapBenchOptions::themeVariable));
    Theme::setAppearance(view, light ? Appearance::light : Appearance::dark);
    view->resize(1280, 800);
    view->show();
    return view;
}

void MapBenchView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // After the first frame is on screen, so the crawl's first events find the canvas drawing.
    QTimer::singleShot(0, this, [this] { model_.run(address_); });
}

} // namespace talvix
