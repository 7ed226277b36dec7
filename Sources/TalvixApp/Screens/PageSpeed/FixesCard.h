#pragma once

#include "TalvixApp/Studio/Card.h"

#include "TalvixCore/Analysis/Speed/SpeedResult.h"

#include <functional>
#include <locale>
#include <set>
#include <string>
#include <vector>

namespace talvix {

class SuggestionCard;

// "What to fix": the count, a note on the order, and one suggestion card per suggestion in the
// stored order, open while its id is in the screen's set; a click on a card asks `toggle`.
class FixesCard : public Card {
    Q_OBJECT
public:
    FixesCard(const SpeedResult& result, const std::set<std::string>& open, std::function<void(std::string)> toggle,
              const std::locale& locale, QWidget* parent = nullptr);

    // Opens exactly the cards whose ids are in `open`.
    void setOpen(const std::set<std::string>& open);
    const std::vector<SuggestionCard*>& cards() const { return cards_; }
    QString countText() const { return count_; }
    QString noteText() const { return note_; }

private:
    std::vector<SuggestionCard*> cards_; // child widgets
    QString count_;
    QString note_;
};

} // namespace talvix
