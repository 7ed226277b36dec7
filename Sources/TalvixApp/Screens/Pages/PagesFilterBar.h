#pragma once

#include <array>
#include <map>
#include <utility>
#include <vector>

#include <QWidget>

#include "TalvixCore/Screens/Pages/PagesViewState.h"

namespace talvix {

class FilterChip;
class Segmented;
class Spinner;

// The row at the top of the pages list: the tab switch, on the pages tab the four status-class
// chips with their counts and "Has issues", then a chip with a cancel mark for every other
// restriction in force (`PagesViewState::removableChips`: off the pages tab its classes and issues
// flag, on any tab the preset and the issue type), and a spinner while rows load. It only reports
// what the user chose; the screen changes its view and hands the bar the result.
class PagesFilterBar : public QWidget {
    Q_OBJECT
public:
    explicit PagesFilterBar(QWidget* parent = nullptr);

    void show(const PagesViewState& view, const std::map<int, std::int64_t>& counts, bool loading);

    Segmented* tabs() const { return tabs_; }
    FilterChip* classChip(int statusClass) const { return classes_[static_cast<std::size_t>(statusClass - 2)]; }
    FilterChip* issuesChip() const { return issues_; }
    FilterChip* presetChip() const { return preset_; }
    FilterChip* issueChip() const { return issue_; }
    // The removable chips on show, left to right, with what each stands for.
    std::vector<std::pair<FilterChip*, PagesFilterChip>> removableChips() const;
    Spinner* spinner() const { return spinner_; }

signals:
    void tabChosen(const QString& tab);
    void classToggled(int statusClass);
    void hasIssuesToggled();
    void chipRemoved(const talvix::PagesFilterChip& chip);

private:
    // The removable chips in the order they stand in the row.
    std::vector<FilterChip*> removableWidgets() const;

    Segmented* tabs_ = nullptr;               // child widget
    std::array<FilterChip*, 4> classes_{};    // child widgets
    FilterChip* issues_ = nullptr;            // child widget
    FilterChip* preset_ = nullptr;            // child widget
    FilterChip* issue_ = nullptr;             // child widget
    // A removable chip for each status class a view can hold (the hundreds digit of a status).
    std::array<FilterChip*, 10> heldClasses_{}; // child widgets
    FilterChip* heldIssues_ = nullptr;        // child widget
    // What each removable chip on show stands for.
    std::map<FilterChip*, PagesFilterChip> stands_;
    Spinner* spinner_ = nullptr;              // child widget
};

} // namespace talvix
