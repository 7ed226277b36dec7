/*
 * Shows a crawl's state as a label on a capsule tinted with the label's colour. lookOf maps the
 * state to text and colour, setState hands a changed look to the label, and paintEvent tints the
 * capsule from the stored look.
 */
#include "TalvixApp/Screens/Common/StatePill.h"

#include <QHBoxLayout>
#include <QPainter>

#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

StatePill::StatePill(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 2, 9, 2);
    label_ = new StyledText(11.5, Studio::ink2, this);
    label_->setWeight(QFont::DemiBold);
    layout->addWidget(label_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setState(CrawlState::ready, false);
}

StatePill::Look StatePill::lookOf(CrawlState state, bool finishing)
{
    using namespace Studio;
    // Finishing outranks the state: a running crawl that is finishing does not read "Crawling".
    if (finishing) return {QStringLiteral("Finishing crawl"), red.accent};
    switch (state) {
    case CrawlState::running:
        return {QStringLiteral("Crawling"), red.accent};
    case CrawlState::paused:
        return {QStringLiteral("Paused"), ink2};
    case CrawlState::stopped:
        return {QStringLiteral("Stopped · data kept"), ink2};
    case CrawlState::completed:
        return {QStringLiteral("Completed"), ok};
    case CrawlState::interrupted:
        return {QStringLiteral("Interrupted"), warning};
    case CrawlState::failed:
        return {QStringLiteral("Failed"), critical};
    // Leaves the switch for the return below, which also covers a value outside the named cases.
    case CrawlState::ready:
        break;
    }
    return {QStringLiteral("Ready"), ink2};
}

void StatePill::setState(CrawlState state, bool finishing)
{
    const Look look = lookOf(state, finishing);
    // A repeated state costs no new layout or paint.
    if (look == look_) return;
    look_ = look;
    label_->setText(look.label);
    label_->setColor(look.color);
    setAccessibleName(look.label);
    // The size policy is fixed, so a longer label gets its room only when the layout asks for the
    // hint again.
    updateGeometry();
    update();
}

QSize StatePill::sizeHint() const
{
    const QSize text = label_->sizeHint();
    // Adds the layout's margins, 9 + 9 across and 2 + 2 down, so both must change together: a 60
    // by 14 label gives 78 by 18.
    return {text.width() + 18, text.height() + 4};
}

void StatePill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(Studio::capsule(QRectF(rect())), look_.color.opacity(0.15).resolve(Theme::appearanceOf(this)));
}

} // namespace talvix
