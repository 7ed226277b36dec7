/*
 * Shows a running check, with its whole layout built once in the constructor. Later calls only
 * replace the step text, the meter's fraction or the picture, in whatever order they come. The
 * meter starts at zero, and the step line has no text until the first setProgress().
 */
#include "TalvixApp/Screens/PageSpeed/SpeedProgressCard.h"

#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/PageSpeed/LivePicture.h"
#include "TalvixApp/Studio/MeterView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"

#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"

#include <QVBoxLayout>

namespace talvix {

SpeedProgressCard::SpeedProgressCard(SpeedDevice device, QWidget* parent) : Card(parent, 16, 16), device_(device)
{
    setMinimumHeight(440);
    auto* column = content();
    column->setSpacing(12);
    column->addStretch(1);
    // The picture's size, landscape for desktop and portrait otherwise, is settled here along with
    // the note's wording, so a check for another device needs a new card.
    picture_ = new LivePicture(device == SpeedDevice::desktop ? QSize(330, 230) : QSize(150, 300), this);
    column->addWidget(picture_, 0, Qt::AlignHCenter);
    column->addSpacing(4);
    step_ = new StyledText(15, Studio::ink, this);
    step_->setWeight(QFont::DemiBold);
    step_->setAlignment(Qt::AlignHCenter);
    column->addWidget(step_, 0, Qt::AlignHCenter);
    meter_ = new MeterView(Meter{0, Studio::red.accent, Studio::track, 0}, this);
    meter_->setFixedSize(260, 5);
    column->addWidget(meter_, 0, Qt::AlignHCenter);
    auto* note = new StyledText(11.5, Studio::ink3, this);
    note->setText(qtText(SpeedScreenTexts::progressNote(device)));
    column->addWidget(note, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void SpeedProgressCard::setProgress(const QString& step, double fraction)
{
    step_->setText(step);
    // The meter is replaced as a whole, so the colours are given again as in the constructor. The
    // fraction is passed on unclamped.
    meter_->setMeter(Meter{fraction, Studio::red.accent, Studio::track, 0});
}

void SpeedProgressCard::setPicture(const QImage& picture)
{
    picture_->setPicture(picture);
}

QString SpeedProgressCard::stepText() const
{
    return step_->text();
}

} // namespace talvix
