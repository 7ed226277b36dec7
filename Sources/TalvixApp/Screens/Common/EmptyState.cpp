/*
 * Stacks a symbol, a title and a wrapping description in one centred column; the two texts live in
 * their StyledText children, which the getters read back.
 */
#include "TalvixApp/Screens/Common/EmptyState.h"

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {

namespace {
constexpr int textWidth = 360;
}

EmptyState::EmptyState(Icon::Name symbol, const QString& title, QWidget* parent) : QWidget(parent)
{
    auto* column = Boxes::column(this, 0, {24, 24, 24, 24});
    // This stretch and the equal one at the end share the spare height, which keeps the group in
    // the middle.
    column->addStretch(1);
    auto* icon = new IconView(symbol, 40, this);
    icon->setColor(Studio::ink3);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(14);
    title_ = new StyledText(17, Studio::ink, this);
    title_->setWeight(QFont::DemiBold);
    title_->setAlignment(Qt::AlignHCenter);
    title_->setText(title);
    column->addWidget(title_, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    description_ = new StyledText(12.5, Studio::ink2, this);
    description_->setWrapping(true);
    description_->setAlignment(Qt::AlignHCenter);
    // A fixed width gives the wrapping a definite line length, so a long description grows
    // downwards instead of widening the screen.
    description_->setFixedWidth(textWidth);
    column->addWidget(description_, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void EmptyState::setDescription(const QString& text)
{
    description_->setText(text);
}

QString EmptyState::title() const
{
    return title_->text();
}

QString EmptyState::description() const
{
    return description_->text();
}

} // namespace talvix
