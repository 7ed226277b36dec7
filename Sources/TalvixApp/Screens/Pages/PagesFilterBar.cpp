/*
 * Draws the tabs and filter chips above the pages table and reports clicks on them as signals. It
 * keeps no filter state: a click changes nothing in the view state here, and `show` sets the
 * controls from the state it is given. After a change the owner therefore has to call `show` again
 * for the bar to reflect it.
 */
#include "TalvixApp/Screens/Pages/PagesFilterBar.h"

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
    // The first value of each segment is what `tabChosen` carries; the second is the text on it.
    tabs_ = new Segmented({{QStringLiteral("HTML"), QStringLiteral("Pages"), {}},
                           {QStringLiteral("files"), QStringLiteral("Images & files"), {}}},
                          QStringLiteral("HTML"), false, this);
    connect(tabs_, &Segmented::selectionChanged, this, [this](const QVariant& value) { emit tabChosen(value.toString()); });
    row->addWidget(tabs_, 0, Qt::AlignTop);
    // The chips take a second line where the bar is narrow, so that neither they nor the tabs are
    // cut.
    auto* chips = new QWidget(this);
    auto* flow = new FlowRow(chips, 8, 6);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Makes the chips' height depend on their width, so the row can grant them a second line when
    // they wrap.
    policy.setHeightForWidth(true);
    chips->setSizePolicy(policy);
    for (int statusClass = 2; statusClass <= 5; ++statusClass) {
        auto* chip = new FilterChip({}, chips);
        // `statusClass` is captured by value, so each chip keeps its own number after the loop has
        // moved on.
        connect(chip, &QAbstractButton::clicked, this, [this, statusClass] { emit classToggled(statusClass); });
        // Classes 2 to 5 occupy slots 0 to 3.
        classes_[static_cast<std::size_t>(statusClass - 2)] = chip;
        flow->addWidget(chip);
    }
    issues_ = new FilterChip(QStringLiteral("Has issues"), chips);
    connect(issues_, &QAbstractButton::clicked, this, &PagesFilterBar::hasIssuesToggled);
    flow->addWidget(issues_);
    // The preset and issue chips start without a label; `show` supplies it once there is something
    // to remove.
    preset_ = new FilterChip({}, chips);
    preset_->setToolTip(QStringLiteral("Remove this filter"));
    connect(preset_, &QAbstractButton::clicked, this, &PagesFilterBar::presetRemoved);
    flow->addWidget(preset_);
    issue_ = new FilterChip({}, chips);
    connect(issue_, &QAbstractButton::clicked, this, &PagesFilterBar::issueRemoved);
    flow->addWidget(issue_);
    row->addWidget(chips, 1);
    spinner_ = new Spinner(14, this);
    row->addWidget(spinner_, 0, Qt::AlignTop);
}

// Brings all controls in line with `view`. `counts` maps a status class to its number of pages,
// and `loading` shows the spinner.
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
    preset_->setVisible(view.showsPresetChip());
    // Without a label the chip keeps its former text, and whether it is visible is decided
    // separately above.
    if (view.presetLabel) preset_->setLabel(QString::fromStdString(*view.presetLabel), Icon::Name::cancel);
    preset_->setOn(true);
    issue_->setVisible(view.issue.has_value());
    if (view.issue) issue_->setLabel(QString::fromStdString(*view.issue), Icon::Name::cancel);
    // This chip appears only while an issue filter is set, so it is drawn as on.
    issue_->setOn(true);
    spinner_->setVisible(loading);
}

} // namespace talvix
