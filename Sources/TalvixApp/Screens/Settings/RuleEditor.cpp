/*
 * Edits one custom rule in two rows of fields on a tinted card and keeps its own copy of it. User
 * input goes through change(), which alters the copy, brings the controls in line and then emits
 * the whole rule. Stored values come back through setRule(), which ignores a rule equal to the
 * copy, so an edit that returns unchanged stops there. The editor stores nothing itself: removal
 * too is just a request carrying the rule's id.
 */
#include "TalvixApp/Screens/Settings/RuleEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/TextField.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Settings/CustomRuleList.h"

namespace talvix {

namespace {

// Also sets the indent of the second row, so a new width moves both rows together.
constexpr int nameWidth = 170;
constexpr int kindWidth = 96;

QString placeholderOf(const CustomRule& rule)
{
    const auto text = CustomRuleList::patternPlaceholder(rule);
    // The length is passed along, so the text need not end in a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The round "remove" mark, drawn in the tertiary colour and the ink colour while hovered.
class RemoveButton : public QToolButton {
public:
    explicit RemoveButton(QWidget* parent) : QToolButton(parent)
    {
        setFixedSize(20, 20);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Remove rule"));
        setAccessibleName(QStringLiteral("Remove rule"));
        // With auto raise on, Qt repaints the button as the pointer enters and leaves, which the
        // hover colour in paintEvent() relies on.
        setAutoRaise(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance appearance = Theme::appearanceOf(this);
        const QColor color = (underMouse() ? Studio::ink : Studio::ink3).resolve(appearance);
        // In the 20 point button the circle runs from 3 to 17, and the bar from 7 to 13, leaving 4
        // points free at either end.
        const QRectF circle = QRectF(rect()).adjusted(3, 3, -3, -3);
        painter.setPen(QPen(color, 1.3));
        painter.drawEllipse(circle);
        painter.drawLine(QPointF(circle.left() + 4, circle.center().y()),
                         QPointF(circle.right() - 4, circle.center().y()));
    }
};

} // namespace

RuleEditor::RuleEditor(const CustomRule& rule, QWidget* parent) : QWidget(parent), rule_(rule)
{
    auto* column = Boxes::column(this, 6, {10, 10, 10, 10});
    QHBoxLayout* first = nullptr;
    column->addWidget(Boxes::rowWidget(this, 8, &first));
    name_ = new TextField(QStringLiteral("Name, e.g. Analytics tag"), 12.5, false, this);
    name_->setFixedWidth(nameWidth);
    first->addWidget(name_, 0, Qt::AlignVCenter);
    kind_ = new QComboBox(this);
    kind_->setFixedWidth(kindWidth);
    // The kind travels as item data: the handler reads it back from the chosen index, and
    // refresh() finds the index from the kind.
    for (auto kind : {CustomRule::Kind::contains, CustomRule::Kind::lacks, CustomRule::Kind::extract})
        kind_->addItem(QString::fromStdString(toString(kind)), static_cast<int>(kind));
    kind_->setAccessibleName(QStringLiteral("Kind of rule"));
    first->addWidget(kind_, 0, Qt::AlignVCenter);
    pattern_ = new TextField({}, 12, true, this);
    first->addWidget(pattern_, 1, Qt::AlignVCenter);
    auto* remove = new RemoveButton(this);
    first->addWidget(remove, 0, Qt::AlignVCenter);

    QHBoxLayout* second = nullptr;
    auto* secondRow = Boxes::rowWidget(this, 12, &second);
    // The name's width plus the 8 points between fields, 178 in all, lines the second row up with
    // the kind box above it.
    second->setContentsMargins(nameWidth + 8, 0, 0, 0);
    column->addWidget(secondRow);
    QHBoxLayout* read = nullptr;
    readRow_ = Boxes::rowWidget(secondRow, 12, &read);
    auto* readLabel = new StyledText(11.5, Studio::ink2, readRow_);
    readLabel->setText(QStringLiteral("Read"));
    read->addWidget(readLabel, 0, Qt::AlignVCenter);
    attribute_ = new TextField(QStringLiteral("text (or attribute, e.g. href)"), 11.5, true, readRow_);
    attribute_->setFixedWidth(220);
    read->addWidget(attribute_, 0, Qt::AlignVCenter);
    second->addWidget(readRow_, 0, Qt::AlignVCenter);
    regex_ = new QCheckBox(QStringLiteral("Regular expression"), secondRow);
    regex_->setFont(Studio::font(11.5, QFont::Normal, regex_));
    second->addWidget(regex_, 0, Qt::AlignVCenter);
    // The hint is a sentence: it takes the rest of the row and wraps there rather than being cut.
    invalid_ = new StyledText(11, Studio::warning, secondRow);
    invalid_->setText(QStringLiteral("Needs a name and a pattern"));
    invalid_->setWrapping(true);
    invalid_->setAlignment(Qt::AlignRight);
    second->addWidget(invalid_, 1, Qt::AlignVCenter);

    // The inner lambda may capture the text by reference because change() calls it before
    // returning.
    connect(name_, &TextField::edited, this,
            [this](const QString& text) { change([&](CustomRule& r) { r.name = text.toStdString(); }); });
    connect(pattern_, &TextField::edited, this,
            [this](const QString& text) { change([&](CustomRule& r) { r.pattern = text.toStdString(); }); });
    connect(attribute_, &TextField::edited, this,
            [this](const QString& text) { change([&](CustomRule& r) { r.attribute = text.toStdString(); }); });
    connect(regex_, &QCheckBox::toggled, this, [this](bool on) { change([on](CustomRule& r) { r.regex = on; }); });
    // activated reports just the user's choice, so the index set in refresh() does not come back
    // as an edit. The check box uses toggled, which does fire for code, and needs the blocker
    // there.
    connect(kind_, &QComboBox::activated, this, [this](int index) {
        const auto kind = static_cast<CustomRule::Kind>(kind_->itemData(index).toInt());
        change([kind](CustomRule& r) { r.kind = kind; });
    });
    connect(remove, &QToolButton::clicked, this, [this] { emit removeRequested(rule_.id); });
    refresh();
}

void RuleEditor::change(const std::function<void(CustomRule&)>& edit)
{
    // The copy is complete before the signal goes out. Whoever stores the rule may call setRule()
    // during the emit, and it must find an equal rule then, or the controls would be refilled in
    // the middle of an edit.
    edit(rule_);
    refresh();
    emit edited(rule_);
}

void RuleEditor::setRule(const CustomRule& rule)
{
    if (rule == rule_) return;
    rule_ = rule;
    refresh();
}

bool RuleEditor::showsInvalidNote() const
{
    // Holds for the editor as if it were on screen, so the answer does not depend on the tab being
    // shown.
    return invalid_->isVisibleTo(this);
}

void RuleEditor::refresh()
{
    name_->setText(QString::fromStdString(rule_.name));
    pattern_->setText(QString::fromStdString(rule_.pattern));
    attribute_->setText(QString::fromStdString(rule_.attribute));
    // The placeholder depends on the rule, so it is renewed here along with the values.
    pattern_->setPlaceholder(placeholderOf(rule_));
    kind_->setCurrentIndex(kind_->findData(static_cast<int>(rule_.kind)));
    {
        // Without the blocker, setChecked() would emit toggled and run change(), sending out an
        // edit the user did not make.
        const QSignalBlocker quiet(regex_);
        regex_->setChecked(rule_.regex);
    }
    // An extraction rule shows the Read row and hides the regular expression box; the other two
    // kinds do the reverse. Hiding clears nothing: attribute and regex stay in the rule and
    // reappear when the kind is switched back.
    const bool extract = rule_.kind == CustomRule::Kind::extract;
    readRow_->setVisible(extract);
    regex_->setVisible(!extract);
    // The note informs and does not block: change() emits a rule that is not valid yet just like a
    // valid one, so a half-typed rule is kept.
    invalid_->setVisible(!rule_.isValid());
}

void RuleEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(Studio::continuousRect(QRectF(rect()), 8),
                     Studio::ink2.opacity(0.06).resolve(Theme::appearanceOf(this)));
}

} // namespace talvix
