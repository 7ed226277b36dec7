#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <QString>

#include "TalvixApp/Model/RequestLine.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/DynamicColor.h"

class QGridLayout;

namespace talvix {

class StyledText;

// The newest fetches of the running crawl with their status, type, size and server timings, and
// a tally of the status codes seen so far. No controls.
class RequestLog : public Card {
    Q_OBJECT
public:
    static constexpr int shownRows = 6;
    static constexpr int shownChips = 7;
    static constexpr int columns = 9;
    using Cells = std::array<QString, columns>;
    using Chip = std::pair<int, std::int64_t>;

    explicit RequestLog(QWidget* parent = nullptr);

    // `requests` newest first; only the first rows are shown.
    void setData(const std::vector<RequestLine>& requests, const std::map<int, std::int64_t>& codeCounts);

    static QString shortType(const std::string& contentType);
    static DynamicColor statusColor(int status);
    // The lowest codes with their counts, in ascending order of code.
    static std::vector<Chip> chips(const std::map<int, std::int64_t>& codeCounts);
    static Cells cells(const RequestLine& line);
    static const Cells& headings();

    // What is shown: the chips' texts ("200 1,234"), the rows' cells, whether the empty note is up,
    // and what the chips count.
    QStringList chipTexts() const;
    std::vector<Cells> rowTexts() const;
    bool showsEmptyNote() const;
    QString chipNote() const;

private:
    QWidget* chipRow_ = nullptr;                                     // child widget
    std::vector<QWidget*> chips_;                                    // children of chipRow_
    StyledText* chipNote_ = nullptr;                                 // child of chipRow_
    std::array<std::array<StyledText*, columns>, shownRows> rows_{}; // child widgets
    std::array<QWidget*, shownRows> rowLines_{};                     // child widgets
    StyledText* empty_ = nullptr;                                    // child widget
    int shown_ = 0;
};

} // namespace talvix
