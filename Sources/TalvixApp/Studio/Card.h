#pragma once

#include <QString>
#include <QWidget>

#include "TalvixApp/Studio/Overhang.h"
#include "TalvixApp/Studio/BandedPixmapMemo.h"

class QVBoxLayout;

namespace talvix {

class CardTitle;

// The standard card: content inset by `padding` on a continuous rounded panel of `radius`, with
// a 1-point border, the rim light along its top and the contact and ambient shadows (painted by
// the surface it sits on). The content is not clipped to the rounded corners. Call sites use
// padding 14 (most cards), 16, or 0 for content that brings its own insets, all with radius 16.
class Card : public QWidget, public OverhangHost {
    Q_OBJECT
public:
    explicit Card(QWidget* parent = nullptr, double padding = 14, double radius = 16);

    // Where the card's content goes.
    QVBoxLayout* content() const { return content_; }

    // A header line above the content, 10 points apart; an empty title removes it.
    void setTitle(const QString& title, const QString& detail = {});
    CardTitle* titleLine() const { return title_; }

    double padding() const { return padding_; }
    double radius() const { return radius_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double padding_;
    double radius_;
    QVBoxLayout* outer_ = nullptr;   // owned by the widget
    QVBoxLayout* content_ = nullptr; // owned by outer_
    CardTitle* title_ = nullptr;     // child widget
    BandedPixmapMemo body_;
};

} // namespace talvix
