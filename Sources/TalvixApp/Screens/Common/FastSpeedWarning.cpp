/*
 * Lays an alert icon beside a wrapping text on a tinted rounded panel. The form is chosen at
 * construction and sets the margin, the text size and the wording; message() supplies the same
 * words to the label and to the accessible name.
 */
#include "TalvixApp/Screens/Common/FastSpeedWarning.h"

#include <QHBoxLayout>
#include <QPainter>

#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Records/CrawlSettings.h"

namespace talvix {

FastSpeedWarning::FastSpeedWarning(QWidget* parent, bool compact) : QWidget(parent), compact_(compact)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(this);
    const int margin = compact ? 8 : 10;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(8);
    auto* icon = new IconView(Icon::Name::alert, 13, this);
    icon->setColor(Studio::warning);
    icon->setContentsMargins(0, 1, 0, 0);
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new StyledText(compact ? 11 : 11.5, Studio::ink, this);
    text->setWrapping(true);
    text->setText(message(compact));
    // The text takes all the width the icon leaves, and both are held to the top so that the icon
    // stays by the first line when the text wraps.
    layout->addWidget(text, 1, Qt::AlignTop);
    setAccessibleName(message(compact));
}

QString FastSpeedWarning::message(bool compact)
{
    if (compact)
        return QStringLiteral("Fast for most sites: small servers may slow down, and firewalls may block Kelmar.");
    // The number comes from the settings' constant, so the wording follows it: a threshold of 10
    // would read "Above 10 requests a second". The cast selects an integer overload of arg().
    return QStringLiteral("Above %1 requests a second, small or shared-hosting sites can slow down for real visitors, "
                          "and firewalls such as Cloudflare may challenge or block Kelmar, leaving gaps in the audit. "
                          "Use it on sites you know can take it.")
        .arg(static_cast<qlonglong>(CrawlSettings::fastRateThreshold));
}

void FastSpeedWarning::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(Studio::continuousRect(QRectF(rect()), 8),
                     Studio::warning.opacity(0.12).resolve(Theme::appearanceOf(this)));
}

} // namespace talvix
