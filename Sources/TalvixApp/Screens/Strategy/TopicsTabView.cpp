/*
 * Stacks the Topics tab from a finished model: the headline, a filter switch, the explorer, then
 * the gap cards, each added only when the model has it. It keeps no state beyond pointers to the
 * switch and the explorer, which stay null when left out, so callers must check them. User choices
 * leave through the actions.
 */
#include "TalvixApp/Screens/Strategy/TopicsTabView.h"

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Strategy/GapCards.h"
#include "TalvixApp/Screens/Strategy/TopicExplorer.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/Segmented.h"

namespace talvix {

using namespace strategyparts;

TopicsTabView::TopicsTabView(std::shared_ptr<const ContentStrategy> strategy, const topicstab::Model& model,
                             const StrategyFilters& filters, const StrategyStyle& style, StrategyActions actions,
                             QWidget* parent)
    : QWidget(parent)
{
    auto* column = Boxes::column(this, 14);
    column->addWidget(headline(model.headline, this));
    if (!model.filters.empty()) {
        std::vector<Segmented::Option> options;
        for (const auto& segment : model.filters)
            options.push_back({text(segment.value), text(segment.title), std::nullopt});
        filter_ = new Segmented(std::move(options), text(model.filter), false, this);
        // The actions and filters are captured by copy, since the parameters end with the
        // constructor while the switch lives on. Only topicFilter changes in the copy that is
        // sent.
        connect(filter_, &Segmented::selectionChanged, this, [actions, filters](const QVariant& value) {
            StrategyFilters next = filters;
            next.topicFilter = value.toString().toStdString();
            actions.setFilters(next);
        });
        column->addWidget(filter_, 0, Qt::AlignLeft);
    }
    if (model.explorer) {
        explorer_ = new TopicExplorer(strategy, *model.explorer, filters, style, actions, this);
        column->addWidget(explorer_);
    }
    // The explorer was given a copy of the actions, not a move, so openLink can still be used
    // here.
    if (model.topicGaps) column->addWidget(gapcards::topicGaps(*model.topicGaps, actions.openLink, {}, this));
    if (model.questionGaps) column->addWidget(gapcards::questionGaps(*model.questionGaps, this));
    if (model.moreTheirs) column->addWidget(gapcards::moreGaps(*model.moreTheirs, this));
    if (model.deeperEmpty) column->addWidget(emptyCard(*model.deeperEmpty, this));
    if (model.moreOurs) column->addWidget(gapcards::moreGaps(*model.moreOurs, this));
}

} // namespace talvix
