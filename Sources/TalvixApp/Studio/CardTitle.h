#pragma once

#include <QString>
#include <QWidget>

#include "TalvixApp/Studio/HeightMemo.h"

namespace talvix {

// A card's header line: the title (12-point semibold, secondary ink, wrapping, never cut) and an
// optional detail at the far end (11-point, tertiary ink, one line, cut with an ellipsis).
class CardTitle : public QWidget {
    Q_OBJECT
public:
    explicit CardTitle(const QString& title, const QString& detail = {}, QWidget* parent = nullptr);

    void setText(const QString& title, const QString& detail = {});
    QString title() const { return title_; }
    QString detail() const { return detail_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout {
        double titleWidth = 0;
        double titleHeight = 0;
        double detailWidth = 0;
    };
    Layout layoutFor(double width) const;

    QString title_;
    QString detail_;
    mutable HeightMemo heights_;
};

} // namespace talvix
