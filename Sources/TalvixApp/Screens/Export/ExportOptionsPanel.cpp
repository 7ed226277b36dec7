/*
 * Lays out the rows that `optionRows` derives from the choices and reports each control's change
 * through `chosen`, leaving the caller to store it and call `show` again. `show` either updates
 * the controls in place or replaces all the rows. A replaced row is deleted later, since its
 * control may have started the change. The branding editor is moved out before that and passes
 * through `kept_` to the next branding row, or is dropped there once its logo has been read.
 */
#include "TalvixApp/Screens/Export/ExportOptionsPanel.h"

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/BrandingEditor.h"
#include "TalvixApp/Screens/Common/Hairline.h"
#include "TalvixApp/Screens/Common/LogoWell.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/SwitchToggle.h"
#include "TalvixApp/Studio/DisabledLook.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/Segmented.h"

#include <QComboBox>

#include <algorithm>

namespace talvix {

namespace {

} // namespace

ExportOptionsPanel::ExportOptionsPanel(QWidget* parent) : QWidget(parent)
{
    column_ = Boxes::column(this, 0);
}

// Finds the control among those registered by `makeControl` and `makePicker`. Rows that set no
// field and the branding row register none, so asking for them gives null, as does asking before
// the first `show`.
QWidget* ExportOptionsPanel::control(ExportOptionField field) const
{
    for (const auto& [which, widget] : controls_)
        if (which == field) return widget;
    return nullptr;
}

void ExportOptionsPanel::show(const ExportChoices& choices, const ReportOptionSources& sources)
{
    auto rows = optionRows(choices, sources.competitors.size());
    // Sources are compared too: the same rows with another list of competitors need a new picker,
    // and other preferences (compared by address) need another branding editor.
    if (shown_ && rows == rows_ && sources == sources_) {
        // Same rows: only the controls follow the values (a segment chosen from outside).
        for (const auto& [field, widget] : controls_) {
            const auto value = qtText(choiceValue(choices, field));
            // Setting a switch to the value it already has emits no `toggled`, so when the caller
            // answers `chosen` with `show`, the exchange ends here.
            if (auto* segmented = qobject_cast<Segmented*>(widget)) segmented->setSelection(value);
            if (auto* toggle = qobject_cast<SwitchToggle*>(widget)) toggle->setChecked(value == u"true");
            // `findData` gives -1 for a crawl that is not in the list; the floor of 0 then selects
            // "None" instead of leaving the box blank.
            if (auto* picker = qobject_cast<QComboBox*>(widget)) picker->setCurrentIndex(std::max(0, picker->findData(value)));
        }
        return;
    }
    // A logo being read goes on into the rows laid next.
    if (branding_) {
        // The editor is a child of a row about to be deleted and would go with it, so it moves to
        // the panel first. `setParent` hides a widget as well, which is why `makeBranding` shows
        // it again.
        branding_->hide();
        branding_->setParent(this);
        kept_ = branding_;
    }
    // Later, not now: the control that made the change may still be inside its own signal.
    for (QWidget* widget : rowWidgets_) {
        column_->removeWidget(widget);
        widget->hide();
        widget->deleteLater();
    }
    // The old widgets live until the event loop deletes them, so both lists are emptied now;
    // otherwise `control` could return one that is on its way out.
    rowWidgets_.clear();
    controls_.clear();
    branding_ = nullptr;
    // Rows and sources are stored before any row is made, because `makePicker` and `makeBranding`
    // read `sources_` rather than a parameter.
    rows_ = std::move(rows);
    sources_ = sources;
    shown_ = true;
    for (const auto& row : rows_) {
        QWidget* widget = makeRow(row, choices);
        column_->addWidget(widget);
        rowWidgets_.push_back(widget);
    }
    // Runs after the rows are laid: if a branding row took the editor back, `kept_` is null and
    // nothing happens.
    dropKeptBranding();
}

bool ExportOptionsPanel::readingLogo() const
{
    return (branding_ && branding_->logoWell()->converting()) || (kept_ && kept_->logoWell()->converting());
}

void ExportOptionsPanel::dropKeptBranding()
{
    if (!kept_) return;
    LogoWell* well = kept_->logoWell();
    if (well->converting()) {
        // Waits for the reading to end and then runs this method again. `show` may come here
        // several times during one reading, and the unique connection keeps that to a single call.
        connect(well, &LogoWell::convertingChanged, this, &ExportOptionsPanel::dropKeptBranding,
                Qt::UniqueConnection);
        return;
    }
    // Later: its well may still be inside the signal that ended its reading.
    kept_->deleteLater();
    // Deletion is still pending, so the `QPointer` has not cleared itself; clearing it here keeps
    // `makeBranding` from taking up an editor that is about to go.
    kept_ = nullptr;
}

QWidget* ExportOptionsPanel::makeRow(const ExportOptionRow& row, const ExportChoices& choices)
{
    if (row.field == ExportOptionField::branding) return makeBranding(row);
    auto* holder = new QWidget(this);
    auto* stack = Boxes::column(holder, 0);
    QHBoxLayout* line = nullptr;
    auto* body = Boxes::rowWidget(holder, 16, &line);
    line->setContentsMargins(0, 9, 0, 9);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new StyledText(13, Studio::ink, body);
    title->setWeight(QFont::Medium);
    title->setText(qtText(row.title));
    texts->addWidget(title);
    if (row.help) {
        auto* help = new StyledText(11.5, Studio::ink3, body);
        help->setWrapping(true);
        help->setText(qtText(*row.help));
        texts->addWidget(help);
    }
    line->addLayout(texts, 1);
    if (QWidget* control = makeControl(row, choices, body)) line->addWidget(control, 0, Qt::AlignVCenter);
    stack->addWidget(body);
    stack->addWidget(new Hairline(Qt::Horizontal, 1, holder));
    return holder;
}

QWidget* ExportOptionsPanel::makeControl(const ExportOptionRow& row, const ExportChoices& choices, QWidget* parent)
{
    if (row.field == ExportOptionField::none) return nullptr;
    if (row.field == ExportOptionField::compareWith) return makePicker(row, choices, parent);
    // Copied for the lambdas below: `row` refers into `rows_`, which the next `show` replaces.
    const ExportOptionField field = row.field;
    const QString value = qtText(choiceValue(choices, field));
    QWidget* control = nullptr;
    if (row.isSwitch) {
        auto* toggle = new SwitchToggle(parent);
        toggle->setCheckable(true);
        // Set before `toggled` is connected, so laying a row does not report a choice nobody made.
        toggle->setChecked(value == u"true");
        toggle->setAccessibleName(qtText(row.title));
        connect(toggle, &QAbstractButton::toggled, this,
                [this, field](bool on) { emit chosen(field, on ? QStringLiteral("true") : QStringLiteral("false")); });
        control = toggle;
    } else {
        std::vector<Segmented::Option> options;
        for (const auto& choice : choiceList(field))
            options.push_back({qtText(choice.value), qtText(choice.title), std::nullopt});
        auto* segmented = new Segmented(std::move(options), value, true, parent);
        segmented->setAccessibleName(qtText(row.title));
        connect(segmented, &Segmented::selectionChanged, this,
                [this, field](const QVariant& chosenValue) { emit chosen(field, chosenValue.toString()); });
        control = segmented;
    }
    setEnabledLook(*control, row.enabled);
    controls_.emplace_back(field, control);
    return control;
}

QWidget* ExportOptionsPanel::makePicker(const ExportOptionRow& row, const ExportChoices& choices, QWidget* parent)
{
    auto* picker = new QComboBox(parent);
    picker->setAccessibleName(qtText(row.title));
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    picker->addItem(QStringLiteral("None"), QString());
    for (const auto& competitor : sources_.competitors)
        picker->addItem(qtText(competitor.title), qtText(competitor.value));
    picker->setCurrentIndex(std::max(0, picker->findData(qtText(choices.compareWith))));
    picker->setEnabled(row.enabled);
    // `activated` fires for the user's picks and not for `setCurrentIndex`, so `show` can move the
    // selection without sending `chosen` back.
    connect(picker, &QComboBox::activated, this, [this, picker](int index) {
        emit chosen(ExportOptionField::compareWith, picker->itemData(index).toString());
    });
    controls_.emplace_back(ExportOptionField::compareWith, picker);
    return picker;
}

QWidget* ExportOptionsPanel::makeBranding(const ExportOptionRow& row)
{
    auto* holder = new QWidget(this);
    auto* stack = Boxes::column(holder, 0);
    auto* block = new QWidget(holder);
    auto* column = Boxes::column(block, 6, {0, 10, 0, 10});
    // An editor works on the preferences it was made with, so it is taken back only when they are
    // the same object; otherwise a new one is made and the old one is left to `dropKeptBranding`.
    if (kept_ && sources_.preferences == &kept_->preferences()) {
        branding_ = kept_;
        kept_ = nullptr;
        branding_->setParent(block);
        branding_->show();
    } else if (sources_.preferences) {
        branding_ = new BrandingEditor(*sources_.preferences, true, block);
        // Connected once, when the editor is made. The connection goes with the editor from row to
        // row, so `logoRead` is emitted even when the reading ends while it waits hidden.
        connect(branding_->logoWell(), &LogoWell::convertingChanged, this, [this](bool converting) {
            if (!converting) emit logoRead();
        });
    }
    if (branding_) column->addWidget(branding_);
    auto* caption = new StyledText(11, Studio::ink3, block);
    caption->setText(qtText(row.help.value_or(std::string())));
    column->addWidget(caption);
    stack->addWidget(block);
    stack->addWidget(new Hairline(Qt::Horizontal, 1, holder));
    return holder;
}

} // namespace talvix
