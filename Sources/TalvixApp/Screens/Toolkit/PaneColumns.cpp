#include "TalvixApp/Screens/Toolkit/PaneColumns.h"

#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/Surface.h"

namespace talvix {

namespace {
constexpr int formPadding = 16;
constexpr int columnGap = 16;
}

PaneColumns PaneColumns::build(QWidget* pane, int formWidth, int formSpacing, int rightSpacing)
{
    PaneColumns columns;
    // The form scrolls on its own when it is taller than the window (a long list of notes under
    // an editor), so nothing in it is squeezed over its neighbours. The scroll area's bleed is
    // the gap on either side of the card, where its shadow and the scroll bar go.
    auto* row = Boxes::row(pane, 0, {0, 0, columnGap, columnGap});
    auto* scroll = new CardScroll(pane, columnGap, 0);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedWidth(formWidth + 2 * formPadding + 2 * columnGap);
    auto* holder = Boxes::column(scroll->content(), 0);
    columns.form = new Card(scroll->content(), formPadding, 16);
    columns.form->setFixedWidth(formWidth + 2 * formPadding);
    columns.form->content()->setSpacing(formSpacing);
    holder->addWidget(columns.form);
    holder->addStretch(1);
    row->addWidget(scroll);
    columns.right = new QVBoxLayout;
    columns.right->setContentsMargins(0, 0, 0, 0);
    columns.right->setSpacing(rightSpacing);
    row->addLayout(columns.right, 1);
    return columns;
}

} // namespace talvix
