#include "TalvixApp/Shell/StudioRoot.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Shell/RoutedArea.h"
#include "TalvixApp/Shell/Sidebar.h"
#include "TalvixApp/Shell/WindowPresentations.h"
#include "TalvixApp/Studio/DeleteConfirmation.h"

#include <QHBoxLayout>

namespace talvix {

StudioRoot::StudioRoot(CrawlModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    sidebar_ = new Sidebar(model_, this);
    routed_ = new RoutedArea(model_, this);
    connect(sidebar_, &Sidebar::settingsRequested, this, &StudioRoot::settingsRequested);
    connect(routed_, &RoutedArea::settingsRequested, this, &StudioRoot::settingsRequested);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(sidebar_);
    row->addWidget(routed_, 1);
    presentations_ = new WindowPresentations(model_, this);
}

QString StudioRoot::deleteTitle() const
{
    return DeleteConfirmation::crawlsTitle(model_.pendingDelete());
}

} // namespace talvix
