#include "TalvixApp/Screens/Insights/ScreenParts.h"

#include "TalvixApp/Screens/Common/Baseline.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Insights/CardCanvas.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix::screenparts {

QWidget* titled(const QString& text, StyledText** subtitle)
{
    auto* leading = new QWidget;
    auto* row = Boxes::row(leading, 10);
    auto* title = new StyledText(20, Studio::ink, leading);
    title->setWeight(QFont::DemiBold);
    title->setText(text);
    *subtitle = new StyledText(12.5, Studio::ink3, leading);
    (*subtitle)->setMono(true);
    row->addWidget(title, 0, Qt::AlignBottom);
    row->addWidget(onBaselineOf(20, *subtitle, 12.5, leading), 0, Qt::AlignBottom);
    return leading;
}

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
    holder->setAutoFillBackground(false); // the scroll area turns it on; the surface shows through
    return scroll;
}

CardScroll* scrolledCanvas(QWidget* parent, CardCanvas** canvas)
{
    *canvas = new CardCanvas;
    return scrolled(parent, *canvas);
}

} // namespace talvix::screenparts
