#include "TalvixApp/Screens/NewCrawl/FirstLaunchTips.h"

#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixCore/Foundation/Records/CrawlSettings.h"

namespace talvix {

std::vector<FirstLaunchTips::Tip> FirstLaunchTips::tips()
{
    const auto ceiling = QString::number(static_cast<int>(CrawlSettings::publicRateLimit));
    return {
        {Icon::Name::laptop, QStringLiteral("Runs on this computer"),
         QStringLiteral("No account and no uploads. Every crawl is saved locally.")},
        {Icon::Name::robot, QStringLiteral("Polite by default"),
         QStringLiteral("Respects robots.txt, eases off when a site slows, and caps at ") + ceiling +
             QStringLiteral(" requests a second.")},
        {Icon::Name::siteMap, QStringLiteral("Watch it unfold"),
         QStringLiteral("Pages appear on the map as their links are found.")},
    };
}

FirstLaunchTips::FirstLaunchTips(QWidget* parent) : QWidget(parent)
{
    auto* row = Boxes::row(this, 12);
    for (const Tip& tip : tips()) {
        auto* card = new Card(this, 14, 14);
        card->content()->setSpacing(6);
        auto* icon = new IconView(tip.icon, 22, card);
        icon->setColor(Studio::red.accent);
        card->content()->addWidget(icon);
        card->content()->addSpacing(2);
        auto* title = new StyledText(12.5, Studio::ink, card);
        title->setWeight(QFont::DemiBold);
        title->setText(tip.title);
        card->content()->addWidget(title);
        auto* text = new StyledText(12.5, Studio::ink2, card);
        text->setWrapping(true);
        text->setText(tip.text);
        card->content()->addWidget(text);
        row->addWidget(card, 1, Qt::AlignTop);
    }
}

} // namespace talvix
