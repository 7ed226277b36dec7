#pragma once

#include <QAbstractButton>

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixCore/Screens/Inspector/InspectorFacts.h"

namespace talvix {

// A button drawn as one line of text without chrome, cut in the middle when narrow; its tooltip
// is the full address it stands for.
class PlainLink : public QAbstractButton {
    Q_OBJECT
public:
    PlainLink(const QString& shown, const QString& full, double size, DynamicColor color, bool mono,
              QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double size_;
    DynamicColor color_;
    bool mono_;
};

// One 26-point row of a link column: the status, the address's path and the anchor; the whole
// row is the button.
class ListedLinkButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ListedLinkButton(InspectorFacts::ListedLink link, QWidget* parent = nullptr);
    const InspectorFacts::ListedLink& link() const { return link_; }
    QSize sizeHint() const override { return {240, 26}; }
    QSize minimumSizeHint() const override { return {80, 26}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    InspectorFacts::ListedLink link_;
};

} // namespace talvix
