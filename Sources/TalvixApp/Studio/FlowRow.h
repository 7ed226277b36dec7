#pragma once

#include <vector>

#include <QLayout>

namespace talvix {

// A wrapping row: its items side by side at their size hints, a new line whenever the next
// would cross the width; lines aligned to the leading edge, items to the top of their line.
// The map legend's entries, chip rows and route steps use it.
class FlowRow : public QLayout {
    Q_OBJECT
public:
    FlowRow(QWidget* parent, double spacing, double lineSpacing);
    ~FlowRow() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // One line, every item beside the last.
    QSize sizeHint() const override;
    // The widest item alone.
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

    // The width the items need on lines at most `width` wide (the widest line), margins included.
    int widthForWidth(int width) const;

private:
    double spacing_;
    double lineSpacing_;
    std::vector<QLayoutItem*> items_;
};

} // namespace talvix
