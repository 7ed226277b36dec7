#pragma once

#include <string>
#include <vector>

#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"
#include "TalvixCore/Screens/SitemapsAndRobots/SitemapFigures.h"
#include "TalvixCore/Store/CrawlStore/SitemapFile.h"

class QVBoxLayout;

namespace talvix {

class CrawlModel;
class RobotsPanel;
class Segmented;
class StyledText;

// The crawl's sitemaps and robots.txt: coverage figures that open the pages concerned, every
// sitemap file read, the failed sitemap checks, and the robots.txt with its lint notes. Files and
// checks are read once per open crawl; the robots.txt tab follows the model.
class SitemapsView : public QWidget {
    Q_OBJECT
public:
    explicit SitemapsView(CrawlModel& model, QWidget* parent = nullptr);

    bool loaded() const { return loaded_; }
    const std::vector<SitemapFile>& files() const { return files_; }
    const std::vector<IssueGroup>& checks() const { return checks_; }
    const std::string& tab() const { return tab_; }
    void setTab(const std::string& tab);
    QString subtitle() const;

    // What a figure tile or a check row does when clicked.
    void openPreset(const SitemapFigures::Preset& preset);
    void openCheck(const IssueGroup& group);

    RobotsPanel* robotsPanel() const { return robots_; }
    QWidget* content() const { return content_; }

private:
    void changed(ModelField field);
    void load();
    void rebuild();
    void buildSitemaps(QVBoxLayout& column);
    void buildRobots(QVBoxLayout& column);

    CrawlModel& model_;
    ScreenLoad load_;
    bool loaded_ = false;
    std::vector<SitemapFile> files_;
    std::vector<IssueGroup> checks_;
    std::string tab_ = "sitemaps";

    StyledText* subtitle_ = nullptr; // in the screen bar
    Segmented* tabs_ = nullptr;      // in the screen bar
    QWidget* holder_ = nullptr;      // the scroll content
    QWidget* content_ = nullptr;     // in holder_, rebuilt
    RobotsPanel* robots_ = nullptr;  // in content_ on the robots.txt tab
};

} // namespace talvix
