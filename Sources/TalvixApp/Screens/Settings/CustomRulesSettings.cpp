/*
 * Shows the custom rules held in the model's crawl settings as a scrolling column of editors, with
 * a menu that adds blank or example rules and a line that counts the active ones. The settings are
 * the one source: adding, editing and removing copy them, change the copy and hand it back to the
 * model. The model's changed signal then leads back here, where the editors are either made anew
 * or given the stored values. The ids last shown decide between the two.
 */
#include "TalvixApp/Screens/Settings/CustomRulesSettings.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QScrollArea>
#include <QVBoxLayout>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Settings/RuleEditor.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Screens/Settings/CustomRuleList.h"

namespace talvix {

CustomRulesSettings::CustomRulesSettings(CrawlModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    auto* column = Boxes::column(this, 12, {20, 20, 20, 20});
    auto* intro = new StyledText(12, Studio::ink2, this);
    intro->setWrapping(true);
    intro->setText(
        QStringLiteral("Run your own checks on every page. Search rules mark pages that contain or lack some "
                       "text, such as a tracking tag; extraction rules pull values out with a CSS selector, "
                       "such as prices or authors. Results appear in the Page Inspector, as Pages filters "
                       "and as export columns. They apply to crawls you start next."));
    column->addWidget(intro);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->viewport()->setAutoFillBackground(false);
    list_ = new QWidget;
    list_->setAutoFillBackground(false);
    listLayout_ = Boxes::column(list_, 8);
    empty_ = new StyledText(12.5, Studio::ink2, list_);
    empty_->setText(QStringLiteral("No rules yet."));
    empty_->setAlignment(Qt::AlignHCenter);
    empty_->setMinimumHeight(60);
    listLayout_->addWidget(empty_);
    // The stretch takes the spare height below the rows, so a short list sits at the top.
    listLayout_->addStretch(1);
    scroll->setWidget(list_);
    column->addWidget(scroll, 1);

    QHBoxLayout* footer = nullptr;
    column->addWidget(Boxes::rowWidget(this, 8, &footer));
    add_ = new StudioButton(QStringLiteral("Add rule"), StudioButton::Kind::normal, false, this);
    add_->setIcon(Icon::Name::plus, 13);
    menu_ = new QMenu(add_);
    using Kind = CustomRule::Kind;
    for (auto [title, kind] : {std::pair{QStringLiteral("Search: page contains\u2026"), Kind::contains},
                               std::pair{QStringLiteral("Search: page lacks\u2026"), Kind::lacks},
                               std::pair{QStringLiteral("Extract with a CSS selector\u2026"), Kind::extract}}) {
        menu_->addAction(title, this, [this, kind] { add(CustomRuleList::blank(kind)); });
    }
    menu_->addSeparator();
    QMenu* examples = menu_->addMenu(QStringLiteral("Examples"));
    for (const auto& example : CustomRuleList::examples()) {
        // The action holds a reference to the example, not a copy, so the list it comes from has
        // to outlive the menu.
        examples->addAction(QString::fromStdString(example.name), this,
                            [this, &example] { add(CustomRuleList::copyOf(example)); });
    }
    connect(add_, &QAbstractButton::clicked, this,
            [this] { menu_->popup(add_->mapToGlobal(QPoint(0, add_->height()))); });
    footer->addWidget(add_, 0, Qt::AlignVCenter);
    footer->addStretch(1);
    count_ = new StyledText(11.5, Studio::ink2, this);
    footer->addWidget(count_, 0, Qt::AlignVCenter);

    // The first fill runs directly, after the list, the empty note and the count line exist,
    // because refresh() writes to them. Later fills come through the signal.
    rebuild();
    connect(&model_, &CrawlModel::changed, this, &CustomRulesSettings::changed);
}

bool CustomRulesSettings::showsEmptyNote() const
{
    // isVisibleTo() answers as if the tab were on screen; isVisible() would be false while the tab
    // is hidden.
    return empty_->isVisibleTo(this);
}

void CustomRulesSettings::add(const CustomRule& rule)
{
    // No editor is made here: the new row appears once the model reports the settings and
    // changed() finds an id that is not shown yet.
    CrawlSettings settings = model_.settings();
    settings.customRules.push_back(rule);
    model_.setSettings(std::move(settings));
}

void CustomRulesSettings::replace(const CustomRule& rule)
{
    CrawlSettings settings = model_.settings();
    // The id is the link between editor and stored rule, so it must survive every edit. An id that
    // matches nothing leaves the rules as they were.
    for (auto& stored : settings.customRules) {
        if (stored.id == rule.id) stored = rule;
    }
    model_.setSettings(std::move(settings));
}

void CustomRulesSettings::remove(const UUID& id)
{
    CrawlSettings settings = model_.settings();
    settings.customRules = CustomRuleList::without(settings.customRules, id);
    model_.setSettings(std::move(settings));
}

void CustomRulesSettings::changed(ModelField field)
{
    if (field != ModelField::settings) return;
    std::vector<UUID> ids;
    for (const auto& rule : model_.settings().customRules)
        ids.push_back(rule.id);
    // With A and B shown, a new pattern for B still gives A, B and the editors stay; adding C,
    // removing A or swapping the two gives another sequence and a rebuild.
    if (ids != shownIDs_) {
        rebuild();
    } else {
        refresh();
    }
}

void CustomRulesSettings::rebuild()
{
    for (auto* editor : editors_) {
        // A removal arrives here from inside the editor's own signal, so the editor must live
        // until control is back in the event loop. Hiding it takes it off the screen meanwhile.
        editor->hide();
        editor->deleteLater();
    }
    editors_.clear();
    shownIDs_.clear();
    int position = 0;
    for (const auto& rule : model_.settings().customRules) {
        auto* editor = new RuleEditor(rule, list_);
        connect(editor, &RuleEditor::edited, this, &CustomRulesSettings::replace);
        connect(editor, &RuleEditor::removeRequested, this, &CustomRulesSettings::remove);
        // Counting from 0 puts the editors in rule order ahead of the empty note and the stretch:
        // two rules take places 0 and 1 and push the rest down.
        listLayout_->insertWidget(position++, editor);
        editors_.push_back(editor);
        shownIDs_.push_back(rule.id);
    }
    refresh();
}

void CustomRulesSettings::refresh()
{
    const auto& rules = model_.settings().customRules;
    // Editors and rules are paired by position, which holds because changed() rebuilds whenever
    // the ids differ.
    for (std::size_t index = 0; index < editors_.size() && index < rules.size(); ++index)
        editors_[index]->setRule(rules[index]);
    empty_->setVisible(rules.empty());
    count_->setText(QStringLiteral("%1 active").arg(static_cast<qlonglong>(CustomRuleList::activeCount(rules))));
}

} // namespace talvix
