/*
 * Builds the scroll area for insight screens, with the content in a padded holder that the scroll
 * area displays and resizes to its viewport.
 */
#include "TalvixApp/Screens/Insights/ScreenParts.h"

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Insights/CardCanvas.h"
#include "TalvixApp/Studio/CardScroll.h"

namespace talvix::screenparts {

CardScroll* scrolled(QWidget* parent, QWidget* content)
{
    auto* scroll = new CardScroll(parent, 32, 12);
    auto* holder = new QWidget;
    auto* column = Boxes::column(holder, 0, {16, 0, 16, 16});
    content->setParent(holder);
    column->addWidget(content);
    column->addStretch(1);
    scroll->setWidget(holder);
    scroll->setWidgetResizable(true);
    // This has to follow setWidget, or the scroll area would turn the fill back on.
    holder->setAutoFillBackground(false); // the scroll area turns it on; the surface shows through
    return scroll;
}

CardScroll* scrolledCanvas(QWidget* parent, CardCanvas** canvas)
{
    *canvas = new CardCanvas;
    return scrolled(parent, *canvas);
}

} // namespace talvix::screenparts
