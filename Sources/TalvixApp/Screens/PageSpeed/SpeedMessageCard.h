#pragma once

#include "TalvixApp/Studio/Card.h"

namespace talvix {

class StudioButton;

// A card of the screen's quiet states, its content centred: the failure of a check (the warning
// icon, a title and the problem text, selectable) or the intro (the speed icon, a title, what
// the check does and a button that starts one).
class SpeedMessageCard : public Card {
    Q_OBJECT
public:
    static SpeedMessageCard* failure(const QString& problem, QWidget* parent = nullptr);
    static SpeedMessageCard* intro(QWidget* parent = nullptr);

    // The intro's button; none on the failure card.
    StudioButton* button() const { return button_; }
    QString titleText() const { return title_; }
    QString bodyText() const { return body_; }

signals:
    void checkRequested();

private:
    SpeedMessageCard(int minimumHeight, QWidget* parent);

    QString title_;
    QString body_;
    StudioButton* button_ = nullptr; // child widget
};

} // namespace talvix
