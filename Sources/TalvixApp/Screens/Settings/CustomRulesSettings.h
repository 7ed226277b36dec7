#pragma once

#include <vector>

#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixCore/Foundation/Records/CustomRule.h"

class QMenu;
class QVBoxLayout;

namespace talvix {

class CrawlModel;
class RuleEditor;
class StudioButton;
class StyledText;

// The Custom tab: the user's own search and extraction rules, run on every page of the crawls
// started afterwards. Each edit is stored with the crawl settings at once; the editors are made
// again only when rules come or go, so typing never loses its place.
class CustomRulesSettings : public QWidget {
    Q_OBJECT
public:
    explicit CustomRulesSettings(CrawlModel& model, QWidget* parent = nullptr);

    // The rules as the tab's editors show them, in list order.
    const std::vector<RuleEditor*>& editors() const { return editors_; }
    StyledText* countLine() const { return count_; }
    StudioButton* addButton() const { return add_; }
    QMenu* addMenu() const { return menu_; }
    bool showsEmptyNote() const;

    void add(const CustomRule& rule);

private:
    void changed(ModelField field);
    void rebuild();
    void refresh();
    void replace(const CustomRule& rule);
    void remove(const UUID& id);

    CrawlModel& model_;
    std::vector<UUID> shownIDs_;
    std::vector<RuleEditor*> editors_; // in list_
    QWidget* list_ = nullptr;          // child widget, in the scroll area
    QVBoxLayout* listLayout_ = nullptr;
    StyledText* empty_ = nullptr; // in list_
    StyledText* count_ = nullptr; // child widget
    StudioButton* add_ = nullptr; // child widget
    QMenu* menu_ = nullptr;       // child of add_
};

} // namespace talvix
