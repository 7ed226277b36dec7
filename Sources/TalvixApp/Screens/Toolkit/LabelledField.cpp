/*
 * Stacks a label, a given content widget and a note that is hidden when there is none.
 */
#include "TalvixApp/Screens/Toolkit/LabelledField.h"

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {

LabelledField::LabelledField(const QString& label, const std::optional<QString>& note, QWidget* content,
                             QWidget* parent)
    : QWidget(parent), content_(content)
{
    auto* column = Boxes::column(this, 5);
    label_ = new StyledText(12, Studio::ink2, this);
    label_->setWeight(QFont::DemiBold);
    label_->setText(label);
    column->addWidget(label_);
    // Takes the content over as a child, so it is deleted with this field; it must not be null.
    content_->setParent(this);
    column->addWidget(content_);
    note_ = new StyledText(11, Studio::ink3, this);
    note_->setWrapping(true);
    column->addWidget(note_);
    setNote(note);
}

QString LabelledField::label() const
{
    return label_->text();
}

QString LabelledField::note() const
{
    // Gives an empty string for a hidden note, even while the whole field is off screen.
    return note_->isVisibleTo(this) ? note_->text() : QString();
}

void LabelledField::setNote(const std::optional<QString>& note, std::optional<DynamicColor> color)
{
    note_->setText(note.value_or(QString()));
    // A colour lasts for one note: the next call without one returns to ink3.
    note_->setColor(color.value_or(Studio::ink3));
    note_->setVisible(note.has_value());
}

DynamicColor LabelledField::noteColor() const
{
    return note_->color();
}

} // namespace talvix
