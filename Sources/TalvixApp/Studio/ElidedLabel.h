#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace talvix {

// One line of plain text that shortens ("www.long…example.com" in the middle, or at its end) when
// the space is short. Never interprets the text as markup: it shows addresses and titles from
// crawled sites.
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(QString text = {}, Qt::TextElideMode mode = Qt::ElideMiddle, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(QString text);
    // The last `characters` of the text are never cut (counts and dates after a name): only what
    // comes before them shortens.
    void setKeptEnd(qsizetype characters);
    // The colour of the text; none follows the surroundings' text colour.
    void setColor(std::optional<QColor> color);
    // The text as drawn at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Qt::TextElideMode mode_;
    qsizetype keptEnd_ = 0;
    std::optional<QColor> color_;
};

} // namespace talvix
