#include "TalvixApp/Shell/StudioRoot.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/UserFormats.h"
#include "TalvixApp/Shell/RoutedArea.h"
#include "TalvixApp/Shell/Sidebar.h"
#include "TalvixApp/Shell/WindowPresentations.h"
#include "TalvixApp/Studio/DeleteConfirmation.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>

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
    // A click on a control that takes focus only from the keyboard, or on no control at all,
    // brings focus here, where it shows nowhere: it does not stay, unseen, on the last control
    // (where Space would press it). The window starts with it here too, not on the first control.
    setFocusPolicy(Qt::ClickFocus);
    setFocus(Qt::OtherFocusReason);
    // The press goes to whatever control is under the pointer, and most take every button.
    QApplication::instance()->installEventFilter(this);
}

bool StudioRoot::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::BackButton) return false;
    if (static_cast<QWidget*>(watched)->window() != window()) return false;
    model_.goBack();
    return true;
}

QString StudioRoot::deleteTitle() const
{
    return DeleteConfirmation::crawlsTitle(model_.pendingDelete(), userDates(), QLocale());
}

} // namespace talvix
