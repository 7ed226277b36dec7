#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "TalvixCore/Screens/Strategy/GapLists.h"

namespace talvix {

class Card;
class RowList;

// The cards of the competitor gap lists, over the core's figures.
namespace gapcards {

// Topics only one site covers. `openLink` opens a row's example page (http or https only);
// `showAll` runs the card's "Show all" button.
Card* topicGaps(const gaplists::TopicGapCard& card, std::function<void(std::string)> openLink,
                std::function<void()> showAll, QWidget* parent);
// The rows' list of a topic-gap card, for tests.
RowList* topicGapList(Card* card);
// Where a topic-gap row's example link lies in a row `width` wide.
QRectF exampleArea(double width, double height);

Card* questionGaps(const gaplists::QuestionGapCard& card, QWidget* parent);
Card* moreGaps(const gaplists::MoreGapCard& card, QWidget* parent);
Card* formatGaps(const gaplists::FormatGapCard& card, QWidget* parent);

} // namespace gapcards

} // namespace talvix
