#include "TalvixApp/Studio/ScreenBar.h"

#include <QHBoxLayout>

namespace talvix {

ScreenBar::ScreenBar(QWidget* leading, QWidget* trailing, QWidget* parent)
    : QWidget(parent), leading_(leading), trailing_(trailing)
{
    setFixedHeight(topMargin + barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(sideInset, topMargin, sideInset, 0);
    row->setSpacing(spacing);
    if (leading_) row->addWidget(leading_, 0, Qt::AlignVCenter);
    // The layout puts its spacing once between the two views, not beside the spacer: the spacer
    // carries the second.
    row->addSpacing(minimumGap + spacing);
    row->addStretch(1);
    if (trailing_) row->addWidget(trailing_, 0, Qt::AlignVCenter);
}

} // namespace talvix
