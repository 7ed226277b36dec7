/*
 * Builds the cards and rows that settings tabs are put together from. A form makes sections, or
 * wraps a ready widget in a matching card, and appends them to one column; callers fill a section
 * through addRow, with rows from labelled or stacked where those suit. Widgets handed in are given
 * a new parent, which owns them from then on. finish comes last, since a section appended after it
 * would land below the stretch.
 */
#include "TalvixApp/Screens/Settings/SettingsForm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Surface.h"

namespace talvix {

namespace {

constexpr int formMargin = 20;
constexpr int sectionSpacing = 14;

StyledText* caption(const QString& text, QWidget* parent)
{
    auto* label = new StyledText(11, Studio::ink2, parent);
    label->setWrapping(true);
    label->setText(text);
    return label;
}

} // namespace

SettingsSection::SettingsSection(const QString& title, const QString& footer, QWidget* parent) : QWidget(parent)
{
    auto* outer = Boxes::column(this, 0);
    card_ = new Card(this, 14, 12);
    outer->addWidget(card_);
    card_->content()->setSpacing(12);
    if (!title.isEmpty()) {
        title_ = new StyledText(13, Studio::ink, card_);
        title_->setWeight(QFont::DemiBold);
        title_->setText(title);
        card_->content()->addWidget(title_);
    }
    // The rows have a layout of their own between title and footer, so a row added later still
    // lands above the footer.
    rows_ = new QVBoxLayout;
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(12);
    card_->content()->addLayout(rows_);
    if (!footer.isEmpty()) card_->content()->addWidget(caption(footer, card_));
}

QString SettingsSection::title() const
{
    // title_ stays null when the section was made with an empty title.
    return title_ ? title_->text() : QString();
}

void SettingsSection::addRow(QWidget* row)
{
    row->setParent(card_);
    rows_->addWidget(row);
}

QWidget* SettingsSection::labelled(const QString& title, const QString& caption, QWidget* control, QWidget* parent)
{
    QHBoxLayout* line = nullptr;
    auto* row = Boxes::rowWidget(parent, 12, &line);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new StyledText(13, Studio::ink, row);
    name->setText(title);
    texts->addWidget(name);
    // The parameter hides the function of the same name, so the call needs the full qualification.
    if (!caption.isEmpty()) texts->addWidget(::talvix::caption(caption, row));
    // The stretch gives the texts all spare width, which pushes the control to the trailing edge.
    line->addLayout(texts, 1);
    // A null control is allowed and leaves a row of text alone.
    if (control) {
        control->setParent(row);
        line->addWidget(control, 0, Qt::AlignVCenter);
    }
    return row;
}

// Unlike the control of labelled, the block must not be null. Its caption goes under the block,
// not under the title.
QWidget* SettingsSection::stacked(const QString& title, const QString& caption, QWidget* block, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* column = Boxes::column(row, 6);
    auto* name = new StyledText(13, Studio::ink, row);
    name->setText(title);
    column->addWidget(name);
    block->setParent(row);
    column->addWidget(block);
    if (!caption.isEmpty()) column->addWidget(::talvix::caption(caption, row));
    return row;
}

SettingsForm::SettingsForm(QWidget* parent) : CardScroll(parent, formMargin, 12)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column_ = Boxes::column(content(), sectionSpacing, {0, formMargin, 0, formMargin});
}

SettingsSection* SettingsForm::section(const QString& title, const QString& footer)
{
    auto* made = new SettingsSection(title, footer, content());
    column_->addWidget(made);
    return made;
}

QWidget* SettingsForm::addSection(QWidget* content)
{
    // The parameter hides the content() method, hence the explicit this.
    auto* card = new Card(this->content(), 14, 12);
    content->setParent(card);
    card->content()->addWidget(content);
    column_->addWidget(card);
    return card;
}

void SettingsForm::finish()
{
    column_->addStretch(1);
}

} // namespace talvix
