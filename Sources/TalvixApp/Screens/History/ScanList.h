#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>

#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Screens/History/HistoryFigures.h"

namespace talvix {

// One scan in the list: when it started, how it ended, its pages, health and findings, and the
// "Open" mark on the open crawl. The whole row is one button.
class ScanRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit ScanRow(HistoryFigures::ScanLine line, QWidget* parent = nullptr);

    const HistoryFigures::ScanLine& line() const { return line_; }
    void setOpen(bool open);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HistoryFigures::ScanLine line_;
};

// The card "Scans": every loaded scan, newest first; a click opens that scan.
class ScanList : public Card {
    Q_OBJECT
public:
    explicit ScanList(const std::vector<HistoryFigures::ScanLine>& lines, QWidget* parent = nullptr);

    const std::vector<ScanRow*>& rows() const { return rows_; }
    // Moves the "Open" mark to the scan `id` (none: no row).
    void markOpen(const std::optional<std::string>& id);

signals:
    void openRequested(const QString& id);

private:
    std::vector<ScanRow*> rows_; // child widgets
};

} // namespace talvix
