#pragma once

#include "TalvixApp/Studio/Card.h"

#include "TalvixCore/Analysis/Speed/SpeedResult.h"

#include <locale>

namespace talvix {

// "Already good": the count and the passed checks in two columns, each with a tick.
class PassedCard : public Card {
    Q_OBJECT
public:
    PassedCard(const SpeedResult& result, const std::locale& locale, QWidget* parent = nullptr);

    QString countText() const { return count_; }

private:
    QString count_;
};

} // namespace talvix
