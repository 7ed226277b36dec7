/*
 * Builds the two quiet-state cards through static factories, as the constructor is private. Each
 * factory stacks an icon, a heading and a text between two equal stretches, which centre the group
 * vertically when the card is taller than its content. The title and body are also kept as strings
 * for the getters. Only the intro has a button, whose click leaves the card as a signal.
 */
#include "TalvixApp/Screens/PageSpeed/SpeedMessageCard.h"

#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/PageSpeed/SelectableText.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/StudioButton.h"

#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace talvix {

namespace {

StyledText* heading(const QString& text, QWidget* parent)
{
    auto* title = new StyledText(15, Studio::ink, parent);
    title->setWeight(QFont::DemiBold);
    title->setAlignment(Qt::AlignHCenter);
    title->setText(text);
    return title;
}

// Wrapping text centred in the card at its own width: the row passes the width down.
QWidget* centred(QWidget* text, QWidget* parent)
{
    // A widget added with an alignment flag is sized from its hint, which suits wrapped text
    // badly. Here the text gets 100 of 102 stretch shares up to its maximum width, and the side
    // stretches split the rest: in an 800-point holder, a text capped at 460 leaves about 170 on
    // each side.
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    // The holder takes over ownership from the card; for a SelectableText the move also triggers a
    // recolour.
    text->setParent(holder);
    row->addWidget(text, 100);
    row->addStretch(1);
    return holder;
}

} // namespace

SpeedMessageCard::SpeedMessageCard(int minimumHeight, QWidget* parent) : Card(parent, 16, 16)
{
    setMinimumHeight(minimumHeight);
    content()->setSpacing(8);
}

SpeedMessageCard* SpeedMessageCard::failure(const QString& problem, QWidget* parent)
{
    auto* card = new SpeedMessageCard(220, parent);
    card->title_ = qtText(SpeedScreenTexts::failureTitle);
    card->body_ = problem;
    auto* column = card->content();
    column->addStretch(1);
    auto* icon = new IconView(Icon::Name::alert, 26, card);
    icon->setColor(Studio::warning);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(heading(card->title_, card), 0, Qt::AlignHCenter);
    auto* text = new SelectableText(12.5, Studio::ink2, card);
    text->setAlignment(Qt::AlignHCenter);
    // Shown as plain text, so markup characters in the problem appear literally.
    text->setPlain(problem);
    // The cap is what leaves room for centring; without it the text would fill nearly the whole
    // row.
    text->setMaximumTextWidth(460);
    column->addWidget(centred(text, card));
    column->addStretch(1);
    return card;
}

SpeedMessageCard* SpeedMessageCard::intro(QWidget* parent)
{
    auto* card = new SpeedMessageCard(300, parent);
    card->title_ = qtText(SpeedScreenTexts::introTitle);
    card->body_ = qtText(SpeedScreenTexts::introBody);
    auto* column = card->content();
    column->addStretch(1);
    auto* icon = new IconView(Icon::Name::speed, 30, card);
    icon->setColor(Studio::red.accent);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(heading(card->title_, card), 0, Qt::AlignHCenter);
    auto* body = new StyledText(12.5, Studio::ink3, card);
    body->setWrapping(true);
    body->setAlignment(Qt::AlignHCenter);
    body->setText(card->body_);
    body->setMaximumWidth(420);
    column->addWidget(centred(body, card));
    column->addSpacing(6);
    card->button_ = new StudioButton(qtText(SpeedScreenTexts::checkSpeed), StudioButton::Kind::primary, false, card);
    // The card starts no check itself; whoever shows it must connect to checkRequested.
    connect(card->button_, &QAbstractButton::clicked, card, &SpeedMessageCard::checkRequested);
    column->addWidget(card->button_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return card;
}

} // namespace talvix
