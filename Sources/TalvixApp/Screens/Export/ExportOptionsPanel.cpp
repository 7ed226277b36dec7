#include "TalvixApp/Screens/Export/ExportOptionsPanel.h"

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Hairline.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/SwitchToggle.h"
#include "TalvixApp/Studio/DisabledLook.h"
#include "TalvixApp/Studio/Segmented.h"

namespace talvix {

namespace {

QString qt(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

ExportOptionsPanel::ExportOptionsPanel(QWidget* parent) : QWidget(parent)
{
    column_ = Boxes::column(this, 0);
}

QWidget* ExportOptionsPanel::control(ExportOptionField field) const
{
    for (const auto& [which, widget] : controls_)
        if (which == field) return widget;
    return nullptr;
}

void ExportOptionsPanel::show(const ExportChoices& choices)
{
    auto rows = optionRows(choices);
    if (shown_ && rows == rows_) {
        // Same rows: only the controls follow the values (a segment chosen from outside).
        for (const auto& [field, widget] : controls_) {
            const auto value = qt(choiceValue(choices, field));
            if (auto* segmented = qobject_cast<Segmented*>(widget)) segmented->setSelection(value);
            if (auto* toggle = qobject_cast<SwitchToggle*>(widget)) toggle->setChecked(value == u"true");
        }
        return;
    }
    // Later, not now: the control that made the change may still be inside its own signal.
    for (QWidget* widget : rowWidgets_) {
        column_->removeWidget(widget);
        widget->hide();
        widget->deleteLater();
    }
    rowWidgets_.clear();
    controls_.clear();
    rows_ = std::move(rows);
    shown_ = true;
    for (const auto& row : rows_) {
        QWidget* widget = makeRow(row, choices);
        column_->addWidget(widget);
        rowWidgets_.push_back(widget);
    }
}

QWidget* ExportOptionsPanel::makeRow(const ExportOptionRow& row, const ExportChoices& choices)
{
    auto* holder = new QWidget(this);
    auto* stack = Boxes::column(holder, 0);
    QHBoxLayout* line = nullptr;
    auto* body = Boxes::rowWidget(holder, 16, &line);
    line->setContentsMargins(0, 9, 0, 9);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new StyledText(13, Studio::ink, body);
    title->setWeight(QFont::Medium);
    title->setText(qt(row.title));
    texts->addWidget(title);
    if (row.help) {
        auto* help = new StyledText(11.5, Studio::ink3, body);
        help->setWrapping(true);
        help->setText(qt(*row.help));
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
    const ExportOptionField field = row.field;
    const QString value = qt(choiceValue(choices, field));
    QWidget* control = nullptr;
    if (row.isSwitch) {
        auto* toggle = new SwitchToggle(parent);
        toggle->setCheckable(true);
        toggle->setChecked(value == u"true");
        toggle->setAccessibleName(qt(row.title));
        connect(toggle, &QAbstractButton::toggled, this,
                [this, field](bool on) { emit chosen(field, on ? QStringLiteral("true") : QStringLiteral("false")); });
        control = toggle;
    } else {
        std::vector<Segmented::Option> options;
        for (const auto& choice : choiceList(field)) options.push_back({qt(choice.value), qt(choice.title), std::nullopt});
        auto* segmented = new Segmented(std::move(options), value, true, parent);
        segmented->setAccessibleName(qt(row.title));
        connect(segmented, &Segmented::selectionChanged, this,
                [this, field](const QVariant& chosenValue) { emit chosen(field, chosenValue.toString()); });
        control = segmented;
    }
    setEnabledLook(*control, row.enabled);
    controls_.emplace_back(field, control);
    return control;
}

} // namespace talvix
