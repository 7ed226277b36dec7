/*
 * Shows the rule filter as a row of pills and keeps the working copy of it in `filter_`. Controls
 * change `filter_` in place and then call `edited`, which updates the widgets and emits
 * `filterChanged`; a filter coming from outside enters through `setFilter`, which emits nothing.
 * `rebuild` makes the pills anew when the set of rules changes, while `refresh` only updates what
 * depends on the filter's state: label, match switch, count and tint. The saved filters are a
 * separate list, written to the preferences whenever it changes.
 */
#include "TalvixApp/Screens/Pages/FilterStrip.h"

#include <algorithm>

#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/SavedFilterStore.h"
#include "TalvixApp/Screens/Common/SavedFiltersMenu.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Pages/FilterPill.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FlowRow.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Pages/FilterEdits.h"

namespace talvix {

namespace {

// The strip's label: the filter icon and "Filters", in the accent while a rule is complete.
class StripLabel : public QWidget {
public:
    explicit StripLabel(QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(26);
        auto* row = Boxes::row(this, 5);
        icon_ = new IconView(Icon::Name::filter, 13, this);
        text_ = new StyledText(12, Studio::ink2, this);
        text_->setWeight(QFont::DemiBold);
        text_->setText(QStringLiteral("Filters"));
        row->addWidget(icon_, 0, Qt::AlignVCenter);
        row->addWidget(text_, 0, Qt::AlignVCenter);
    }
    // Called from `FilterStrip::refresh` with the same flag that tints the strip's background, so
    // label and background change together.
    void setActive(bool active)
    {
        icon_->setColor(active ? Studio::red.accent : Studio::ink3);
        text_->setColor(active ? Studio::ink : Studio::ink2);
    }

private:
    IconView* icon_ = nullptr;
    StyledText* text_ = nullptr;
};

// The count capsule: accent ink on the pale accent.
class CountCapsule : public StyledText {
public:
    explicit CountCapsule(QWidget* parent) : StyledText(11.5, Studio::red.ink, parent)
    {
        setMono(true);
        setWeight(QFont::Medium);
        setContentsMargins(8, 0, 8, 0);
        setFixedHeight(22);
    }
    // The count is a number with its unit: the rules beside it give way, never the count.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // The inner block ends this painter before the base class paints the text, since a
            // widget accepts only one active painter at a time. The order also puts the capsule
            // beneath the text.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(Studio::capsule(QRectF(rect())), Studio::red.soft.resolve(Theme::appearanceOf(this)));
        }
        StyledText::paintEvent(event);
    }
};

// The add button: a neutral capsule with a dashed outline.
class AddButton : public StudioButton {
public:
    explicit AddButton(QWidget* parent) : StudioButton(QStringLiteral("Add filter"), Kind::quiet, true, parent)
    {
        setIcon(Icon::Name::plus, 12);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            const Appearance look = Theme::appearanceOf(this);
            painter.fillPath(Studio::capsule(QRectF(rect())), Studio::track.resolve(look));
            QPen pen(Studio::line2.resolve(look), 1);
            // Dash lengths are in units of the pen width, so with a width of 1 this gives dashes
            // of 3 pixels and gaps of 2.
            pen.setDashPattern({3, 2});
            painter.setPen(pen);
            // A stroke is centred on its path. Moving the path in by half the pen's width keeps
            // the 1-pixel outline within the widget's rectangle instead of having its outer half
            // clipped.
            painter.drawPath(Studio::capsule(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)));
        }
        StudioButton::paintEvent(event);
    }
};

} // namespace

// Builds the fixed controls once; only the pills are replaced later. `rebuild` and `refresh` come
// last because they use `add_`, `match_`, `result_` and `count_`, which must exist by then.
FilterStrip::FilterStrip(Preferences& preferences, QWidget* parent)
    : QWidget(parent), preferences_(preferences), saved_(loadSavedFilters(preferences))
{
    auto* row = Boxes::row(this, 8, {14, 8, 14, 8});
    // Everything in the row is aligned to the top, so the label and buttons stay beside the first
    // line of pills when these wrap onto more lines.
    row->setAlignment(Qt::AlignTop);
    label_ = new StripLabel(this);
    row->addWidget(label_, 0, Qt::AlignTop);
    match_ = new Segmented({{true, QStringLiteral("All"), {}}, {false, QStringLiteral("Any"), {}}}, true, true, this);
    match_->setToolTip(QStringLiteral("Match all rules or any rule"));
    connect(match_, &Segmented::selectionChanged, this, [this](const QVariant& value) {
        filter_.matchAll = value.toBool();
        // Switching between all and any leaves the set of rules as it is, so the pills are kept.
        edited(false);
    });
    row->addWidget(match_, 0, Qt::AlignTop);
    area_ = new QWidget(this);
    flow_ = new FlowRow(area_, 6, 6);
    // The stretch of 1 gives the pills the width that the other controls leave over.
    row->addWidget(area_, 1, Qt::AlignTop);
    // The button lives in the same flow as the pills, so it follows the last one onto a new line.
    add_ = new AddButton(area_);
    connect(add_, &QAbstractButton::clicked, this, [this] {
        FilterEdits::addRule(filter_);
        edited(true);
    });

    result_ = new QWidget(this);
    result_->setFixedHeight(26);
    auto* resultRow = Boxes::row(result_, 8);
    count_ = new CountCapsule(result_);
    auto* clear = new StudioButton(QStringLiteral("Clear"), StudioButton::Kind::quiet, true, result_);
    connect(clear, &QAbstractButton::clicked, this, [this] {
        FilterEdits::clearRules(filter_);
        edited(true);
    });
    clear_ = clear;
    resultRow->addWidget(count_, 0, Qt::AlignVCenter);
    resultRow->addWidget(clear, 0, Qt::AlignVCenter);
    row->addWidget(result_, 0, Qt::AlignTop);

    menuButton_ = new StudioButton(QStringLiteral("Saved"), StudioButton::Kind::quiet, true, this);
    menuButton_->setIcon(Icon::Name::folder, 13);
    menu_ = new QMenu(this);
    // The menu is filled again at each opening through `savedMenu`, so it reflects the saved list
    // and the filter of that moment.
    connect(menuButton_, &QAbstractButton::clicked, this,
            [this] { savedMenu()->popup(menuButton_->mapToGlobal(QPoint(0, menuButton_->height()))); });
    row->addWidget(menuButton_, 0, Qt::AlignTop);

    popover_ = new QFrame(this, Qt::Popup);
    popover_->setFrameShape(QFrame::StyledPanel);
    auto* naming = Boxes::row(popover_, 8, {12, 12, 12, 12});
    nameField_ = new QLineEdit(popover_);
    nameField_->setPlaceholderText(QStringLiteral("Name this filter"));
    nameField_->setFixedWidth(200);
    save_ = new StudioButton(QStringLiteral("Save"), StudioButton::Kind::primary, true, popover_);
    naming->addWidget(nameField_);
    naming->addWidget(save_);
    // `textEdited` fires for the user's typing only, not for changes made by code, which is why
    // `startNaming` sets the button's state itself. A name of blanks alone trims to nothing and
    // keeps the button disabled.
    connect(nameField_, &QLineEdit::textEdited, this,
            [this] { save_->setEnabled(!SavedFilters::trimmedName(nameField_->text().toStdString()).empty()); });
    connect(nameField_, &QLineEdit::returnPressed, this, &FilterStrip::saveCurrent);
    connect(save_, &QAbstractButton::clicked, this, &FilterStrip::saveCurrent);

    rebuild();
    refresh();
}

void FilterStrip::setFilter(PageFilter filter)
{
    // When the screen hands back the filter it has just received from `filterChanged`, the two are
    // equal and nothing happens. Without this check each edit would replace the pills, and with
    // them the value box being typed in.
    if (filter == filter_) return;
    filter_ = std::move(filter);
    rebuild();
    refresh();
}

// Replaces the lists the pills offer. Unchanged lists return early, again to spare the pills; the
// filter itself is not touched, so no signal is sent.
void FilterStrip::setChoices(std::vector<std::string> issueTypes, std::vector<std::string> schemaTypes,
                             std::vector<CustomRule> customRules)
{
    if (issueTypes == issueTypes_ && schemaTypes == schemaTypes_ && customRules == customRules_) return;
    issueTypes_ = std::move(issueTypes);
    schemaTypes_ = std::move(schemaTypes);
    customRules_ = std::move(customRules);
    rebuild();
}

bool FilterStrip::yesOrNo(const std::string& name) const
{
    const auto found = std::find_if(customRules_.begin(), customRules_.end(),
                                    [&](const CustomRule& rule) { return rule.name == name; });
    // A name that is not among the custom rules counts as not answering yes or no.
    return found != customRules_.end() && FilterEdits::answersYesOrNo(*found);
}

void FilterStrip::setMatching(std::int64_t matching)
{
    matching_ = matching;
    refresh();
}

// The common end of an edit, called after `filter_` has changed. Pass true when rules were added,
// removed or replaced, so that the pills are made anew; pass false when only a value or the match
// mode changed, so that the existing pills, and the keyboard focus in them, survive. The signal
// goes out last, when the widgets already agree with the filter.
void FilterStrip::edited(bool reshaped)
{
    if (reshaped)
        rebuild();
    else
        for (auto* pill : pills_)
            pill->refresh();
    refresh();
    emit filterChanged(filter_);
}

void FilterStrip::rebuild()
{
    // Deleting a layout item leaves its widget alive, so `add_` can be put back into the flow
    // below.
    while (QLayoutItem* item = flow_->takeAt(0))
        delete item;
    for (auto* pill : pills_)
        pill->deleteLater();
    pills_.clear();
    for (const auto& rule : filter_.rules) {
        auto* pill = new FilterPill(*this, rule, area_);
        flow_->addWidget(pill);
        pills_.push_back(pill);
    }
    flow_->addWidget(add_);
    add_->setTitle(QString::fromStdString(FilterEdits::addTitle(filter_)));
    area_->updateGeometry();
}

void FilterStrip::refresh()
{
    // True while the filter has at least one active rule; it governs the label, the result group
    // and the background alike.
    const bool active = tinted();
    // `label_` is declared as a plain QWidget because `StripLabel` is known only in this file. The
    // constructor assigns nothing else to it, so the cast holds.
    static_cast<StripLabel*>(label_)->setActive(active);
    match_->setVisible(FilterEdits::showsMatchMode(filter_));
    match_->setSelection(filter_.matchAll);
    result_->setVisible(active);
    count_->setText(QString::fromStdString(FilterEdits::stripCount(matching_, groupingLocale())));
    // Repaints the background, which `paintEvent` draws only while a rule is active.
    update();
}

QWidget* FilterStrip::matchSwitch() const
{
    return match_;
}

QString FilterStrip::countText() const
{
    return count_->text();
}

QWidget* FilterStrip::clearButton() const
{
    return clear_;
}

// Refills the one menu and returns it. The three callbacks apply an entry, start naming the
// current filter, and remove an entry by its id.
QMenu* FilterStrip::savedMenu()
{
    fillSavedFiltersMenu(*menu_, saved_, tinted(),
                         {[this](const SavedFilter& entry) {
                              filter_ = entry.filter;
                              // A saved filter can bring entirely different rules, so the pills
                              // are made anew.
                              edited(true);
                          },
                          [this] { startNaming(); },
                          [this](const UUID& id) {
                              // Only the saved list changes; the filter in use stays, even if it
                              // came from this entry.
                              saved_ = SavedFilters::removing(saved_, id);
                              storeSavedFilters(preferences_, saved_);
                          }});
    return menu_;
}

void FilterStrip::startNaming()
{
    nameField_->clear();
    save_->setEnabled(false);
    naming_ = true;
    // The size must be settled before the position is worked out, as that uses the popover's
    // width.
    popover_->adjustSize();
    // Lines up the right edges: with a button 80 wide and a popover 300 wide, the popover starts
    // 220 to the left of the button, 4 pixels below it.
    const QPoint below = menuButton_->mapToGlobal(QPoint(menuButton_->width() - popover_->width(), menuButton_->height() + 4));
    popover_->move(below);
    popover_->show();
    nameField_->setFocus();
}

void FilterStrip::saveCurrent()
{
    auto next = SavedFilters::adding(saved_, nameField_->text().toStdString(), filter_);
    // Return in the name field arrives here even while the button is disabled. If no new list
    // results, nothing is stored and the popover stays open.
    if (!next) return;
    saved_ = std::move(*next);
    storeSavedFilters(preferences_, saved_);
    naming_ = false;
    popover_->hide();
}

void FilterStrip::paintEvent(QPaintEvent*)
{
    if (!tinted()) return;
    QPainter painter(this);
    painter.fillRect(rect(), Studio::red.soft.opacity(0.35).resolve(Theme::appearanceOf(this)));
}

} // namespace talvix
