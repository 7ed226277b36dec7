#pragma once

#include "TalvixApp/Studio/Card.h"

#include "TalvixCore/Analysis/Speed/SpeedResult.h"

namespace talvix {

// "How this is measured": how the loads ran, how the score is made, and which engine timed them.
class MethodCard : public Card {
    Q_OBJECT
public:
    explicit MethodCard(const SpeedResult& result, QWidget* parent = nullptr);

    const QStringList& paragraphs() const { return paragraphs_; }

private:
    QStringList paragraphs_;
};

} // namespace talvix
