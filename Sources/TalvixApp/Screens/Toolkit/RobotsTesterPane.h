#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixCore/Insights/SiteReports/IndexablePage.h"

class QCheckBox;

namespace talvix {

class CrawlModel;
class LabelledField;
class RobotsResultsList;
class StudioButton;
class TextBox;

// The robots.txt tester: the crawl's robots.txt as the site served it (or as edited here), up to
// 200 addresses and the crawlers to try, beside one card per address saying which crawlers may
// fetch it and which line decided. Offline: nothing is fetched or sent. The results follow every
// edit at once.
class RobotsTesterPane : public QWidget {
    Q_OBJECT
public:
    RobotsTesterPane(CrawlModel& model, std::shared_ptr<const std::vector<IndexablePage>> pages,
                     QWidget* parent = nullptr);

    QString robots() const;
    QString urls() const;
    const std::set<std::string>& agents() const { return agents_; }
    bool ready() const { return ready_; }
    // The robots.txt stored with the open crawl, empty without one.
    QString siteRobots() const;
    bool edited() const { return robots() != siteRobots(); }

    void setRobots(const QString& text);
    void setURLs(const QString& text);
    void setAgentChosen(const std::string& agent, bool chosen);
    void restore();

    LabelledField* robotsField() const { return robotsField_; }
    TextBox* robotsEditor() const { return robotsEditor_; }
    TextBox* urlEditor() const { return urlEditor_; }
    LabelledField* urlsField() const { return urlsField_; }
    const std::vector<QCheckBox*>& agentBoxes() const { return agentBoxes_; }
    StudioButton* restoreButton() const { return restore_; }
    RobotsResultsList* results() const { return results_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void prefill();
    void evaluate();
    void refreshNote();
    void changed(ModelField field);

    CrawlModel& model_;
    std::shared_ptr<const std::vector<IndexablePage>> pages_;
    std::set<std::string> agents_;
    bool ready_ = false;

    LabelledField* robotsField_ = nullptr; // in the form
    TextBox* robotsEditor_ = nullptr;      // in robotsField_
    TextBox* urlEditor_ = nullptr;         // in urlsField_
    LabelledField* urlsField_ = nullptr;   // in the form
    std::vector<QCheckBox*> agentBoxes_;   // in the form
    StudioButton* restore_ = nullptr;      // in the form
    RobotsResultsList* results_ = nullptr; // in the right column
};

} // namespace talvix
