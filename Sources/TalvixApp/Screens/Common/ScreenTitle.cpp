#include "TalvixApp/Screens/Common/ScreenTitle.h"

#include "TalvixApp/Screens/Common/Baseline.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {

QWidget* screenTitle(const QString& text, StyledText** subtitle, double size, double subtitleSize, StyledText** title)
{
    auto* leading = new QWidget;
    auto* row = Boxes::row(leading, 10);
    auto* made = new StyledText(size, Studio::ink, leading);
    made->setWeight(QFont::DemiBold);
    made->setText(text);
    keepWhole(*made);
    *subtitle = new StyledText(subtitleSize, Studio::ink3, leading);
    (*subtitle)->setMono(true);
    // The subtitle counts what the screen shows: a count never loses its word.
    (*subtitle)->setDropsParts(true);
    row->addWidget(made, 0, Qt::AlignBottom);
    row->addWidget(onBaselineOf(size, *subtitle, subtitleSize, leading), 0, Qt::AlignBottom);
    if (title) *title = made;
    return leading;
}

void keepWhole(StyledText& title)
{
    // A layout shares a shortfall out evenly among the views that may shrink; one that may not
    // goes below its size hint never.
    title.setSizePolicy(QSizePolicy::Minimum, title.sizePolicy().verticalPolicy());
}

} // namespace talvix
