#include "TalvixApp/Screens/Pages/PagesFilterBar.h"

#include <algorithm>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/FilterChip.h"
#include "TalvixApp/Screens/Common/Spinner.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Studio/FlowRow.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixCore/Screens/Pages/PageCells.h"

namespace talvix {

PagesFilterBar::PagesFilterBar(QWidget* parent) : QWidget(parent)
{
    auto* row = Boxes::row(this, 8, {14, 12, 14, 12});
    tabs_ = new Segmented({{QStringLiteral("HTML"), QStringLiteral("Pages"), {}},
                           {QStringLiteral("files"), QStringLiteral("Images & files"), {}}},
                          QStringLiteral("HTML"), false, this);
    connect(tabs_, &Segmented::selectionChanged, this, [this](const QVariant& value) { emit tabChosen(value.toString()); });
    row->addWidget(tabs_);
    // The chips wrap onto another line in a narrow window instead of being cut: a chip cut
    // would hide the filter it shows and the mark that clears it.
    auto* chipArea = new QWidget(this);
    auto* chips = new FlowRow(chipArea, 8, 8);
    row->addWidget(chipArea, 1, Qt::AlignVCenter);
    for (int statusClass = 2; statusClass <= 5; ++statusClass) {
        auto* chip = new FilterChip({}, chipArea);
        connect(chip, &QAbstractButton::clicked, this, [this, statusClass] { emit classToggled(statusClass); });
        classes_[static_cast<std::size_t>(statusClass - 2)] = chip;
        chips->addWidget(chip);
    }
    issues_ = new FilterChip(QStringLiteral("Has issues"), chipArea);
    connect(issues_, &QAbstractButton::clicked, this, &PagesFilterBar::hasIssuesToggled);
    chips->addWidget(issues_);
    const auto removable = [this, chips, chipArea] {
        auto* chip = new FilterChip({}, chipArea);
        connect(chip, &QAbstractButton::clicked, this, [this, chip] {
            // A copy: the press changes the view, and the bar shown again forgets what it stood for.
            if (const auto found = stands_.find(chip); found != stands_.end()) {
                const PagesFilterChip pressed = found->second;
                emit chipRemoved(pressed);
            }
        });
        chips->addWidget(chip);
        chip->hide();
        return chip;
    };
    for (auto& chip : heldClasses_)
        chip = removable();
    heldIssues_ = removable();
    preset_ = removable();
    issue_ = removable();
    spinner_ = new Spinner(14, this);
    row->addWidget(spinner_);
}

void PagesFilterBar::show(const PagesViewState& view, const std::map<int, std::int64_t>& counts, bool loading)
{
    // A preset that names no tab selects no segment.
    tabs_->setSelection(view.tab.empty() ? QVariant() : QVariant(QString::fromStdString(view.tab)));
    const bool pages = view.showsClassChips();
    for (int statusClass = 2; statusClass <= 5; ++statusClass) {
        FilterChip* chip = classChip(statusClass);
        const auto found = counts.find(statusClass);
        chip->setParts({TextRun{QString::number(statusClass) + QStringLiteral("xx"),
                                toneColor(PageCells::statusTone(statusClass * 100))},
                        TextRun{groupedCount(found == counts.end() ? 0 : found->second), {}, QFont::Medium, true}});
        chip->setOn(view.classes.contains(statusClass));
        chip->setVisible(pages);
    }
    issues_->setOn(view.hasIssues);
    issues_->setVisible(pages);

    stands_.clear();
    for (const auto& chip : view.removableChips()) {
        FilterChip* widget = nullptr;
        switch (chip.kind) {
        case PagesFilterChip::Kind::statusClass:
            widget = heldClasses_.at(static_cast<std::size_t>(std::clamp(chip.statusClass, 0, 9)));
            break;
        case PagesFilterChip::Kind::hasIssues: widget = heldIssues_; break;
        case PagesFilterChip::Kind::preset: widget = preset_; break;
        case PagesFilterChip::Kind::issue: widget = issue_; break;
        }
        widget->setLabel(QString::fromStdString(chip.label), Icon::Name::cancel);
        widget->setOn(true);
        // The issue type is the whole of its chip's label; the others say what a press does.
        widget->setToolTip(chip.kind == PagesFilterChip::Kind::issue ? QString()
                                                                      : QStringLiteral("Remove this filter"));
        stands_.emplace(widget, chip);
    }
    for (FilterChip* widget : removableWidgets())
        widget->setVisible(stands_.contains(widget));
    spinner_->setVisible(loading);
}

std::vector<FilterChip*> PagesFilterBar::removableWidgets() const
{
    std::vector<FilterChip*> widgets(heldClasses_.begin(), heldClasses_.end());
    widgets.insert(widgets.end(), {heldIssues_, preset_, issue_});
    return widgets;
}

std::vector<std::pair<FilterChip*, PagesFilterChip>> PagesFilterBar::removableChips() const
{
    std::vector<std::pair<FilterChip*, PagesFilterChip>> shown;
    for (FilterChip* widget : removableWidgets())
        if (const auto found = stands_.find(widget); found != stands_.end()) shown.emplace_back(widget, found->second);
    return shown;
}

} // namespace talvix
