#include "TalvixApp/Screens/Toolkit/PaneColumns.h"

#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Studio/Card.h"

namespace talvix {

namespace {
constexpr int formPadding = 16;
}

PaneColumns PaneColumns::build(QWidget* pane, int formWidth, int formSpacing, int rightSpacing)
{
    PaneColumns columns;
    auto* row = Boxes::row(pane, 16, {16, 0, 16, 16});
    columns.form = new Card(pane, formPadding, 16);
    columns.form->setFixedWidth(formWidth + 2 * formPadding);
    columns.form->content()->setSpacing(formSpacing);
    row->addWidget(columns.form, 0, Qt::AlignTop);
    columns.right = new QVBoxLayout;
    columns.right->setContentsMargins(0, 0, 0, 0);
    columns.right->setSpacing(rightSpacing);
    row->addLayout(columns.right, 1);
    return columns;
}

} // namespace talvix
