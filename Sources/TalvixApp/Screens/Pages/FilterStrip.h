#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QWidget>

#include "TalvixCore/Foundation/PageFilter/PageFilter.h"
#include "TalvixCore/Foundation/Records/CustomRule.h"
#include "TalvixCore/Screens/Pages/SavedFilters.h"

class QFrame;
class QLineEdit;
class QMenu;

namespace talvix {

class FilterPill;
class FlowRow;
class Preferences;
class Segmented;
class StudioButton;
class StyledText;

// The pages browser's inline editor of its rule filter: one pill per rule (field menu, operator
// menu, value boxes or choice, remove), wrapping over as many lines as needed, an add button,
// the match switch from two rules on, the count of matching pages with "Clear" while a rule is
// complete, and the saved filters. Every edit is reported at once through `filterChanged`; the
// screen holds the filter and hands it back.
class FilterStrip : public QWidget {
    Q_OBJECT
public:
    explicit FilterStrip(Preferences& preferences, QWidget* parent = nullptr);

    const PageFilter& filter() const { return filter_; }
    void setFilter(PageFilter filter);
    void setChoices(std::vector<std::string> issueTypes, std::vector<std::string> schemaTypes,
                    std::vector<CustomRule> customRules);
    void setMatching(std::int64_t matching);
    const SavedFilterList& saved() const { return saved_; }

    // The controls, for tests.
    const std::vector<FilterPill*>& pills() const { return pills_; }
    StudioButton* addButton() const { return add_; }
    QWidget* matchSwitch() const;
    QString countText() const;
    StyledText* countLabel() const { return count_; }
    QWidget* clearButton() const;
    QMenu* savedMenu();
    bool naming() const { return naming_; }
    QLineEdit* nameField() const { return nameField_; }
    void startNaming();
    void saveCurrent();
    bool tinted() const { return !filter_.active().empty(); }

signals:
    void filterChanged(const talvix::PageFilter& filter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class FilterPill;
    void edited(bool reshaped);
    void rebuild();
    void refresh();

    Preferences& preferences_;
    PageFilter filter_;
    std::vector<std::string> issueTypes_;
    std::vector<std::string> schemaTypes_;
    std::vector<CustomRule> customRules_;
    // Whether the custom rule `name` answers yes or no.
    bool yesOrNo(const std::string& name) const;
    std::int64_t matching_ = 0;
    SavedFilterList saved_;
    bool naming_ = false;

    QWidget* label_ = nullptr;         // child widget
    Segmented* match_ = nullptr;       // child widget
    QWidget* area_ = nullptr;          // child widget
    FlowRow* flow_ = nullptr;          // owned by area_
    std::vector<FilterPill*> pills_;   // in area_
    StudioButton* add_ = nullptr;      // in area_
    QWidget* result_ = nullptr;        // child widget
    StyledText* count_ = nullptr;      // in result_
    QWidget* clear_ = nullptr;         // in result_
    StudioButton* menuButton_ = nullptr; // child widget
    QMenu* menu_ = nullptr;            // child object
    QFrame* popover_ = nullptr;        // child window
    QLineEdit* nameField_ = nullptr;   // in popover_
    StudioButton* save_ = nullptr;     // in popover_
};

} // namespace talvix
