#pragma once

#include <QAbstractButton>

class QHBoxLayout;

namespace talvix {

// A plain button that covers a whole row of views, with a hairline along its top. The views in
// its row pass every click on to it.
class RowButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit RowButton(QWidget* parent = nullptr);

    QHBoxLayout* row() const { return row_; }
    // Adds a view to the row; it no longer takes clicks itself.
    void add(QWidget* view, int stretch = 0, Qt::Alignment alignment = Qt::AlignVCenter);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QHBoxLayout* row_ = nullptr; // owned by the widget
    bool hovered_ = false;
};

} // namespace talvix
