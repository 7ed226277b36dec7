#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TalvixApp/Screens/Common/RoundedPanel.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"

class QAbstractButton;
class QScrollArea;
class QVBoxLayout;

namespace talvix {

class FilterChip;
class FlowRow;
class StyledText;

// The list of checks on the issues screen: the category chips ("All" and one per category), the
// Critical, Warning and Notice sections with their notes and rows, or "Nothing here". A row's
// click is reported even when it is the selected one. Choosing another row only moves the
// selection, and new counts keep the list where it was scrolled to: the next click lands on
// what is under the pointer.
class CheckList : public RoundedPanel {
    Q_OBJECT
public:
    explicit CheckList(QWidget* parent = nullptr);

    // `wholes` name what each row's count is a share of, in the row's tooltip.
    void show(const std::vector<IssueGroup>& groups, const std::optional<std::string>& selected,
              const CrawlFigures::FindingWholes& wholes = {});
    const std::optional<std::string>& category() const { return category_; }
    void chooseCategory(const std::optional<std::string>& category);

    // What is shown, for tests: chip labels with their on state, section headers, row types.
    std::vector<std::pair<QString, bool>> chips() const;
    std::vector<QString> sectionHeaders() const;
    std::vector<std::string> rowTypes() const;
    QWidget* row(const std::string& type) const;
    QScrollArea* scroller() const { return scroll_; }
    QString emptyMessage() const;

    static constexpr int listWidth = 330;

signals:
    void chosen(const QString& type);

private:
    void rebuild();

    std::vector<IssueGroup> groups_;
    std::optional<std::string> selected_;
    CrawlFigures::FindingWholes wholes_;
    std::optional<std::string> category_;

    QWidget* chipArea_ = nullptr;       // child widget
    FlowRow* chipFlow_ = nullptr;       // owned by chipArea_
    std::vector<FilterChip*> chips_;    // in chipArea_
    QScrollArea* scroll_ = nullptr;     // child widget
    QWidget* content_ = nullptr;        // in scroll_, rebuilt
    std::vector<StyledText*> headers_;  // in content_
    std::vector<std::pair<std::string, QAbstractButton*>> rows_; // in content_
    StyledText* empty_ = nullptr;       // in content_
};

} // namespace talvix
