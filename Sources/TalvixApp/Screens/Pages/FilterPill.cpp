/*
 * Shows one rule of a filter strip as a capsule of small menus and value boxes. The pill holds no
 * copy of the rule, only its id: every change goes to the strip's filter through `FilterEdits`,
 * followed by a call to the strip's `edited()`, and every later read looks the rule up again. The
 * constructor decides which controls exist and what their labels say, while `refresh()` updates
 * just colours, tooltip and geometry. `MenuText` is the flat label that opens a menu under itself.
 */
#include "TalvixApp/Screens/Pages/FilterPill.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Pages/FilterStrip.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Pages/FilterEdits.h"

namespace talvix {

namespace {

using Field = PageFilter::Field;
using Op = PageFilter::Op;

// The pill's height; `MenuText` asks for 4 less, 22, to fit inside it.
constexpr double pillHeight = 26;

// Qt menus read a single & as the mark of a shortcut letter and hide it. Doubled, it is shown:
// "Q&A" is passed on as "Q&&A".
QString verbatim(const std::string& value)
{
    return QString::fromStdString(value).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The value box: as wide as its text needs, at least 34 points.
void fitBox(QLineEdit& box)
{
    // The text's room, with the box's 6-point padding on either side.
    const int width = static_cast<int>(std::max(34.0, 7.5 * static_cast<double>(box.text().size()) + 12)) + 12;
    // An empty box gets 34 + 12 = 46, one with ten characters 7.5 * 10 + 12 + 12 = 99. The width
    // is fixed, so it has to be set again whenever the text changes.
    box.setFixedWidth(width);
}

// The cross that removes the rule. It asks for the rule's state each time it paints, red for a
// complete rule and grey otherwise, so it has no state of its own to keep in step.
class RemoveMark : public QAbstractButton {
public:
    RemoveMark(std::function<bool()> complete, QWidget* parent) : QAbstractButton(parent), complete_(std::move(complete))
    {
        setFixedSize(18, 18);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const auto color = complete_() ? Studio::red.ink : Studio::ink3;
        // Centred: (18 - 11) / 2 leaves 3.5 on every side.
        Icon::paint(painter, Icon::Name::cancel, QRectF(3.5, 3.5, 11, 11), color.resolve(Theme::appearanceOf(this)));
    }

private:
    std::function<bool()> complete_;
};

} // namespace

MenuText::MenuText(const QString& label, double size, QFont::Weight weight, QWidget* parent)
    : QAbstractButton(parent), size_(size), weight_(weight), color_(Studio::ink2)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Starts empty; the pill adds the entries through `menu()`. As a child object it goes when the
    // label goes.
    menu_ = new QMenu(this);
    connect(this, &QAbstractButton::clicked, this, [this] { menu_->popup(mapToGlobal(QPoint(0, height()))); });
}

void MenuText::setColor(DynamicColor color)
{
    color_ = color;
    update();
}

QSize MenuText::sizeHint() const
{
    const QFontMetricsF metrics(Studio::font(size_, weight_, this));
    // The extra 4 are the 2 points that `paintEvent()` leaves free on either side. An advance of
    // 40.3 is rounded up to 41 and gives a width of 45; rounding down could elide a text that
    // should just fit.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 4, static_cast<int>(pillHeight) - 4};
}

void MenuText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Must be the font `sizeHint()` measures with, or the text would no longer fit the width asked
    // for.
    painter.setFont(Studio::font(size_, weight_, this));
    painter.setPen(color_.resolve(Theme::appearanceOf(this)));
    painter.drawText(QRectF(rect()).adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     TextFitting::elided(text(), Qt::ElideRight, QFontMetricsF(painter.font()), width() - 4));
}

FilterPill::FilterPill(FilterStrip& strip, const PageFilter::Rule& rule, QWidget* parent)
    : QWidget(parent), strip_(strip), id_(rule.id)
{
    setFixedHeight(static_cast<int>(pillHeight));
    auto* row = Boxes::row(this, 2, {10, 0, 4, 0});
    // A second name for the parameter, because the loop over the custom rules below has a `rule`
    // of its own. The slots use `id_` instead of either, as the reference may not outlive the
    // constructor.
    const auto& self = rule;

    field_ = new MenuText(QString::fromStdString(FilterEdits::fieldLabel(self)), 12, QFont::DemiBold, this);
    // One submenu per group: the forty fields in one menu would stand taller than the window,
    // and the menu would break into columns.
    for (const auto& section : FilterEdits::fieldSections()) {
        QMenu* group = field_->menu()->addMenu(qtText(section.title));
        for (const Field field : section.fields)
            connect(group->addAction(qtText(PageFilter::title(field))), &QAction::triggered, this, [this, field] {
                FilterEdits::chooseField(strip_.filter_, id_, field);
                strip_.edited(true);
            });
    }
    // Without custom rules the submenu is left out rather than shown empty.
    if (!strip_.customRules_.empty()) {
        QMenu* custom = field_->menu()->addMenu(QStringLiteral("Custom rules"));
        for (const auto& rule : strip_.customRules_)
            connect(custom->addAction(verbatim(rule.name)), &QAction::triggered, this,
                    [this, name = rule.name, yesOrNo = FilterEdits::answersYesOrNo(rule)] {
                        FilterEdits::chooseCustomRule(strip_.filter_, id_, name, yesOrNo);
                        strip_.edited(true);
                    });
    }
    row->addWidget(field_);

    operator_ = new MenuText(qtText(PageFilter::title(self.op)), 12, QFont::Normal, this);
    // Whether the answer is yes or no is looked up for custom values only; for other fields the
    // flag is simply false.
    for (const Op op : FilterEdits::operators(self.field, FilterEdits::Editor::strip,
                                              self.field == Field::customValue && strip_.yesOrNo(self.customName)))
        connect(operator_->menu()->addAction(qtText(PageFilter::title(op))), &QAction::triggered, this, [this, op] {
            FilterEdits::chooseOperator(strip_.filter_, id_, op);
            strip_.edited(true);
        });
    row->addWidget(operator_);

    switch (FilterEdits::valueEditor(self)) {
    case FilterEdits::ValueEditor::choice: {
        const auto& options = self.field == Field::indexability ? FilterEdits::indexabilityChoices()
                              : self.field == Field::schemaType ? strip_.schemaTypes_
                                                                : strip_.issueTypes_;
        choice_ = new MenuText(QString::fromStdString(FilterEdits::choiceLabel(self)), 12, QFont::Normal, this);
        // The label over this menu is set only here and `refresh()` just colours it. Choosing an
        // option therefore reports true, unlike typing, where the box already shows the new text.
        for (const auto& option : options)
            connect(choice_->menu()->addAction(verbatim(option)), &QAction::triggered, this, [this, option] {
                FilterEdits::setValue(strip_.filter_, id_, option);
                strip_.edited(true);
            });
        row->addWidget(choice_);
        break;
    }
    case FilterEdits::ValueEditor::boxes: {
        const QString placeholder = QString::fromStdString(FilterEdits::placeholder(self.field));
        auto* values = new QWidget(this);
        auto* line = Boxes::row(values, 3);
        // The first box is the value or the lower end, the second, for a range only, the upper
        // end. `boxes_` stays empty for rules with another kind of editor.
        boxes_.push_back(box(self.value, placeholder, false));
        line->addWidget(boxes_.back());
        if (self.op == Op::between) {
            auto* dash = new StyledText(12, Studio::ink2, values);
            dash->setText(QStringLiteral("\u2013"));
            line->addWidget(dash);
            boxes_.push_back(box(self.value2, QStringLiteral("0"), true));
            line->addWidget(boxes_.back());
        }
        if (const auto unit = PageFilter::unit(self.field); !unit.empty()) {
            auto* label = new StyledText(11, Studio::ink2.opacity(0.7), values);
            label->setText(qtText(unit));
            unit_ = label;
            line->addWidget(label);
        }
        row->addWidget(values);
        break;
    }
    case FilterEdits::ValueEditor::none: break;
    }

    remove_ = new RemoveMark([this] { return complete(); }, this);
    remove_->setAccessibleName(QString::fromStdString(FilterEdits::removeLabel(self)));
    connect(remove_, &QAbstractButton::clicked, this, [this] {
        FilterEdits::removeRule(strip_.filter_, id_, FilterEdits::Editor::strip);
        strip_.edited(true);
    });
    row->addWidget(remove_);
    // Comes last because it colours the controls made above. It finds the rule by id, so the
    // strip's filter must already contain it, or the colours and tooltip are left unset.
    refresh();
}

QLineEdit* FilterPill::box(const std::string& value, const QString& placeholder, bool upper)
{
    auto* edit = new QLineEdit(QString::fromStdString(value), this);
    edit->setFrame(false);
    edit->setPlaceholderText(placeholder);
    edit->setFont(Studio::monoFont(12, QFont::Medium, edit));
    edit->setFixedHeight(20);
    // These 6 on either side are part of the room `fitBox()` reckons with, so the two have to
    // change together.
    edit->setTextMargins(6, 0, 6, 0);
    // The box draws no ground of its own: the pill paints one behind it in `paintEvent()`.
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    fitBox(*edit);
    // Fires for typing only. The box is refitted first, so it already has its new width when the
    // strip hears of the edit; false tells the strip that only a value has changed.
    connect(edit, &QLineEdit::textEdited, this, [this, edit, upper](const QString& typed) {
        if (upper)
            FilterEdits::setUpperValue(strip_.filter_, id_, typed.toStdString());
        else
            FilterEdits::setValue(strip_.filter_, id_, typed.toStdString());
        fitBox(*edit);
        strip_.edited(false);
    });
    return edit;
}

// Points into the strip's vector, so use it at once and don't keep it across an edit. It is null
// once the rule has been removed.
const PageFilter::Rule* FilterPill::rule() const
{
    for (const auto& rule : strip_.filter_.rules)
        if (rule.id == id_) return &rule;
    return nullptr;
}

// A rule that is gone counts as incomplete, so painting still works for a pill that outlives its
// rule.
bool FilterPill::complete() const
{
    const auto* self = rule();
    return self && self->isComplete();
}

void FilterPill::refresh()
{
    const auto* self = rule();
    if (!self) return;
    const bool done = self->isComplete();
    const auto ink = done ? Studio::red.ink : Studio::ink2;
    field_->setColor(ink);
    operator_->setColor(Studio::ink2);
    if (choice_) choice_->setColor(ink);
    // Escaped because Qt shows a tooltip that looks like markup as rich text: a value such as
    // "<b>" would otherwise vanish from it.
    setToolTip(QString::fromStdString(FilterEdits::pillToolTip(*self)).toHtmlEscaped());
    for (auto* edit : boxes_) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Text, ink.resolve(Theme::appearanceOf(this)));
        edit->setPalette(palette);
    }
    // The width hint comes from the layout and changes as the value boxes grow or shrink, so the
    // surrounding layout is told to ask again.
    updateGeometry();
    update();
}

QSize FilterPill::sizeHint() const
{
    return {layout()->sizeHint().width(), static_cast<int>(pillHeight)};
}

// A complete rule gets a soft red fill and a solid outline, an unfinished one a dashed outline and
// no fill. All of it lies under the child widgets, which Qt paints after their parent.
void FilterPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = Theme::appearanceOf(this);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool done = complete();
    if (done) painter.fillPath(Studio::capsule(QRectF(rect())), Studio::red.soft.resolve(look));
    QPen outline(done ? Studio::red.accent.opacity(0.55).resolve(look) : Studio::line2.resolve(look), 1);
    // Dash lengths count in pen widths; at a width of 1 that is 3 on and 2 off.
    if (!done) outline.setDashPattern({3, 2});
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Studio::capsule(shape));
    // The value boxes' own ground.
    for (const auto* edit : boxes_) {
        // The boxes sit in an inner widget, so their own position is relative to that one and has
        // to be mapped to the pill.
        const QRect box(edit->mapTo(this, QPoint(0, 0)), edit->size());
        painter.fillPath(Studio::continuousRect(QRectF(box), 6), Studio::redSurface.panel.opacity(0.8).resolve(look));
    }
}

} // namespace talvix
