#pragma once

#include <array>
#include <map>

#include <QWidget>

#include "TalvixCore/Screens/Pages/PagesViewState.h"

namespace talvix {

class FilterChip;
class Segmented;
class Spinner;

// The row at the top of the pages list: the tab switch, on the pages tab the four status-class
// chips with their counts, "Has issues" and the chip of an applied preset, on either tab the chip
// of an issue restriction, and a spinner while rows load. It only reports what the user chose;
// the screen changes its view and hands the bar the result.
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
    Spinner* spinner() const { return spinner_; }

signals:
    void tabChosen(const QString& tab);
    void classToggled(int statusClass);
    void hasIssuesToggled();
    void presetRemoved();
    void issueRemoved();

private:
    Segmented* tabs_ = nullptr;               // child widget
    std::array<FilterChip*, 4> classes_{};    // child widgets
    FilterChip* issues_ = nullptr;            // child widget
    FilterChip* preset_ = nullptr;            // child widget
    FilterChip* issue_ = nullptr;             // child widget
    Spinner* spinner_ = nullptr;              // child widget
};

} // namespace talvix
