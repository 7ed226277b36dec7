#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QWidget>

#include "TalvixApp/Screens/Strategy/StrategyParts.h"
#include "TalvixCore/Screens/Strategy/TopicColumns.h"
#include "TalvixCore/Screens/Strategy/TopicsTab.h"

class QHBoxLayout;
class QVBoxLayout;

namespace talvix {

class Card;
class RowList;
class SearchField;
class StyledText;
class TopicListHeader;

// A source chip of the topic explorer: its title and count on a capsule, selected or not.
class TopicChip : public QAbstractButton {
    Q_OBJECT
public:
    TopicChip(topicstab::Chip chip, QWidget* parent = nullptr);
    const topicstab::Chip& chip() const { return chip_; }
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The title's width in its face, measured once for each font and screen.
    double titleWidth() const;

    topicstab::Chip chip_;
    mutable std::optional<double> titleWidth_;
};

// The topic explorer: source chips and the search box, the topic list beside the current
// topic's detail, the sections table and the closing note. A keystroke in the search box only
// brings the list and the detail up to date.
class TopicExplorer : public QWidget {
    Q_OBJECT
public:
    TopicExplorer(std::shared_ptr<const ContentStrategy> strategy, const topicstab::Explorer& explorer,
                  const StrategyFilters& filters, const StrategyStyle& style, StrategyActions actions,
                  QWidget* parent = nullptr);

    // Shows the list and detail of `explorer` (after a search), laid out before anything paints.
    void showResults(const topicstab::Explorer& explorer);

    SearchField* searchField() const { return search_; }
    const std::vector<TopicChip*>& chips() const { return chips_; }
    RowList* topicRows() const { return topicRows_; }
    // The pages of the topic whose detail shows.
    RowList* detailPages() const { return detailPages_; }
    const topicstab::TopicList& list() const { return list_; }
    const std::optional<topicstab::TopicDetail>& detail() const { return detail_; }
    // The lines row `index` of the list shows its topic's name on, at the list's width.
    QStringList shownName(int index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A topic's detail card with its page list, while it shows or is kept hidden.
    struct DetailCard {
        topicstab::TopicDetail detail;
        Card* card = nullptr;     // child widget
        RowList* pages = nullptr; // in card
    };

    void replaceResults(const topicstab::Explorer& explorer);
    Card* listCard();
    void showRows();
    // The rows as tall as the longest name needs at the list's width.
    void fitRowHeight();
    Card* detailCard(const topicstab::TopicDetail& detail);
    // The card of `detail`: a kept one, as it looked when first shown, or a new one.
    DetailCard takeDetailCard(const topicstab::TopicDetail& detail);

    std::shared_ptr<const ContentStrategy> strategy_;
    StrategyFilters filters_;
    StrategyStyle style_;
    StrategyActions actions_;
    topicstab::TopicList list_;
    std::optional<topicstab::TopicDetail> detail_;
    std::vector<TopicChip*> chips_;
    SearchField* search_ = nullptr;     // child widget
    QHBoxLayout* results_ = nullptr;    // list beside detail
    Card* listCard_ = nullptr;          // in results_
    Card* detailCard_ = nullptr;        // in results_
    RowList* topicRows_ = nullptr;      // in listCard_
    TopicListHeader* header_ = nullptr; // in listCard_
    // What the list's figure columns must hold whole, for the rows it shows.
    topicstab::TopicColumnNeeds needs_;
    StyledText* emptyLine_ = nullptr;   // in listCard_, shown when no topic passes
    StyledText* overflowLine_ = nullptr; // in listCard_, shown past the longest list
    RowList* detailPages_ = nullptr;    // in detailCard_
    // The cards of the topics shown last, hidden, oldest first: a search typed and then taken back
    // shows the same topics again, and a kept card shows at once where a new one is built, laid
    // out and shaped.
    std::vector<DetailCard> kept_;
    static constexpr std::size_t keptCards = 8;
};

} // namespace talvix
