/*
 * Draws one suggestion as a clickable header with details that unfold under it. A click on the
 * header only emits `toggled`; `setOpen()` then records the new state and starts the spring, and
 * each value the spring reports goes through `place()`. That one method turns the arrow, updates
 * the accessible hint and sets how much of the details can be seen. The details are built by
 * `makeDetails()` from the card's own copy of the suggestion, so the caller's object need not
 * outlive the constructor.
 */
#include "TalvixApp/Screens/PageSpeed/SuggestionCard.h"

#include "TalvixApp/Model/GroupingLocale.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/PageSpeed/LevelMark.h"
#include "TalvixApp/Screens/PageSpeed/RowButton.h"
#include "TalvixApp/Screens/PageSpeed/SelectableText.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/Theme.h"

#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"

#include <QPainter>
#include <QVBoxLayout>

namespace talvix {

namespace {

// An icon that can be turned about its centre.
class TurningIcon : public IconView {
public:
    using IconView::IconView;
    void setTurn(double radians)
    {
        // Kept in radians, while QPainter turns in degrees: half of pi is painted as 90. At 0 the
        // base class does the painting.
        turn_ = radians;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (turn_ == 0) return IconView::paintEvent(event);
        QPainter painter(this);
        // QPainter rotates about its origin, so the origin moves to the centre for the turn and
        // back again before the icon is drawn.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(turn_ * 180 / 3.14159265358979323846);
        painter.translate(-width() / 2.0, -height() / 2.0);
        // The turned icon is always `arrowDown` in `ink3`, whatever the base class was given. A
        // change of icon or colour in the card must be made here too, or the arrow would change
        // its look as it starts to turn.
        Icon::paint(painter, Icon::Name::arrowDown, QRectF(rect()), Studio::ink3.resolve(Theme::appearanceOf(this)));
    }

private:
    double turn_ = 0;
};

// One affected item: its name shortened in the middle, its finding at the right; 27 points tall
// with a hairline along its top.
class ItemLine : public QWidget {
public:
    ItemLine(const SpeedSuggestion::Item& item, QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(27);
        auto* row = Boxes::row(this, 14);
        auto* name = new StyledText(11.5, Studio::ink2, this);
        name->setMono(true);
        name->setElideMode(Qt::ElideMiddle);
        name->setText(QString::fromStdString(item.name));
        name->setToolTip(plainTooltip(QString::fromStdString(item.name)));
        // The name's own width is ignored, so a long one can't widen the card: it takes what the
        // finding leaves over and is elided there.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(name, 1, Qt::AlignVCenter);
        auto* detail = new StyledText(11.5, Studio::ink3, this);
        detail->setMono(true);
        detail->setText(QString::fromStdString(item.detail));
        row->addWidget(detail, 0, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRectF(0, 0, width(), 1), Studio::line.resolve(Theme::appearanceOf(this)));
    }
};

} // namespace

SuggestionCard::SuggestionCard(const SpeedSuggestion& suggestion, bool slowed, bool open, QWidget* parent)
    : QWidget(parent), suggestion_(suggestion), id_(suggestion.id), open_(open),
      reveal_(new SpringAnimation(open ? 1 : 0, this))
{
    namespace T = SpeedScreenTexts;
    auto* column = Boxes::column(this, 0);

    header_ = new RowButton(this);
    header_->row()->setContentsMargins(0, 10, 0, 10);
    header_->row()->setSpacing(12);
    header_->add(new LevelMark(suggestion.important ? SpeedMetricLevel::poor : SpeedMetricLevel::fair, header_));
    auto* words = new QWidget(header_);
    auto* stack = Boxes::column(words, 2);
    auto* title = new StyledText(13, Studio::ink, words);
    title->setWeight(QFont::Medium);
    title->setWrapping(true);
    title->setText(QString::fromStdString(suggestion.title));
    stack->addWidget(title);
    auto* summary = new StyledText(11.5, Studio::ink3, words);
    summary->setWrapping(true);
    summary->setText(QString::fromStdString(suggestion.summary));
    stack->addWidget(summary);
    header_->add(words, 1);
    // Both are needed: the slowed connection and an estimate in the suggestion. Otherwise
    // `saving_` stays empty and the header has no such text.
    if (slowed && suggestion.seconds) {
        saving_ = qtText(T::saving(*suggestion.seconds, groupingLocale()));
        auto* saving = new StyledText(12, Studio::ink2, header_);
        saving->setText(saving_);
        header_->add(saving);
    }
    arrow_ = new TurningIcon(Icon::Name::arrowDown, 14, header_);
    arrow_->setColor(Studio::ink3);
    header_->add(arrow_);
    header_->setAccessibleName(title->text());
    connect(header_, &QAbstractButton::clicked, this, [this] { emit toggled(id_); });
    column->addWidget(header_);

    connect(reveal_, &SpringAnimation::valueChanged, this, &SuggestionCard::place);
    // The starting value is placed by hand, after the header is in the column, because details
    // made here are appended below it. A card created open starts at 1 and so builds its details
    // at once.
    place(reveal_->value());
}

// Most cards of a long list are never opened: their details are made when first needed.
void SuggestionCard::makeDetails()
{
    if (details_) return;
    namespace T = SpeedScreenTexts;
    const SpeedSuggestion& suggestion = suggestion_;
    details_ = new QWidget(this);
    auto* body = Boxes::column(details_, 8, {22, 0, 0, 14});
    auto* why = new SelectableText(12.5, Studio::ink2, details_);
    why->setPlain(QString::fromStdString(suggestion.why));
    why->setMaximumTextWidth(780);
    body->addWidget(why);
    auto* how = new QWidget(details_);
    auto* howColumn = Boxes::column(how, 2);
    auto* howTitle = new StyledText(11.5, Studio::ink, how);
    howTitle->setWeight(QFont::DemiBold);
    howTitle->setText(qtText(T::howTitle));
    howColumn->addWidget(howTitle);
    auto* howText = new SelectableText(12.5, Studio::ink2, how);
    howText->setWithCode(suggestion.how);
    howText->setMaximumTextWidth(780);
    howColumn->addWidget(howText);
    body->addWidget(how);
    if (!suggestion.items.empty()) {
        auto* items = new QWidget(details_);
        items->setMaximumWidth(780);
        auto* list = Boxes::column(items, 0);
        for (const auto& item : suggestion.items)
            list->addWidget(new ItemLine(item, items));
        body->addWidget(items);
    }
    layout()->addWidget(details_);
    // Qt doesn't show a child added to a parent that is already visible; before that, the child
    // appears along with its parent.
    if (isVisible()) details_->show();
}

double SuggestionCard::shown() const
{
    return reveal_->value();
}

void SuggestionCard::setOpen(bool open)
{
    if (open == open_) return;
    open_ = open;
    reveal_->animateTo(open ? 1 : 0, Motion::standard);
    // Run once by hand because the accessible hint follows `open_`, which changes now, while the
    // value may not have moved yet.
    place(reveal_->value());
}

void SuggestionCard::place(double shown)
{
    static_cast<TurningIcon*>(arrow_)->setTurn(shown * 3.14159265358979323846);
    header_->setAccessibleDescription(qtText(SpeedScreenTexts::toggleHint(open_)));
    // A card that has never been opened stops here, with its arrow and hint up to date and no
    // details built.
    if (shown <= 0 && !details_) return;
    makeDetails();
    if (shown >= 1) {
        // Lifts the limit left by the animation, so the details can grow when a narrower card
        // wraps their text into more lines.
        details_->setMaximumHeight(QWIDGETSIZE_MAX);
        details_->setVisible(true);
    } else if (shown <= 0) {
        details_->setVisible(false);
    } else {
        // The full height depends on how the text wraps at the present width, so it is measured
        // again at every step. With a full height of 200 and `shown` at 0.25, the details get 50.
        // The width is taken as at least 1 for a card that has none yet.
        const int full = details_->layout()->heightForWidth(std::max(1, width()));
        details_->setMaximumHeight(static_cast<int>(full * shown));
        details_->setVisible(true);
    }
}

} // namespace talvix
