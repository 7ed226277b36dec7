#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QWidget>

#include "TalvixCore/Foundation/PageFilter/PageFilter.h"
#include "TalvixCore/Screens/Pages/SavedFilters.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QVBoxLayout;

namespace talvix {

class Preferences;
class Segmented;
class StudioButton;
class StyledText;

// The row-based editor of a rule filter: one row of pickers per rule (field, condition, value,
// remove), the match mode from two rules on, "Add rule" and "Clear all", the number of matching
// pages its owner reports, and the saved filters. Every change is reported at once through
// `filterChanged`; the owner holds the filter and hands it back with `setFilter`.
class FilterBuilder : public QWidget {
    Q_OBJECT
public:
    FilterBuilder(PageFilter filter, std::vector<std::string> issueTypes, std::vector<std::string> schemaTypes,
                  std::int64_t matching, Preferences& preferences, QWidget* parent = nullptr);

    const PageFilter& filter() const { return filter_; }
    void setFilter(PageFilter filter);
    void setMatching(std::int64_t matching);
    const SavedFilterList& saved() const { return saved_; }

    // The naming row: opened by "Save Current Filter…".
    bool naming() const { return naming_; }
    void startNaming();
    void setName(const QString& name);
    // Saves the filter under the typed name (nothing for a blank name).
    void saveCurrent();
    void applySaved(const SavedFilter& entry);
    void deleteSaved(const UUID& id);

    // What tests and the tour reach.
    QComboBox* fieldPicker(int row) const;
    QComboBox* conditionPicker(int row) const;
    QComboBox* choicePicker(int row) const;
    QLineEdit* valueBox(int row, int which = 0) const;
    QWidget* ruleRow(int row) const;
    StudioButton* addButton() const { return add_; }
    StudioButton* clearButton() const { return clear_; }
    StudioButton* saveButton() const { return save_; }
    QWidget* matchRow() const { return matchRow_; }
    QString countText() const;
    // The saved-filters menu as it opens now.
    QMenu* savedMenu();

    static constexpr int panelWidth = 640;

signals:
    void filterChanged(const talvix::PageFilter& filter);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row {
        QWidget* widget = nullptr;
        QComboBox* field = nullptr;
        QComboBox* condition = nullptr;
        QComboBox* choice = nullptr;
        QLineEdit* value = nullptr;
        QLineEdit* upper = nullptr;
    };
    void edited(bool reshaped);
    void rebuildRows();
    Row makeRow(const PageFilter::Rule& rule);
    void refresh();

    PageFilter filter_;
    std::vector<std::string> issueTypes_;
    std::vector<std::string> schemaTypes_;
    std::int64_t matching_ = 0;
    Preferences& preferences_;
    SavedFilterList saved_;
    bool naming_ = false;
    QString name_;

    StudioButton* menuButton_ = nullptr; // in the header
    QMenu* menu_ = nullptr;             // child object
    QWidget* matchRow_ = nullptr;       // child widget
    Segmented* match_ = nullptr;        // in matchRow_
    QVBoxLayout* rules_ = nullptr;      // owned by the rule list
    std::vector<Row> rows_;             // in the rule list
    StudioButton* add_ = nullptr;       // in the footer
    StudioButton* clear_ = nullptr;     // in the footer
    StyledText* count_ = nullptr;       // in the footer
    QWidget* namingRow_ = nullptr;      // child widget
    QLineEdit* nameField_ = nullptr;    // in namingRow_
    StudioButton* save_ = nullptr;      // in namingRow_
};

} // namespace talvix
