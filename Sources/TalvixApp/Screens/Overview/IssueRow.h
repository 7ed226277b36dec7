#pragma once

#include <QAbstractButton>

#include "TalvixApp/Studio/Appearance.h"
#include "TalvixApp/Studio/PixmapMemo.h"
#include "TalvixCore/Screens/Overview/IssueListFigures.h"

namespace talvix {

// One issue type in the dashboard's issue list: its severity mark, name (and, in advanced detail,
// severity and category), the share of HTML pages it affects, a bar against the largest group
// and its page count. A selected row is tinted; the whole row takes clicks.
class IssueRow : public QAbstractButton {
    Q_OBJECT
public:
    IssueRow(IssueListFigures::Row row, bool advanced, QWidget* parent = nullptr);

    const IssueListFigures::Row& row() const { return row_; }
    void setSelected(bool selected);
    bool selected() const { return selected_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintFace(QPainter& painter, Appearance appearance) const;

    IssueListFigures::Row row_;
    bool advanced_;
    bool selected_ = false;
    PixmapMemo face_;
};

} // namespace talvix
