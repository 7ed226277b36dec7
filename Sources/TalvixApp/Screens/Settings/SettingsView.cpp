/*
 * Joins a tab bar to a stack of five pages that share one model. The bar holds the choice:
 * setCurrentTab passes the index to it, and its currentChanged signal turns the page. An index out
 * of range, or the one already chosen, changes nothing.
 */
#include "TalvixApp/Screens/Settings/SettingsView.h"

#include <QPainter>
#include <QStackedWidget>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Settings/CrawlSettingsTab.h"
#include "TalvixApp/Screens/Settings/CustomRulesSettings.h"
#include "TalvixApp/Screens/Settings/GeneralSettings.h"
#include "TalvixApp/Screens/Settings/MapSettings.h"
#include "TalvixApp/Screens/Settings/SettingsTabBar.h"
#include "TalvixApp/Screens/Settings/StorageSettings.h"
#include "TalvixApp/Screens/Updates/Updates.h"

namespace talvix {

SettingsView::SettingsView(CrawlModel& model, QWidget* parent) : SettingsView(model, Updates::shared(), parent) {}

SettingsView::SettingsView(CrawlModel& model, Updates& updates, QWidget* parent) : QWidget(parent)
{
    auto* column = Boxes::column(this, 0);
    tabs_ = new SettingsTabBar({{QStringLiteral("General"), Icon::Name::sliders},
                                {QStringLiteral("Crawling"), Icon::Name::globe},
                                {QStringLiteral("Custom"), Icon::Name::inspect},
                                {QStringLiteral("Map"), Icon::Name::siteMap},
                                {QStringLiteral("Storage"), Icon::Name::drive}},
                               this);
    column->addWidget(tabs_);
    pages_ = new QStackedWidget(this);
    general_ = new GeneralSettings(model, updates);
    crawling_ = new CrawlSettingsTab(model);
    custom_ = new CustomRulesSettings(model);
    map_ = new MapSettings(model);
    storage_ = new StorageSettings(model);
    // The pages must be added in the order of the bar's tabs, since the index alone links them:
    // Map is 3 in both. The stack becomes the parent of each page. The list's type is spelled out
    // because the pointers have different types.
    for (QWidget* tab : std::initializer_list<QWidget*>{general_, crawling_, custom_, map_, storage_})
        pages_->addWidget(tab);
    column->addWidget(pages_, 1);
    // Both sides start at index 0, so no first call is needed to bring them into step.
    connect(tabs_, &SettingsTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
}

int SettingsView::currentTab() const
{
    return tabs_->current();
}

void SettingsView::setCurrentTab(int index)
{
    tabs_->setCurrent(index);
}

} // namespace talvix
