/*
 * Edits a page filter as a list of rule rows, each built from the rule it stands for. Controls
 * change `filter_` through `FilterEdits`, finding their rule by id, and then call `edited()`,
 * which rebuilds the rows if their shape may have changed, refreshes the rest and emits
 * `filterChanged`. A filter set from outside takes the same path without the signal. `rows_` and
 * `filter_.rules` run in parallel, so code that adds, removes or replaces rules must call
 * `rebuildRows()` before `refresh()`. Saved filters are kept in `saved_` and written to the
 * preferences after each save or deletion.
 */
#include "TalvixApp/Screens/Pages/FilterBuilder.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStandardItemModel>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/SavedFilterStore.h"
#include "TalvixApp/Screens/Common/SavedFiltersMenu.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Pages/FilterEdits.h"

namespace talvix {

namespace {

using Field = PageFilter::Field;
using Op = PageFilter::Op;

// The field picker: a section per group, headed by the group's name, with its fields.
void fillFields(QComboBox& picker, Field current)
{
    // Group headings take up rows as well, so a picker index is not a field's number: the first
    // field of the first group stands at index 1.
    auto* items = new QStandardItemModel(&picker);
    int selected = -1;
    for (const auto& section : FilterEdits::fieldSections()) {
        auto* heading = new QStandardItem(qtText(section.title));
        // Without flags a heading can be neither selected nor activated. It also carries no field
        // data, which the slot in `makeRow()` checks for.
        heading->setFlags(Qt::NoItemFlags);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        items->appendRow(heading);
        for (const Field field : section.fields) {
            auto* item = new QStandardItem(qtText(PageFilter::title(field)));
            // `QStandardItem::setData` stores under `Qt::UserRole + 1` by default, not the
            // `Qt::UserRole` that QComboBox reads by default. The reader in `makeRow()` has to
            // name that role.
            item->setData(static_cast<int>(field));
            // Taken before the item is appended, when the row count is the index the item is about
            // to get.
            if (field == current) selected = items->rowCount();
            items->appendRow(item);
        }
    }
    picker.setModel(items);
    // A custom rule has no item of its own: the picker then shows none.
    picker.setCurrentIndex(selected);
}

// A small square button with the cancel icon.
class RemoveButton : public QAbstractButton {
public:
    explicit RemoveButton(QWidget* parent) : QAbstractButton(parent)
    {
        setFixedSize(22, 22);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("Remove rule"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Centred: (22 - 13) / 2 leaves 4.5 on every side.
        Icon::paint(painter, Icon::Name::cancel, QRectF(4.5, 4.5, 13, 13),
                    Studio::ink3.resolve(Theme::appearanceOf(this)));
    }
};

} // namespace

FilterBuilder::FilterBuilder(PageFilter filter, std::vector<std::string> issueTypes,
                             std::vector<std::string> schemaTypes, std::int64_t matching, Preferences& preferences,
                             QWidget* parent)
    : QWidget(parent), filter_(std::move(filter)), issueTypes_(std::move(issueTypes)),
      schemaTypes_(std::move(schemaTypes)), matching_(matching), preferences_(preferences),
      saved_(loadSavedFilters(preferences))
{
    setFixedWidth(panelWidth);
    auto* column = Boxes::column(this, 12, {16, 16, 16, 16});

    auto* header = new QWidget(this);
    auto* headerRow = Boxes::row(header, 8);
    auto* title = new StyledText(14, Studio::ink, header);
    title->setWeight(QFont::DemiBold);
    title->setText(QStringLiteral("Filter pages"));
    headerRow->addWidget(title);
    headerRow->addStretch(1);
    menuButton_ = new StudioButton(QStringLiteral("Saved filters"), StudioButton::Kind::quiet, true, header);
    menuButton_->setIcon(Icon::Name::folder, 13);
    menu_ = new QMenu(this);
    // The menu is filled on each click, just before it pops up under the button, so it shows the
    // saved filters as they are now.
    connect(menuButton_, &QAbstractButton::clicked, this,
            [this] { savedMenu()->popup(menuButton_->mapToGlobal(QPoint(0, menuButton_->height()))); });
    headerRow->addWidget(menuButton_);
    column->addWidget(header);

    matchRow_ = new QWidget(this);
    auto* matchLine = Boxes::row(matchRow_, 8);
    auto* matchText = new StyledText(12, Studio::ink2, matchRow_);
    matchText->setText(QStringLiteral("Show pages matching"));
    match_ = new Segmented({{true, QStringLiteral("all rules"), {}}, {false, QStringLiteral("any rule"), {}}},
                           filter_.matchAll, true, matchRow_);
    // Switching between all and any leaves the rules alone, so the rows are kept.
    connect(match_, &Segmented::selectionChanged, this, [this](const QVariant& value) {
        filter_.matchAll = value.toBool();
        edited(false);
    });
    matchLine->addWidget(matchText);
    matchLine->addWidget(match_);
    matchLine->addStretch(1);
    column->addWidget(matchRow_);

    auto* list = new QWidget(this);
    rules_ = Boxes::column(list, 8);
    column->addWidget(list);

    auto* footer = new QWidget(this);
    auto* footerRow = Boxes::row(footer, 8);
    add_ = new StudioButton(QStringLiteral("Add rule"), StudioButton::Kind::normal, true, footer);
    add_->setIcon(Icon::Name::plus, 13);
    connect(add_, &QAbstractButton::clicked, this, [this] {
        FilterEdits::addRule(filter_);
        edited(true);
    });
    clear_ = new StudioButton(QStringLiteral("Clear all"), StudioButton::Kind::quiet, true, footer);
    connect(clear_, &QAbstractButton::clicked, this, [this] {
        FilterEdits::clearRules(filter_);
        edited(true);
    });
    count_ = new StyledText(11.5, Studio::ink3, footer);
    count_->setMono(true);
    footerRow->addWidget(add_);
    footerRow->addWidget(clear_);
    footerRow->addStretch(1);
    footerRow->addWidget(count_);
    column->addWidget(footer);

    namingRow_ = new QWidget(this);
    auto* namingLine = Boxes::row(namingRow_, 8);
    nameField_ = new QLineEdit(namingRow_);
    nameField_->setPlaceholderText(QStringLiteral("Name this filter"));
    // `textEdited` fires for the user's typing only, so the `setText` calls in `setName()` and
    // `startNaming()` don't come back through here.
    connect(nameField_, &QLineEdit::textEdited, this, [this](const QString& typed) { setName(typed); });
    connect(nameField_, &QLineEdit::returnPressed, this, &FilterBuilder::saveCurrent);
    save_ = new StudioButton(QStringLiteral("Save"), StudioButton::Kind::primary, true, namingRow_);
    connect(save_, &QAbstractButton::clicked, this, &FilterBuilder::saveCurrent);
    auto* cancel = new StudioButton(QStringLiteral("Cancel"), StudioButton::Kind::normal, true, namingRow_);
    // Only hides the row. The typed name stays in `name_` until `startNaming()` clears it.
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        naming_ = false;
        refresh();
    });
    namingLine->addWidget(nameField_, 1);
    namingLine->addWidget(save_);
    namingLine->addWidget(cancel);
    column->addWidget(namingRow_);
    column->addStretch(1);

    // Rows first: `refresh()` sets the opacity of the rows it finds in `rows_`.
    rebuildRows();
    refresh();
}

void FilterBuilder::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The builder never opens on an empty list.
    if (filter_.rules.empty()) {
        // Done on showing rather than in the constructor, where `filterChanged` could not have a
        // listener yet. The owner thus learns of the filter the builder opens with.
        FilterEdits::openBuilder(filter_);
        edited(true);
    }
}

void FilterBuilder::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = Theme::appearanceOf(this);
    // Half a point inside the edge, so the 1-wide outline, centred on its path, stays within the
    // widget: at a width of 640 the path runs from 0.5 to 639.5.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(Studio::line.resolve(look), 1));
    painter.setBrush(Studio::redSurface.panel.resolve(look));
    painter.drawPath(Studio::continuousRect(shape, 16));
}

void FilterBuilder::setFilter(PageFilter filter)
{
    // An owner that answers `filterChanged` by handing the same filter back ends here. Without
    // this check every typed character would rebuild the rows and take the focus from the box
    // being typed in. Nothing is emitted for a filter set from outside.
    if (filter == filter_) return;
    filter_ = std::move(filter);
    rebuildRows();
    refresh();
}

void FilterBuilder::setMatching(std::int64_t matching)
{
    // Only the count depends on this number, so the rows and whatever is being typed in them stay
    // as they are.
    matching_ = matching;
    refresh();
}

// Pass true when a rule is added, removed or replaced, or when its field or operator changes,
// since those decide which controls a row has. Pass false for a new value or match mode, so that
// the edited control survives with its focus and cursor. The signal goes last: a listener may call
// `setFilter()` or `setMatching()` right away and then meets a builder that is already up to date.
void FilterBuilder::edited(bool reshaped)
{
    if (reshaped) rebuildRows();
    refresh();
    emit filterChanged(filter_);
}

// Builds the controls for one rule without placing them; `rebuildRows()` adds the widget to the
// list, which gives it its parent. Controls the rule has no use for stay null in the returned
// `Row`.
FilterBuilder::Row FilterBuilder::makeRow(const PageFilter::Rule& rule)
{
    Row row;
    row.widget = new QWidget;
    auto* line = Boxes::row(row.widget, 8);
    // The slots keep the id, not the reference or a position: rules can move or vanish from the
    // vector while the row exists.
    const UUID id = rule.id;

    row.field = new QComboBox(row.widget);
    row.field->setAccessibleName(QStringLiteral("Field"));
    row.field->setFixedWidth(190);
    fillFields(*row.field, rule.field);
    // `activated` reports the user's choices only, so setting the current index while a row is
    // being built changes no rule.
    connect(row.field, &QComboBox::activated, this, [this, id, picker = row.field](int index) {
        const QVariant field = picker->itemData(index, Qt::UserRole + 1);
        if (!field.isValid()) return;
        FilterEdits::chooseField(filter_, id, static_cast<Field>(field.toInt()));
        edited(true);
    });
    line->addWidget(row.field);

    row.condition = new QComboBox(row.widget);
    row.condition->setAccessibleName(QStringLiteral("Condition"));
    row.condition->setFixedWidth(130);
    for (const Op op : FilterEdits::operators(rule.field, FilterEdits::Editor::builder)) {
        row.condition->addItem(qtText(PageFilter::title(op)), static_cast<int>(op));
        // The item just added is the last one, hence `count() - 1`.
        if (op == rule.op) row.condition->setCurrentIndex(row.condition->count() - 1);
    }
    connect(row.condition, &QComboBox::activated, this, [this, id, picker = row.condition](int index) {
        FilterEdits::chooseOperator(filter_, id, static_cast<Op>(picker->itemData(index).toInt()));
        edited(true);
    });
    line->addWidget(row.condition);

    switch (FilterEdits::valueEditor(rule)) {
    case FilterEdits::ValueEditor::choice: {
        // Indexability has a fixed set of choices and schema types come from the constructor.
        // Every other field with this editor gets the issue types, so a new choice field needs its
        // own case here.
        const auto& options = rule.field == Field::indexability ? FilterEdits::indexabilityChoices()
                              : rule.field == Field::schemaType ? schemaTypes_
                                                                : issueTypes_;
        row.choice = new QComboBox(row.widget);
        row.choice->setAccessibleName(QStringLiteral("Value"));
        // The first item added to a picker becomes its current one, so a rule whose value matches
        // none of the options shows this prompt.
        row.choice->addItem(QStringLiteral("Choose\u2026"), QString());
        for (const auto& option : options) {
            row.choice->addItem(QString::fromStdString(option), QString::fromStdString(option));
            if (option == rule.value) row.choice->setCurrentIndex(row.choice->count() - 1);
        }
        connect(row.choice, &QComboBox::activated, this, [this, id, picker = row.choice](int index) {
            FilterEdits::setValue(filter_, id, picker->itemData(index).toString().toStdString());
            edited(false);
        });
        line->addWidget(row.choice, 1);
        break;
    }
    case FilterEdits::ValueEditor::boxes: {
        const QString placeholder = QString::fromStdString(FilterEdits::placeholder(rule.field));
        // Makes either value box; `upper` decides which end of the range its typing changes. The
        // lambda's references live only as long as `makeRow()`, so the slot inside copies `id` and
        // `upper` instead.
        const auto box = [&](const std::string& value, bool upper) {
            auto* edit = new QLineEdit(QString::fromStdString(value), row.widget);
            edit->setMinimumWidth(70);
            edit->setPlaceholderText(placeholder);
            connect(edit, &QLineEdit::textEdited, this, [this, id, upper](const QString& typed) {
                if (upper)
                    FilterEdits::setUpperValue(filter_, id, typed.toStdString());
                else
                    FilterEdits::setValue(filter_, id, typed.toStdString());
                edited(false);
            });
            line->addWidget(edit);
            return edit;
        };
        row.value = box(rule.value, false);
        // A range from 200 to 299 gives two boxes, "200" and "299", with "and" in between. Any
        // other operator leaves `row.upper` null.
        if (rule.op == Op::between) {
            auto* between = new StyledText(12, Studio::ink3, row.widget);
            between->setText(QStringLiteral("and"));
            line->addWidget(between);
            row.upper = box(rule.value2, true);
        }
        if (const auto unit = PageFilter::unit(rule.field); !unit.empty()) {
            auto* label = new StyledText(11.5, Studio::ink3, row.widget);
            label->setText(qtText(unit));
            line->addWidget(label);
        }
        line->addStretch(1);
        break;
    }
    // With no value to edit, the stretch takes its place and keeps the remove button at the right
    // end.
    case FilterEdits::ValueEditor::none: line->addStretch(1); break;
    }

    auto* remove = new RemoveButton(row.widget);
    connect(remove, &QAbstractButton::clicked, this, [this, id] {
        FilterEdits::removeRule(filter_, id, FilterEdits::Editor::builder);
        edited(true);
    });
    line->addWidget(remove);
    return row;
}

void FilterBuilder::rebuildRows()
{
    for (auto& row : rows_)
        delete row.widget;
    rows_.clear();
    // Added in the order of the rules, so that row i stands for rule i. `refresh()` and the
    // accessors by row number rely on it.
    for (const auto& rule : filter_.rules) {
        Row row = makeRow(rule);
        rules_->addWidget(row.widget);
        rows_.push_back(row);
    }
}

// Brings everything but the rows' controls in line with the state: it neither builds rows nor
// emits, so it can be called after any change.
void FilterBuilder::refresh()
{
    for (std::size_t index = 0; index < rows_.size() && index < filter_.rules.size(); ++index) {
        // The effect is made on the first refresh of a row and found again on later ones; the
        // widget owns it. Rows of unfinished rules are drawn at 0.75.
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(rows_[index].widget->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(rows_[index].widget);
            rows_[index].widget->setGraphicsEffect(effect);
        }
        effect->setOpacity(filter_.rules[index].isComplete() ? 1.0 : 0.75);
    }
    matchRow_->setVisible(FilterEdits::showsMatchMode(filter_));
    match_->setSelection(filter_.matchAll);
    clear_->setVisible(!filter_.rules.empty());
    count_->setText(QString::fromStdString(FilterEdits::builderCount(filter_, matching_, groupingLocale())));
    namingRow_->setVisible(naming_);
    // A name that trims to nothing can't be saved.
    save_->setEnabled(!SavedFilters::trimmedName(name_.toStdString()).empty());
}

QString FilterBuilder::countText() const
{
    return count_->text();
}

QMenu* FilterBuilder::savedMenu()
{
    // The same QMenu is refilled on every call, so entries taken from an earlier call shouldn't be
    // kept. The flag passed along tells whether the filter has any active rules.
    fillSavedFiltersMenu(*menu_, saved_, !filter_.active().empty(),
                         {[this](const SavedFilter& entry) { applySaved(entry); }, [this] { startNaming(); },
                          [this](const UUID& id) { deleteSaved(id); }});
    return menu_;
}

void FilterBuilder::startNaming()
{
    // Cleared before the refresh, so Save starts out disabled. The focus is set after it, once the
    // naming row is shown.
    name_.clear();
    nameField_->clear();
    naming_ = true;
    refresh();
    nameField_->setFocus();
}

void FilterBuilder::setName(const QString& name)
{
    name_ = name;
    // Skipped while the user types, when the field already holds the name: setting it again would
    // throw the cursor to the end.
    if (nameField_->text() != name) nameField_->setText(name);
    refresh();
}

void FilterBuilder::saveCurrent()
{
    // Return in the name field comes here even while Save is disabled, so this result is what
    // stops an unusable name. The naming row then stays open and nothing is stored.
    auto next = SavedFilters::adding(saved_, name_.toStdString(), filter_);
    if (!next) return;
    saved_ = std::move(*next);
    storeSavedFilters(preferences_, saved_);
    naming_ = false;
    refresh();
}

void FilterBuilder::applySaved(const SavedFilter& entry)
{
    filter_ = entry.filter;
    // The rows are rebuilt and the owner is told, just as for an edit by hand.
    edited(true);
}

void FilterBuilder::deleteSaved(const UUID& id)
{
    // Removes the stored entry only. The filter being edited stays, even if it was applied from
    // that entry.
    saved_ = SavedFilters::removing(saved_, id);
    storeSavedFilters(preferences_, saved_);
}

QWidget* FilterBuilder::ruleRow(int row) const
{
    // Gives null for a negative number or one past the last row. The accessors below use it as
    // their range check before they index `rows_`.
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)].widget : nullptr;
}

QComboBox* FilterBuilder::fieldPicker(int row) const
{
    return ruleRow(row) ? rows_[static_cast<std::size_t>(row)].field : nullptr;
}

QComboBox* FilterBuilder::conditionPicker(int row) const
{
    return ruleRow(row) ? rows_[static_cast<std::size_t>(row)].condition : nullptr;
}

QComboBox* FilterBuilder::choicePicker(int row) const
{
    // Also null for a row whose rule is not edited by choosing from a list.
    return ruleRow(row) ? rows_[static_cast<std::size_t>(row)].choice : nullptr;
}

QLineEdit* FilterBuilder::valueBox(int row, int which) const
{
    if (!ruleRow(row)) return nullptr;
    // 0 is the first box and any other number the upper one, which exists only for a range. Rows
    // without boxes give null for both.
    return which == 0 ? rows_[static_cast<std::size_t>(row)].value : rows_[static_cast<std::size_t>(row)].upper;
}

} // namespace talvix
