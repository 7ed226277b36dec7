#pragma once

#include <QWidget>

class QStackedWidget;

namespace talvix {

class CrawlModel;
class CrawlSettingsTab;
class CustomRulesSettings;
class GeneralSettings;
class MapSettings;
class SettingsTabBar;
class StorageSettings;
class Updates;

// The settings window's content: five tabs (General, Crawling, Custom, Map, Storage) over the
// application's one model. There is no apply step: every control takes effect as it changes.
class SettingsView : public QWidget {
    Q_OBJECT
public:
    // With the process's update service.
    explicit SettingsView(CrawlModel& model, QWidget* parent = nullptr);
    SettingsView(CrawlModel& model, Updates& updates, QWidget* parent = nullptr);

    SettingsTabBar* tabBar() const { return tabs_; }
    int currentTab() const;
    void setCurrentTab(int index);

    GeneralSettings* general() const { return general_; }
    CrawlSettingsTab* crawling() const { return crawling_; }
    CustomRulesSettings* custom() const { return custom_; }
    MapSettings* map() const { return map_; }
    StorageSettings* storage() const { return storage_; }

private:
    SettingsTabBar* tabs_ = nullptr;        // child widget
    QStackedWidget* pages_ = nullptr;       // child widget
    GeneralSettings* general_ = nullptr;    // in pages_
    CrawlSettingsTab* crawling_ = nullptr;  // in pages_
    CustomRulesSettings* custom_ = nullptr; // in pages_
    MapSettings* map_ = nullptr;            // in pages_
    StorageSettings* storage_ = nullptr;    // in pages_
};

} // namespace talvix
