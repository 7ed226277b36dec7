#include "TalvixApp/Screens/Common/FastSpeedWarning.h"

#include <QHBoxLayout>
#include <QPainter>

#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

FastSpeedWarning::FastSpeedWarning(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    auto* icon = new IconView(Icon::Name::alert, 13, this);
    icon->setColor(Studio::warning);
    icon->setContentsMargins(0, 1, 0, 0);
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new StyledText(11, Studio::ink, this);
    text->setWrapping(true);
    text->setText(message());
    layout->addWidget(text, 1, Qt::AlignTop);
    setAccessibleName(message());
}

QString FastSpeedWarning::message()
{
    return QStringLiteral("Fast for most sites: small servers may slow down, and firewalls may block Kelmar.");
}

void FastSpeedWarning::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(Studio::continuousRect(QRectF(rect()), 8),
                     Studio::warning.opacity(0.12).resolve(Theme::appearanceOf(this)));
}

} // namespace talvix
